#pragma once
// The screen of the interface gallery: every kind of widget on one screen, for tests, pictures
// and as the pattern later screens copy. It opens its dialog, slides its info panel in and out
// and shows the last widget used in a status line.
#include <string>

#include "platform/ObjectRef.h"
#include "screens/ScreenController.h"

class GenericDialogController;
class TextMesh;

class GalleryScreenController : public ScreenController {
public:
    static void Describe(TypeBuilder<GalleryScreenController>& t);
    void OnStart() override;
    void HandleButtonClick(GenericButton& button) override;
    void HandleCanvasButtonClick(GameObject* button);

    ComponentRef<GenericDialogController> dialog;
    ComponentRef<SectionController> infoPanel;
    ComponentRef<TextMesh> statusText;

private:
    void ShowStatus(const std::string& text);
};
