#pragma once
// The game's own screen of the games service, for a service that has none (the desktop): the
// player's best score on each leaderboard, or the achievements with what is unlocked, on a card
// over the screen. Made from the template "GameServicesPanel" on demand, one at a time. Keys
// work as in the other dialogs: arrows move between its buttons, Return presses the highlighted
// one, and the back key closes the card (the screen behind does not act on it).
#include <string>
#include <vector>

#include "consent/DialogAspectFitting.h"
#include "platform/Component.h"
#include "platform/ObjectRef.h"
#include "services/GameServicesProxy.h"

template <typename T>
class TypeBuilder;
class CanvasScaler;
class CanvasText;
class GameObject;

class GameServicesPanel : public Component {
public:
    enum class Page { Leaderboards, Achievements };

    static void Describe(TypeBuilder<GameServicesPanel>& t);
    /// Opens the card on the page (or turns an open one to it); owner signs out from it.
    static void Show(Page page, GameServicesProxy* owner);
    static void CloseIfOpen();
    static GameServicesPanel* instance;
    /// Whether the card has the keys this frame, also in the frame it closed by a key.
    static bool TakesKeys();
    static void ResetStatics();

    ComponentRef<CanvasScaler> canvasScaler;
    ComponentRef<CanvasText> titleText;
    /// Where the rows go, and the row copied for each entry (hidden in the template).
    ObjectRef list;
    ObjectRef rowTemplate;
    /// The card grows down from its top to fit the page's rows.
    ObjectRef card;
    /// The page tabs; the open page's shows its child "Selected".
    ObjectRef leaderboardTab, achievementsTab;
    /// The buttons in key order; each grows and shows its child "Highlight" while
    /// it has the focus.
    std::vector<ObjectRef> focusOrder;
    DialogAspectFitting fitting;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    void SetPage(Page page);
    void Close();
    void HandleCanvasButtonClick(GameObject* button);
    Page page() const { return page_; }
    int focus() const { return focus_; }

private:
    void Fill();
    void AddRow(const std::string& title, const std::string& detail, const std::string& value,
                bool lit);
    void FitCard();
    void MoveFocus(int by);
    ComponentRef<GameServicesProxy> owner_;
    Page page_ = Page::Leaderboards;
    /// No button is highlighted until a key is used.
    int focus_ = -1;
    int rows_ = 0;
    bool closing_ = false;
    static constexpr float kFocusScale = 1.08f;
    static constexpr float kRowPitch = 68.0f;
    /// The card's height less its rows: title, tabs, buttons and margins.
    static constexpr float kCardChrome = 226.0f;
};
