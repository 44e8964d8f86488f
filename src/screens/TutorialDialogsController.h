#pragma once
// A tutorial dialog of named pages: showing it opens one page (with the dialog's background and
// close buttons); a tap, a body entering its trigger or the back key closes it, but not a single
// tap in its first second, so the tap that opened it does not close it again.
#include <string>
#include <vector>

#include "platform/ObjectRef.h"
#include "screens/GenericDialogController.h"

class TutorialDialogsController : public GenericDialogController {
public:
    static void Describe(TypeBuilder<TutorialDialogsController>& t);
    void OnStart() override;
    void OnPointerRelease() override;
    void OnTriggerEnter(Collider& other) override;
    using GenericDialogController::Show;
    void Show(bool shouldShow, bool shouldAdjustPosition, const std::string& pageName);
    /// Shows the named page (callable by name).
    void ShowPage(const std::string& pageName);
    void Hide() override;
    void HandleButtonPreClick(GenericButton& button) override;
    void HandleButtonClick(GenericButton& button) override;
    /// The back key closes the dialog.
    bool HandleBackKey() override;

    std::vector<ObjectRef> pages;
    float timeWhenShown = 0;
    int mouseClickCount = 0;

    static constexpr float kGraceSeconds = 1.0f;

private:
    bool PastGrace() const;
};
