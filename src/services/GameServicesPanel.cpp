/*
 * Builds the card from its template on the first Show, pushes it on the modal stack, and from then
 * on only turns its page while it stays open. Each page turn goes through SetPage to Fill, which
 * drops the old rows, asks the current service for its entries and adds a row for each; FitCard
 * then sizes the card by the count in rows_. Close takes the card off the stack, clears instance
 * and destroys the object, so the next Show builds a new one.
 */
#include "services/GameServicesPanel.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "platform/Canvas.h"
#include "platform/CanvasScaler.h"
#include "platform/CanvasText.h"
#include "platform/GameObject.h"
#include "platform/GamesService.h"
#include "platform/RectTransform.h"
#include "platform/Trace.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

GameServicesPanel* GameServicesPanel::instance = nullptr;

namespace {
// Whole scores print without decimals and others with two: 1200 gives "1200", 12.5 gives "12.50".
std::string ScoreText(float score) {
    return std::floor(score) == score ? fmt::format("{}", static_cast<long long>(score))
                                      : fmt::format("{:.2f}", score);
}

// A missing parent or child is passed over, so a template may leave the marker out.
void ShowChild(const ObjectRef& parent, const char* child, bool shown) {
    Transform* t = parent ? parent->transform().Find(child) : nullptr;
    if (t) t->gameObject().SetActive(shown);
}

void SetText(GameObject& row, const char* child, const std::string& text) {
    Transform* t = row.transform().Find(child);
    if (CanvasText* label = t ? t->gameObject().GetComponent<CanvasText>() : nullptr)
        label->SetText(text);
}
}  // namespace

void GameServicesPanel::Describe(TypeBuilder<GameServicesPanel>& t) {
    t.field("canvasScaler", &GameServicesPanel::canvasScaler)
        .field("titleText", &GameServicesPanel::titleText)
        .field("list", &GameServicesPanel::list)
        .field("rowTemplate", &GameServicesPanel::rowTemplate)
        .field("card", &GameServicesPanel::card)
        .field("leaderboardTab", &GameServicesPanel::leaderboardTab)
        .field("achievementsTab", &GameServicesPanel::achievementsTab)
        .call("Close", &GameServicesPanel::Close)
        .call("HandleCanvasButtonClick", &GameServicesPanel::HandleCanvasButtonClick);
}

void GameServicesPanel::ResetStatics() {
    instance = nullptr;
}

void GameServicesPanel::Show(Page page, GameServicesProxy* owner) {
    // While a card is open this block is skipped, so it is not pushed on the stack a second time.
    if (!instance) {
        auto* panel = World::InstantiateTemplate<GameServicesPanel>("GameServicesPanel");
        if (!panel) return;
        GameObject* made = &panel->gameObject();
        instance = panel;
        ModalOptions front;
        // The stack gets the canvas's own sorting order; without a Canvas the options keep their
        // default.
        if (const auto* canvas = made->GetComponent<Canvas>())
            front.drawOrder = canvas->sortingOrder;
        ModalStack::Push(*made, panel, front);
        Trace::Event("dialog shown", {{"dialog", std::string("GameServicesPanel")}});
    }
    instance->owner_ = owner;
    instance->SetPage(page);
}

void GameServicesPanel::CloseIfOpen() {
    if (instance) instance->Close();
}

void GameServicesPanel::OnCreate() {
    if (!canvasScaler) canvasScaler = GetComponent<CanvasScaler>();
    if (GameObject* row = rowTemplate.Get()) row->SetActive(false);
}

void GameServicesPanel::OnDestroy() {
    // Clears only its own entry: a card destroyed after a newer one was opened must leave that one
    // registered.
    if (instance == this) instance = nullptr;
}

void GameServicesPanel::SetPage(Page page) {
    page_ = page;
    if (CanvasText* title = titleText.Get())
        title->SetText(page == Page::Leaderboards ? "Your best scores" : "Your achievements");
    ShowChild(leaderboardTab, "Selected", page == Page::Leaderboards);
    ShowChild(achievementsTab, "Selected", page == Page::Achievements);
    Fill();
}

void GameServicesPanel::Fill() {
    GameObject* into = list.Get();
    const GameObject* row = rowTemplate.Get();
    if (!into || !row) return;
    // The loop runs over a copy, since destroying a child changes the parent's children.
    const std::vector<Transform*> old = into->transform().children();
    // The template row may itself lie in the list and is spared, because AddRow copies it.
    for (Transform* child : old)
        if (&child->gameObject() != row) World::DestroyImmediate(&child->gameObject());
    // Restarting the count puts the first new row back at the template's own height.
    rows_ = 0;
    const GamesService* service = GamesService::Current();
    if (!service) {
        AddRow("No games service on this device", "", "", false);
        FitCard();
        return;
    }
    if (page_ == Page::Leaderboards) {
        for (const auto& board : service->Leaderboards())
            AddRow(board.title, board.hasScore ? "Your best" : "No score yet",
                   board.hasScore ? ScoreText(board.best) : "-", board.hasScore);
    } else {
        for (const auto& a : service->Achievements())
            AddRow(a.title, a.description, a.unlocked ? "Unlocked" : "Locked", a.unlocked);
    }
    FitCard();
}

void GameServicesPanel::FitCard() {
    GameObject* c = card.Get();
    RectTransform* rt = c ? c->GetComponent<RectTransform>() : nullptr;
    // Five rows give 226 + 5 * 68 = 566 units; an empty page keeps room for one row, 294.
    if (rt) rt->sizeDelta.y = kCardChrome + static_cast<float>(std::max(rows_, 1)) * kRowPitch;
}

void GameServicesPanel::AddRow(const std::string& title, const std::string& detail,
                               const std::string& value, bool lit) {
    GameObject* into = list.Get();
    GameObject* made = World::Instantiate(*rowTemplate.Get(), &into->transform());
    if (!made) return;
    made->SetName("Row");
    SetText(*made, "Title", title);
    SetText(*made, "Detail", detail);
    SetText(*made, "Value", value);
    // Rows stack down from the top of the list, one row height apart.
    Vector3 p = made->transform().localPosition();
    // The copy starts at the template's place, so the first row stays there and the third lies 136
    // units lower. The count rises only for a row really made, which leaves no gaps.
    made->transform().SetLocalPosition({p.x, p.y - static_cast<float>(rows_++) * kRowPitch, p.z});
    if (Transform* lamp = made->transform().Find("Lit")) lamp->gameObject().SetActive(lit);
    made->SetActive(true);
}

void GameServicesPanel::OnFrame() {
    fitting.Step(canvasScaler.Get());
}

bool GameServicesPanel::HandleBackKey() {
    Close();
    return true;
}

void GameServicesPanel::Close() {
    // A second call before the object is gone would leave the stack and be traced twice.
    if (closing_) return;
    closing_ = true;
    ModalStack::Remove(gameObject());
    Trace::Event("dialog hidden", {{"dialog", std::string("GameServicesPanel")}});
    // Cleared now instead of waiting for OnDestroy, so that a Show straight after this builds a
    // new card and does not turn the closing one.
    if (instance == this) instance = nullptr;
    World::Destroy(&gameObject());
}

void GameServicesPanel::HandleCanvasButtonClick(GameObject* button) {
    if (!button || closing_) return;
    const std::string& name = button->name();
    if (name == "LeaderboardTab") SetPage(Page::Leaderboards);
    if (name == "AchievementsTab") SetPage(Page::Achievements);
    if (name == "CloseButton") Close();
    if (name == "SignOutButton") {
        // The owner is read before the card goes and signs out last, so a CloseIfOpen during the
        // sign-out finds no card to close.
        GameServicesProxy* owner = owner_.Get();
        Close();
        if (owner) owner->SignOut();
    }
}
