#pragma once
// The screen of the interface gallery: every kind of widget on one screen, for tests, pictures
// and as the pattern later screens copy. It opens its dialogs (a plain one, one with a scrolling
// list) and its page panel (swiping pages with a back button; a dialog on the modal stack while
// it is up, where Left and Right turn the pages), slides its info panel in and out and shows the
// last widget used in a status line. The flat overlays step aside while anything covers the screen.
#include <string>
#include <vector>

#include "platform/ObjectRef.h"
#include "screens/ScreenController.h"

class GenericDialogController;
class GGUIButton;
class TextMesh;

class GalleryScreenController : public ScreenController {
public:
    static void Describe(TypeBuilder<GalleryScreenController>& t);
    void OnStart() override;
    void OnDestroy() override;
    /// Keeps the pixel-placed button on its slot in the scene, wherever the camera fit puts it.
    void OnFrame() override;
    void HandleButtonClick(GenericButton& button) override;
    void HandleCanvasButtonClick(GameObject* button);
    /// Left and Right on the page panel's back button turn its pages.
    bool HandleTabbingLeft(GenericButton& button) override;
    bool HandleTabbingRight(GenericButton& button) override;

    ComponentRef<GenericDialogController> dialog;
    ComponentRef<GenericDialogController> listDialog;
    ObjectRef pagesPanel;
    /// Canvas panels and pixel buttons hidden while a dialog or the page panel is up.
    std::vector<ObjectRef> overlays;
    ComponentRef<SectionController> infoPanel;
    ComponentRef<TextMesh> statusText;
    ComponentRef<GGUIButton> pixelButton;
    /// The world rectangle the pixel-placed button covers: centre and half size.
    ObjectRef pixelButtonSlot;
    Vector2 pixelButtonHalfSize{0.7f, 0.24f};

private:
    /// The page panel's back key: the panel goes.
    struct PagesKeys : KeyHandler {
        GalleryScreenController* screen = nullptr;
        bool HandleBackKey() override {
            screen->ShowPages(false);
            return true;
        }
    } pagesKeys_;
    void ShowStatus(const std::string& text);
    void ShowPages(bool shown);
    bool TurnPages(GenericButton& button, int step);
    int pixelButtonSubscription_ = 0;
};
