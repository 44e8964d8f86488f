// The canvas dialogs by keys alone, as on a TV remote: the focus shows at the first key (on the
// consent question even Enter only shows it), moves between the shown buttons, Enter presses
// it, the back key is the dialog's, and the screen behind takes none of these keys.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "consent/GDPRDialogController.h"
#include "consent/NoInternetErrorCanvasController.h"
#include "consent/RateDialogController.h"
#include "platform/CanvasImage.h"
#include "platform/FocusOwner.h"
#include "platform/KeyValueStore.h"
#include "screens/MenuFixture.h"

namespace {
class DialogKeysTest : public MenuTest {
protected:
    /// The button the ring shows on ("" when no ring shows).
    static std::string Focused() {
        GameObject* f = FocusOwner::RingShown() ? FocusOwner::FocusedObject() : nullptr;
        return f ? f->name() : "";
    }
    bool ConsentUp() {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
        while (!GDPRDialogController::isVisible() && std::chrono::steady_clock::now() < deadline) {
            Frames(1);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return GDPRDialogController::isVisible();
    }
    std::vector<std::string> ClickedButtons() const {
        std::vector<std::string> out;
        for (auto& e : trace.OfType("button click")) out.push_back(e.Get("button"));
        return out;
    }
};

TEST_F(DialogKeysTest, TheConsentQuestionIsAnsweredByKeysAlone) {
    consentSettled = false;
    Start();
    Open("FirstScene");
    ASSERT_TRUE(ConsentUp());

    // A first Enter only shows the focus: a stray key answers nothing.
    Key(KeyCode::Return);
    EXPECT_EQ(Focused(), "LearnMoreButton");
    EXPECT_TRUE(ClickedButtons().empty());
    // The focus is seen: the button glows and stands larger.
    GameObject* link = FocusOwner::FocusedObject();
    ASSERT_NE(link, nullptr);
    ASSERT_NE(link->GetComponent<CanvasImage>(), nullptr);
    EXPECT_GT(link->GetComponent<CanvasImage>()->shadowColor.a, 0.5f);
    EXPECT_GT(link->transform().localScale().x, 1.0f);

    // Down the column; at its foot the ring stays where it is.
    const std::pair<KeyCode, const char*> moves[] = {{KeyCode::DownArrow, "YesButton"},
                                                     {KeyCode::DownArrow, "NoButton"},
                                                     {KeyCode::DownArrow, "NoButton"},
                                                     {KeyCode::RightArrow, "NoButton"},
                                                     {KeyCode::UpArrow, "YesButton"}};
    for (const auto& [key, expected] : moves) {
        Key(key);
        EXPECT_EQ(Focused(), expected);
    }
    EXPECT_EQ(link->transform().localScale().x, 1.0f);
    EXPECT_EQ(link->GetComponent<CanvasImage>()->tint.a, 0.0f);  // its glow went with the focus

    // The question page has no back: Escape neither answers nor leaves the first scene.
    Key(KeyCode::Escape);
    EXPECT_TRUE(GDPRDialogController::isVisible());
    EXPECT_FALSE(engine().quitRequested());

    // No leads to the second page, where the focus goes on at the button nearest to where it
    // was; back returns to the question, on No again.
    Key(KeyCode::DownArrow);
    Key(KeyCode::Return);
    EXPECT_EQ(Focused(), "BackButton");
    EXPECT_EQ(Store::GetString("GDPR_npa"), "");
    Key(KeyCode::Escape);
    EXPECT_EQ(Focused(), "NoButton");
    EXPECT_EQ(Store::GetString("GDPR_npa"), "");

    Key(KeyCode::UpArrow);
    Key(KeyCode::KeypadEnter);
    EXPECT_EQ(Store::GetString("GDPR_npa"), "pa");
    EXPECT_TRUE(WaitForScene("TitleScene", 300));
    EXPECT_EQ(ClickedButtons(), (std::vector<std::string>{"NoButton", "YesButton"}));
}

TEST_F(DialogKeysTest, TheNoticeTakesTheKeysFromTheTitleBehindIt) {
    Start();
    connection.up = false;
    Open("TitleScene");
    Frames(5);
    ASSERT_NE(NoInternetErrorCanvasController::instance(), nullptr);

    // Back closes the notice and only the notice: the title under it neither quits nor moves.
    Key(KeyCode::Escape);
    EXPECT_EQ(NoInternetErrorCanvasController::instance(), nullptr);
    EXPECT_FALSE(engine().quitRequested());

    connection.up = true;
    Frames(2);
    connection.up = false;
    Frames(2);
    ASSERT_NE(NoInternetErrorCanvasController::instance(), nullptr);
    trace.events.clear();
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "OkButton");
    Key(KeyCode::Return, 60);
    EXPECT_EQ(NoInternetErrorCanvasController::instance(), nullptr);
    // The Enter that closed the notice pressed nothing on the title.
    EXPECT_EQ(ClickedButtons(), std::vector<std::string>{"OkButton"});
    EXPECT_EQ(SceneManager::ActiveSceneName(), "TitleScene");
    EXPECT_EQ(Focused(), "PlayButton") << "the ring is back where it was on the title";
}

// Two dialogs at once: the keys go to the one drawn in front (the notice), even when the other
// came up after it.
TEST_F(DialogKeysTest, TheDialogInFrontTakesTheKeys) {
    Start();
    connection.up = false;
    Open("TitleScene");
    Frames(5);
    ASSERT_NE(NoInternetErrorCanvasController::instance(), nullptr);
    RateDialogController::CreateInstance(true);
    Frames(30);
    ASSERT_TRUE(RateDialogController::isVisible());

    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "OkButton");
    Key(KeyCode::Return);
    EXPECT_EQ(NoInternetErrorCanvasController::instance(), nullptr);
    EXPECT_TRUE(RateDialogController::isVisible());
    EXPECT_EQ(Focused(), "RateNowButton") << "the prompt behind is in front now, ring and all";
    Key(KeyCode::DownArrow);
    EXPECT_EQ(Focused(), "LaterButton");
}
}  // namespace
