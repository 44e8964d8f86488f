#pragma once
// The game's own screen of the games service, for a service that has none (the desktop): the
// player's best score on each leaderboard, or the achievements with what is unlocked, on a card
// over the screen. Made from the template "GameServicesPanel" on demand, one at a time. It is a
// dialog on the modal stack: the key focus moves over its buttons (each grows and shows its child
// "Highlight" while focused), and the back key closes the card before it could reach the screen.
#include <string>
#include <vector>

#include "consent/DialogAspectFitting.h"
#include "platform/Component.h"
#include "platform/ModalStack.h"
#include "platform/ObjectRef.h"
#include "services/GameServicesProxy.h"

template <typename T>
class TypeBuilder;
class CanvasScaler;
class CanvasText;
class GameObject;

class GameServicesPanel : public Component, public KeyHandler {
public:
    enum class Page { Leaderboards, Achievements };

    static void Describe(TypeBuilder<GameServicesPanel>& t);
    /// Opens the card on the page (or turns an open one to it); owner signs out from it.
    static void Show(Page page, GameServicesProxy* owner);
    static void CloseIfOpen();
    static GameServicesPanel* instance;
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
    DialogAspectFitting fitting;

    void OnCreate() override;
    void OnFrame() override;
    void OnDestroy() override;
    void SetPage(Page page);
    void Close();
    void HandleCanvasButtonClick(GameObject* button);
    /// The back key closes the card.
    bool HandleBackKey() override;
    Page page() const { return page_; }

private:
    void Fill();
    void AddRow(const std::string& title, const std::string& detail, const std::string& value,
                bool lit);
    void FitCard();
    ComponentRef<GameServicesProxy> owner_;
    Page page_ = Page::Leaderboards;
    int rows_ = 0;
    bool closing_ = false;
    static constexpr float kRowPitch = 68.0f;
    /// The card's height less its rows: title, tabs, buttons and margins.
    static constexpr float kCardChrome = 226.0f;
};
