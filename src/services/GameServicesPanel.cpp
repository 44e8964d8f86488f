/*
 * Runs the card as one live instance: Show makes it from the template or reuses the open one,
 * SetPage sets title and tabs, and Fill rebuilds the rows from what the games service reports at
 * that moment. OnFrame turns keys into focus moves, presses and closing, while clicks arrive by
 * button name. Both ways of closing end in Close, which clears the static instance at once and
 * leaves the object to World::Destroy. The frame stamp beside the instance lets TakesKeys still
 * answer true after a key has closed the card.
 */
#include "services/GameServicesPanel.h"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

#include "platform/CanvasButton.h"
#include "platform/CanvasScaler.h"
#include "platform/CanvasText.h"
#include "platform/GameObject.h"
#include "platform/GamesService.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/RectTransform.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/TypeRegistry.h"
#include "platform/World.h"

GameServicesPanel* GameServicesPanel::instance = nullptr;

namespace {
// The frame in which a key closed the card: the screen behind must not take the same key.
long long gClosedByKeyAt = -1;

// Whole scores lose their decimals and others get two: 1200.0 reads "1200", 12.5 reads "12.50".
std::string ScoreText(float score) {
    return std::floor(score) == score ? fmt::format("{}", static_cast<long long>(score))
                                      : fmt::format("{:.2f}", score);
}

// An unset parent or a missing child is passed over, so a template may leave the marker out.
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
        .field("focusOrder", &GameServicesPanel::focusOrder)
        .call("Close", &GameServicesPanel::Close)
        .call("HandleCanvasButtonClick", &GameServicesPanel::HandleCanvasButtonClick);
}

void GameServicesPanel::ResetStatics() {
    // Drops the pointer without destroying a card; -1 stands for no closing key yet.
    instance = nullptr;
    gClosedByKeyAt = -1;
}

void GameServicesPanel::Show(Page page, GameServicesProxy* owner) {
    // A closing card has already given up instance, so a Show in that same frame builds a new card
    // instead of turning the page of one about to go.
    if (!instance) {
        const GameObject* tmpl = World::Template("GameServicesPanel");
        GameObject* made = tmpl ? World::Instantiate(*tmpl) : nullptr;
        auto* panel = made ? made->GetComponent<GameServicesPanel>() : nullptr;
        if (!panel) {
            // A copy without the panel component has nothing that could close it, so it is removed
            // before giving up.
            if (made) World::DestroyImmediate(made);
            Log::Error("GameServicesPanel: no usable template");
            return;
        }
        instance = panel;
        Trace::Event("dialog shown", {{"dialog", std::string("GameServicesPanel")}});
    }
    // Set on reuse too, so the sign-out button acts on the latest caller's proxy.
    instance->owner_ = owner;
    instance->SetPage(page);
}

void GameServicesPanel::CloseIfOpen() {
    if (instance) instance->Close();
}

bool GameServicesPanel::TakesKeys() {
    // Close empties instance at once, so the first half turns false in the middle of the frame.
    // The stamp keeps the answer true until the next frame, or a screen updated later would react
    // to the same key press.
    return (instance && !instance->closing_) || gClosedByKeyAt == Time::frameCount();
}

void GameServicesPanel::OnCreate() {
    if (!canvasScaler) canvasScaler = GetComponent<CanvasScaler>();
    if (GameObject* row = rowTemplate.Get()) row->SetActive(false);
}

void GameServicesPanel::OnDestroy() {
    // A newer card may already be the instance when this one is finally destroyed; its pointer
    // must survive.
    if (instance == this) instance = nullptr;
}

// Refills even when the page is already open, so showing it again brings the records up to date.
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
    // AddRow dereferences both without a test of its own and relies on this check.
    if (!into || !row) return;
    // Walks a copy of the children, so destroying rows cannot disturb the loop. The row template
    // may itself lie in the list and is spared, as later fills copy it.
    const std::vector<Transform*> old = into->transform().children();
    for (Transform* child : old)
        if (&child->gameObject() != row) World::DestroyImmediate(&child->gameObject());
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
    // Three rows give 226 + 3 * 68 = 430. An empty page is sized as if it had one row, 294.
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
    // rows_ is raised after its use: the first row keeps the template's place and the third lies 2
    // * 68 = 136 below it. Fill must reset the count before adding rows.
    made->transform().SetLocalPosition({p.x, p.y - static_cast<float>(rows_++) * kRowPitch, p.z});
    if (Transform* lamp = made->transform().Find("Lit")) lamp->gameObject().SetActive(lit);
    // The template is hidden by OnCreate, so its copy has to be switched on, here once its texts
    // are in.
    made->SetActive(true);
}

void GameServicesPanel::MoveFocus(int by) {
    const int n = static_cast<int>(focusOrder.size());
    if (n == 0) return;
    auto highlight = [this](int i, bool on) {
        if (i < 0) return;
        GameObject* b = focusOrder[static_cast<std::size_t>(i)].Get();
        if (!b) return;
        // A lit, slightly larger button: seen from across the room on a TV.
        b->transform().SetLocalScale(Vector3(on ? kFocusScale : 1.0f));
        if (Transform* h = b->transform().Find("Highlight")) h->gameObject().SetActive(on);
    };
    highlight(focus_, false);
    // The first key lands on button 0 whichever way it points. After that the index wraps; the
    // extra + n is needed because % keeps the sign in C++: from 0 back by 1 among 4 gives (-1 + 4)
    // % 4 = 3.
    focus_ = focus_ < 0 ? 0 : ((focus_ + by) % n + n) % n;
    highlight(focus_, true);
}

void GameServicesPanel::OnFrame() {
    fitting.Step(canvasScaler.Get());
    if (closing_) return;
    if (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::JoystickButton1) ||
        Input::GetButtonDown("BButton")) {
        // Stamped on the key path alone; a close by click leaves no key for the screen behind to
        // take twice.
        gClosedByKeyAt = Time::frameCount();
        Close();
        return;
    }
    if (Input::GetKeyDown(KeyCode::UpArrow) || Input::GetKeyDown(KeyCode::LeftArrow)) MoveFocus(-1);
    if (Input::GetKeyDown(KeyCode::DownArrow) || Input::GetKeyDown(KeyCode::RightArrow))
        MoveFocus(1);
    // Return does nothing until an arrow has given a button the focus, which also keeps -1 from
    // being used as an index.
    if ((Input::GetKeyDown(KeyCode::Return) || Input::GetKeyDown(KeyCode::KeypadEnter) ||
         Input::GetKeyDown(KeyCode::JoystickButton0)) &&
        focus_ >= 0) {
        GameObject* b = focusOrder[static_cast<std::size_t>(focus_)].Get();
        if (CanvasButton* button = b ? b->GetComponent<CanvasButton>() : nullptr) button->Click();
    }
}

void GameServicesPanel::Close() {
    if (closing_) return;
    // Makes a second Close harmless and stops OnFrame and clicks from acting while the object
    // awaits its destruction.
    closing_ = true;
    Trace::Event("dialog hidden", {{"dialog", std::string("GameServicesPanel")}});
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
        GameServicesProxy* owner = owner_.Get();
        // The owner is read before closing. With the card closed first, the CloseIfOpen that a
        // sign-out triggers in the platform proxy finds nothing left to close.
        Close();
        if (owner) owner->SignOut();
    }
}
