/*
 * Places the bar's parts once at start from the world positions of the screen's top corners, then
 * turns times and scores into text. OnCreate finds the bar, and OnStart lays it out and keeps
 * references to the two text meshes. Until those references are set, SetTime and SetScore do
 * nothing. A new score also starts a flash, which a delayed call by name ends, so ZoomInScore and
 * ZoomOutScore work as a pair around the text's original scale.
 */
#include "screens/TopBar.h"

#include <cmath>

#include <fmt/core.h>

#include "display/Util.h"
#include "gameplay/GameEventManager.h"
#include "platform/BoxCollider.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/TextMesh.h"
#include "platform/Tween.h"
#include "platform/World.h"

namespace {
constexpr Color kFlashYellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};

// Moves an object sideways and in depth but keeps its local y, so the height set up in the scene
// stays.
void SetLocal(GameObject& o, float x, float z) {
    Vector3 p = o.transform().localPosition();
    o.transform().SetLocalPosition({x, p.y, z});
}
}  // namespace

void TopBar::OnCreate() {
    if (GameObject* bar = World::Find("TopBar")) topBar = bar->ref();
}

void TopBar::OnStart() {
    GameObject* bar = topBar.Get();
    Camera* cam = Camera::FindByName("GUICamera");
    if (!bar || !cam) return;
    const bool tv = Util::isTV();
    const BoxCollider2D* barBox = bar->GetComponent<BoxCollider2D>();
    const float h = barBox ? barBox->size.y : 0.0f;
    const float w = static_cast<float>(Screen::width()), sh = static_cast<float>(Screen::height());
    // A camera at z = -10 gives a depth of 10, its distance to the plane z = 0, so the screen
    // points below are converted on that plane.
    const float depth = -cam->transform().position().z;
    centerTopPosition = cam->ScreenToWorldPoint({std::floor(w / 2), sh, depth});
    const float left = cam->ScreenToWorldPoint({0, sh, depth}).x;
    const float right = cam->ScreenToWorldPoint({w, sh, depth}).x;

    Vector3 p = bar->transform().position();
    // With a top edge at y = 5 and a bar height of 1, the bar's centre lands at 5 - 0.4 - 0.5 =
    // 4.1, or at 3.1 on TV.
    bar->transform().SetPosition(
        {centerTopPosition.x, centerTopPosition.y - 0.4f * h - (tv ? 1.5f : 0.5f), p.z});
    const float tvShift = tv ? 1.5f : 0.0f;
    if (GameObject* time = Util::FindInChildren(*bar, "TimeStat")) {
        SetLocal(*time, centerTopPosition.x, 1.0f);
        if (auto* box = time->GetComponent<BoxCollider2D>()) box->SetEnabled(false);
        if (GameObject* text = Util::FindInChildren(*time, "TimeStatText"))
            timeTextMesh = text->GetComponent<TextMesh>();
    }
    if (GameObject* score = Util::FindInChildren(*bar, "ScoreStat")) {
        auto* box = score->GetComponent<BoxCollider2D>();
        // The collider serves as a ruler here: with the right edge at 8 and a width of 2 the score
        // sits at 5. It is switched off after its width has been read.
        SetLocal(*score, right - 1.5f * (box ? box->size.x : 0.0f), 1.0f);
        if (box) box->SetEnabled(false);
        if (GameObject* text = Util::FindInChildren(*score, "ScoreStatText")) {
            scoreTextMesh = text->GetComponent<TextMesh>();
            // Both halves of the flash scale from this value, so it must be taken before the first
            // flash changes the text.
            scoreTextMeshOriginalScale = text->transform().localScale();
        }
    }
    if (GameObject* options = Util::FindInChildren(*bar, "OptionsButton"))
        SetLocal(*options, tvShift + left * options->transform().localScale().x, 1.0f);
    if (GameObject* undo = Util::FindInChildren(*bar, "UndoButton")) {
        const BoxCollider* box = undo->GetComponent<BoxCollider>();
        const float width = box ? box->size().x : 0.0f;
        SetLocal(*undo, tvShift + right - width * undo->transform().localScale().x, 1.0f);
    }
    // Sent after the layout, so listeners find the bar in place; without a bar or camera the
    // method has returned and nothing is sent.
    GameEventManager::TriggerObjectStartedEvent(bar);
}

// 125.7 seconds give m = 2 and s = floor(5.7) = 5, so "02:05". Minutes don't roll over into hours:
// 3725 seconds read "62:05".
std::string TopBar::TimeText(float t) {
    const int m = static_cast<int>(std::floor(t / 60.0f));
    const int s = static_cast<int>(std::floor(t - 60.0f * static_cast<float>(m)));
    return fmt::format("{:02}:{:02}", m, s);
}

std::string TopBar::ScoreText(int score) {
    return fmt::format("{:05}", score);
}

void TopBar::SetTime(float timeInSeconds) {
    if (TextMesh* text = timeTextMesh.Get()) text->text = TimeText(timeInSeconds);
}

void TopBar::SetScore(int score) {
    TextMesh* text = scoreTextMesh.Get();
    if (!text) return;
    text->text = ScoreText(score);
    ZoomInScore();
}

void TopBar::ZoomInScore() {
    TextMesh* text = scoreTextMesh.Get();
    if (!text) return;
    GameObject& o = text->gameObject();
    // A flash may still be running from the last score; it is stopped so that two tweens don't
    // pull at one scale.
    Tweens::Stop(o);
    // Taken from the stored scale, not the current one, so flashes in quick succession don't grow
    // the text further each time.
    const Vector3 big = scoreTextMeshOriginalScale * 1.55f;
    TweenSettings s;
    s.time = 0.25f;
    s.loop = TweenLoop::pingPong;
    Tweens::ScaleTo(o, {big.x, big.y, scoreTextMeshOriginalScale.z}, s);
    text->SetColor(kFlashYellow);
    // Each flash schedules its own end; an earlier one still ends on time.
    Invoke("ZoomOutScore", 0.75f);
}

// Stops the ping-pong tween, then brings back white and the original scale. With flashes at 0 and
// 0.5 seconds, the first call comes at 0.75 and ends the second flash early; the one at 1.25 finds
// the text already at rest.
void TopBar::ZoomOutScore() {
    TextMesh* text = scoreTextMesh.Get();
    if (!text) return;
    GameObject& o = text->gameObject();
    Tweens::Stop(o);
    text->SetColor({1, 1, 1, 1});
    TweenSettings s;
    s.time = 0.05f;
    Tweens::ScaleTo(o, scoreTextMeshOriginalScale, s);
}

void TopBar::Describe(TypeBuilder<TopBar>& t) {
    t.field("topBar", &TopBar::topBar)
        .call("SetTime", &TopBar::SetTime)
        .call("SetScore", &TopBar::SetScore)
        .call("ZoomInScore", &TopBar::ZoomInScore)
        .call("ZoomOutScore", &TopBar::ZoomOutScore);
}
