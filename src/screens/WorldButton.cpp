/*
 * Sets a grid cell up in OnCreate: the level number comes from the object's name, the texts and
 * stars from stored results, and from these the lock. A press ends in DoneZoomOut, which either
 * shakes the cell or records the level and loads its scene. The highlight fade and the shake run
 * as named tweens that call back by method name, so the names in their settings must match those
 * registered in Describe. The fade keeps its state in highlighterAlpha, the shake in shakeRestX_
 * and shaking_.
 */
#include "screens/WorldButton.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "audio/SoundFxManager.h"
#include "display/FitTextToWidth.h"
#include "display/Util.h"
#include "gameplay/GameController.h"
#include "gameplay/LevelManager.h"
#include "platform/BoxCollider.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/ParticleEffect.h"
#include "platform/SceneManager.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "platform/Tween.h"
#include "screens/LevelCellText.h"
#include "screens/LoadingScreenController.h"
#include "widgets/SwipingPlane.h"

namespace {
void SetChildText(GameObject* o, const std::string& text) {
    if (!o) return;
    if (auto* mesh = o->GetComponent<TextMesh>()) mesh->text = text;
}

// Skips the six characters of "level-", so "level-12" gives 12. A name of six characters or fewer
// gives 0, as does one with no digits at that place.
int NumberFromName(const std::string& name) {
    return name.size() > 6 ? std::atoi(name.c_str() + 6) : 0;
}
}  // namespace

// Levels count from 1 and the suffix table from 0, so level 1 reads entry 0. A number outside the
// table gives an empty name instead of reading past its ends.
std::string WorldButton::SceneName() const {
    if (worldNo < 1 || worldNo > GameController::numberOfLevels) return "";
    return GameController::LEVEL_NAME_PREFIX +
           GameController::levelSuffixes[static_cast<std::size_t>(worldNo - 1)];
}

void WorldButton::OnCreate() {
    GameObject& self = gameObject();
    if (GameObject* h = Util::FindInChildren(self, "Highlighter")) {
        highlighter_ = h->ref();
        // The key focus shows this plate: the cell needs no ring of the button's own.
        highlighter = h->ref();
        if (const auto* sprite = h->GetComponent<SpriteRenderer>())
            highlighterColor_ = sprite->color();
    }
    if (auto* fx = self.GetComponentInChildren<ParticleEffect>(true)) {
        fx->Stop();
        fx->gameObject().SetActive(false);
        unlockingSequenceParticleSystem = fx;
    }
    // Set before the rest because the score, the lock rule and SceneName() work from it.
    worldNo = NumberFromName(self.name());
    SetChildText(Util::FindInChildren(self, "levelNumber"), std::to_string(worldNo));

    const int best = LevelManager::GetBestScore(worldNo);
    SetChildText(Util::FindInChildren(self, "ScoreText"), LevelCellText::Best(best));
    GameObject* ratio = Util::FindInChildren(self, "WinningLosingRatioText");
    SetChildText(ratio, LevelCellText::WinRatio(LevelManager::GetNumberOfGamesPlayed(worldNo),
                                                LevelManager::GetWinningLosingRatio(worldNo)));
    // Hundreds of plays make the line longer than the cell's face is wide.
    if (auto* text = ratio ? ratio->GetComponent<TextMesh>() : nullptr)
        if (auto* face = GetComponent<BoxCollider>())
            FitTextToWidth::Shrink(*text, face->size().x * kFaceShare);

    const int stars = Store::GetInt(self.name(), 0);
    if (GameObject* starsObject = Util::FindInChildren(self, "stars")) {
        if (stars < 1) {
            starsObject->SetActive(false);
        } else {
            // One to three stars become index 0 to 2, and a larger stored value counts as three. A
            // starGroup that is too short leaves the picture as it was.
            const std::size_t index = static_cast<std::size_t>(std::min(stars, 3) - 1);
            if (index < starGroup.size()) Util::SetMainTexture(*starsObject, starGroup[index]);
        }
    }
    // A level opens once it has a star itself or the level before it has one: level 4 without
    // stars is open if level 3 has one. Level 1 needs neither.
    const int previous = Store::GetInt(LevelManager::StarsKey(worldNo - 1), 0);
    isLocked = stars < 1 && worldNo != 1 && previous <= 0;
    // A level that is not part of the game yet cannot be opened, whatever the store says.
    if (!SceneManager::SceneExists(SceneName())) isLocked = true;
    if (GameObject* lock = Util::FindInChildren(self, "lock")) {
        lock->SetActive(isLocked);
        // The lock's cover hides the cell's face: its texts need not be drawn under it.
        for (const char* face : {"levelNumber", "ScoreText", "WinningLosingRatioText"})
            if (GameObject* o = Util::FindInChildren(self, face)) o->SetActive(!isLocked);
    }
    if (GameObject* h = highlighter_.Get()) h->SetActive(false);
}

namespace {
constexpr const char* kHighlightTween = "WorldButtonHighlight";
constexpr const char* kShakeTween = "WorldButtonShake";
}  // namespace

// The fade starts from the present opacity, so turning back halfway does not jump: at 0.4 it runs
// from 40 to the target. The running fade is stopped first, or two tweens would both write the
// opacity.
void WorldButton::FadeHighlighterTo(float percent) {
    GameObject* h = highlighter_.Get();
    if (!h) return;
    h->SetActive(true);
    Tweens::StopByName(gameObject(), kHighlightTween);
    TweenSettings s;
    s.name = kHighlightTween;
    s.time = 1.0f;
    s.ease = Ease::easeOutQuad;
    s.onUpdate = "HighlightTweenOnUpdateCallBack";
    Tweens::ValueTo(gameObject(), highlighterAlpha * 100.0f, percent, s);
}

void WorldButton::Highlight() {
    FadeHighlighterTo(100.0f);
}

void WorldButton::Unhighlight() {
    FadeHighlighterTo(0.0f);
}

void WorldButton::HighlightTweenOnUpdateCallBack(float newValue) {
    highlighterAlpha = newValue / 100.0f;
    // The plate keeps the colour the scene gives it (gold); the fade is its opacity.
    if (GameObject* h = highlighter_.Get())
        if (auto* sprite = h->GetComponent<SpriteRenderer>())
            sprite->SetColor(
                {highlighterColor_.r, highlighterColor_.g, highlighterColor_.b, highlighterAlpha});
}

void WorldButton::PlayUnlockSequence() {
    if (GameObject* icon = Util::FindInChildren(gameObject(), "LockIcon")) icon->SetActive(false);
    isLocked = false;
    if (SoundFxManager* fx = SoundFxManager::GetInstance()) fx->Play(fx->worldUnlockSound);
    if (ParticleEffect* p = unlockingSequenceParticleSystem.Get()) {
        // OnCreate switched the effect's object off, so it is switched on before playing.
        p->gameObject().SetActive(true);
        p->Play();
    }
}

// The lock child decides here, not isLocked, and a cell without one counts as locked. Each locked
// press adds one to clickCount and shakes; once the count stands at 21 the next press goes on to
// the code below.
void WorldButton::DoneZoomOut() {
    GameObject* lock = Util::FindInChildren(gameObject(), "lock");
    const bool locked = !lock || lock->activeSelf();
    if (locked && clickCount <= kHiddenUnlockPresses) {
        ++clickCount;
        ShakeLocked();
        return;
    }
    const std::string scene = SceneName();
    if (!SceneManager::SceneExists(scene)) {
        Log::Info("WorldButton: level {} is not part of the game yet", worldNo);
        return;
    }
    // Reached with the count above the limit, this overwrites the star entries 0 to 99 with three,
    // which opens the grid's levels when the cells are next created.
    if (clickCount > kHiddenUnlockPresses)
        for (int k = 0; k <= 99; ++k) Store::SetInt(LevelManager::StarsKey(k), 3);
    GameController::currentLevelNumber = worldNo;
    ScreenController::LoadThroughLoadingScene(scene);
}

// The cell's parent is its page and the page's parent the swiping plane. Outside such a plane the
// plain button test applies.
bool WorldButton::InView() const {
    const Transform* page = transform().parent();
    const Transform* plane = page ? page->parent() : nullptr;
    const auto* swiping = plane ? plane->gameObject().GetComponent<SwipingPlane>() : nullptr;
    if (!swiping) return GenericButton::InView();
    return swiping->PageOf(gameObject()) == swiping->CurrentPage();
}

void WorldButton::ShakeLocked() {
    // A side-to-side shake that dies away, and a dull knock: not yet.
    if (SoundFxManager* fx = SoundFxManager::GetInstance()) fx->Play(fx->cantMoveCardSound);
    // A press during a shake finds the cell off its place. Taking the rest position only when no
    // shake runs keeps the cell from drifting sideways with repeated presses.
    if (!shaking_) shakeRestX_ = transform().localPosition().x;
    shaking_ = true;
    Tweens::StopByName(gameObject(), kShakeTween);
    TweenSettings s;
    s.name = kShakeTween;
    s.time = kShakeSeconds;
    s.ease = Ease::linear;
    s.ignoreTimeScale = true;
    s.onUpdate = "LockedShakeStep";
    s.onComplete = "LockedShakeDone";
    Tweens::ValueTo(gameObject(), 0.0f, 1.0f, s);
}

// Three full swings whose width shrinks to nothing: at progress 0.25 the sine is -1 and the offset
// -0.12 * 0.75 = -0.09. Only x is written, measured from the rest position and not from the last
// step.
void WorldButton::LockedShakeStep(float progress) {
    constexpr float kSwings = 3.0f;
    const float offset =
        kShakeWidth * std::sin(progress * kSwings * 2.0f * 3.14159265f) * (1.0f - progress);
    const Vector3 p = transform().localPosition();
    transform().SetLocalPosition({shakeRestX_ + offset, p.y, p.z});
}

// Puts x back exactly, free of rounding left by the last step, and lets the next shake take a new
// rest position.
void WorldButton::LockedShakeDone() {
    const Vector3 p = transform().localPosition();
    transform().SetLocalPosition({shakeRestX_, p.y, p.z});
    shaking_ = false;
}

void WorldButton::Describe(TypeBuilder<WorldButton>& t) {
    t.field("starGroup", &WorldButton::starGroup)
        .call("HighlightTweenOnUpdateCallBack", &WorldButton::HighlightTweenOnUpdateCallBack)
        .call("LockedShakeStep", &WorldButton::LockedShakeStep)
        .call("LockedShakeDone", &WorldButton::LockedShakeDone)
        .call("PlayUnlockSequence", &WorldButton::PlayUnlockSequence);
}
