#pragma once
// A bar along the top of the screen: a time display, a score display that flashes when the score
// changes, an options button and an undo button, placed for TV and for touch devices.
#include <string>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/ObjectRef.h"
#include "platform/TypeRegistry.h"

class TextMesh;

class TopBar : public Component {
public:
    ObjectRef topBar;
    Vector3 centerTopPosition{0};
    ComponentRef<TextMesh> timeTextMesh;
    ComponentRef<TextMesh> scoreTextMesh;
    Vector3 scoreTextMeshOriginalScale{1};

    void OnCreate() override;
    void OnStart() override;

    /// "mm:ss", each part with at least two digits.
    void SetTime(float timeInSeconds);
    /// The score with at least five digits, then a flash.
    void SetScore(int score);
    void ZoomInScore();
    void ZoomOutScore();

    static std::string TimeText(float timeInSeconds);
    static std::string ScoreText(int score);
    static void Describe(TypeBuilder<TopBar>& t);
};
