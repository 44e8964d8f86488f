#pragma once
// Sizes a level's boards (the pause board, the end card) for the screen: each is scaled about
// the point it slides to, the middle of its camera's view, so that the largest of them fills
// what the screen offers there, less a margin, and stays clear of the top banner. A board drawn
// for a phone's column is thereby as large as a landscape screen or a tablet lets it be, and on
// a narrow phone it keeps off the screen's sides. Every sprite under a board counts, also one
// not shown yet (the end buttons, a button shown only now and then), but not the parts the
// board's wide arrangement leaves out on this screen.
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/Screen.h"
#include "platform/TypeRegistry.h"

class Camera;

class FitBoards : public Component {
public:
    /// The camera that shows the boards; none: the one on the object named "BoardCamera".
    ComponentRef<Camera> boardCamera;
    std::vector<ObjectRef> boards;
    /// Room kept free around the boards, as a share of the screen's shorter side.
    float margin = 0.04f;
    /// The share of the free height the boards may take at most: on a tablet a card the
    /// whole height of the screen would shout.
    float heightFill = 0.85f;
    bool keepClearOfBanner = true;

    void OnLateFrame() override;
    /// Scales the boards for the screen as it is now (also by name).
    void Fit();
    /// The scale the boards have now.
    float scale() const { return scale_; }

    static void Describe(TypeBuilder<FitBoards>& t);

private:
    float scale_ = 1;
    int fittedWidth_ = 0, fittedHeight_ = 0;
    Rect fittedSafe_{};
};
