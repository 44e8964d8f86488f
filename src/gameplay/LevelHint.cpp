#include "gameplay/LevelHint.h"

#include <algorithm>

#include "gameplay/BallControl.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelManager.h"
#include "gameplay/ScoreDisplayer.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Screen.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Trace.h"
#include "platform/World.h"

namespace {
constexpr float kGap = 0.2f;          // world units of the GUI camera under the card
constexpr float kWidthShare = 0.92f;  // of the card's width
constexpr float kTallest = 0.34f;     // world units: a third of a tenth of the screen
constexpr float kSmallestEm = 16.5f;  // pixels: a line a player must read (16), and a margin
constexpr float kLinePerEm = 1.164f;  // the game's font lays a line out 1.164 em high
}  // namespace

void LevelHint::OnStart() {
    SetVisible(false);
    for (auto* ref : {&textMesh, &shadowMesh})
        if (TextMesh* mesh = ref->Get()) mesh->SetText(text);
    if (TextMesh* mesh = textMesh.Get()) {
        mesh->useGradient = true;
        mesh->gradientTop = top;
        mesh->gradientBottom = bottom;
    }
    if (TextMesh* mesh = shadowMesh.Get()) mesh->SetColor(shadow);
    int level = GameController::GetCurrentLevelNumber();
    // Only the first time the level is played: a round's end counts it as won or lost.
    if (level < 1 || LevelManager::GetNumberOfGamesPlayed(level) > 0 || text.empty()) {
        gone_ = true;
        return;
    }
    Invoke("Show", showAfter);
}

void LevelHint::Show() {
    if (gone_ || BallControl::ballUsedCount > 0) return;
    shown_ = true;
    Place();
    SetVisible(true);
    Trace::Event("level hint", {{"text", text}});
}

void LevelHint::OnFrame() {
    if (!shown_ || BallControl::ballUsedCount == 0) return;
    shown_ = false;
    gone_ = true;
    SetVisible(false);
}

void LevelHint::OnLateFrame() {
    if (shown_ && (placedFor_[0] != Screen::width() || placedFor_[1] != Screen::height())) Place();
}

void LevelHint::SetVisible(bool visible) {
    for (auto* ref : {&textMesh, &shadowMesh})
        if (TextMesh* mesh = ref->Get()) mesh->gameObject().SetActive(visible);
    if (SpriteRenderer* p = plate.Get()) p->gameObject().SetActive(visible);
}

void LevelHint::Place() {
    placedFor_[0] = Screen::width();
    placedFor_[1] = Screen::height();
    ScoreDisplayer* card = World::FindObjectOfType<ScoreDisplayer>();
    Camera* gui = Camera::FindByName("GUICamera");
    TextMesh* mesh = textMesh.Get();
    if (!card || !gui || !mesh) return;
    auto* box = card->GetComponent<BoxCollider2D>();
    Vector3 cardScale = card->transform().lossyScale();
    Vector2 cardSize =
        box ? Vector2(box->size.x * cardScale.x, box->size.y * cardScale.y) : Vector2(5.6f, 0.62f);
    // the text's size at scale 1
    transform().SetLocalScale(Vector3(1));
    Vector3 size = mesh->bounds().extents * 2.0f;
    if (!(size.x > 0) || !(size.y > 0)) return;
    float unitsPerPixel = 2.0f * gui->orthographicSize / static_cast<float>(Screen::height());
    float scale = std::min(kWidthShare * cardSize.x / size.x, kTallest / size.y);
    float line = static_cast<float>(mesh->fontSize) * mesh->characterSize * 0.1f;
    if (line > 0) scale = std::max(scale, kSmallestEm * kLinePerEm * unitsPerPixel / line);
    transform().SetLocalScale(Vector3(scale, scale, 1));
    // the plate reaches a little round the text, in the text's own units
    if (SpriteRenderer* p = plate.Get()) p->size = Vector2(size.x + size.y * 1.2f, size.y * 1.6f);
    Vector3 at = card->showAtPosition;
    at.y -= cardSize.y * 0.5f + kGap + size.y * scale * 0.8f;
    transform().SetPosition(at);
}

void LevelHint::Describe(TypeBuilder<LevelHint>& t) {
    t.field("text", &LevelHint::text)
        .field("top", &LevelHint::top)
        .field("bottom", &LevelHint::bottom)
        .field("shadow", &LevelHint::shadow)
        .field("showAfter", &LevelHint::showAfter)
        .field("textMesh", &LevelHint::textMesh)
        .field("shadowMesh", &LevelHint::shadowMesh)
        .field("plate", &LevelHint::plate)
        .call("Show", &LevelHint::Show);
}
