/*
 * Each cell takes its level number from its object's name and derives its lock and stars from
 * stored progress when it is created. A finished press arrives in DoneZoomOut, which either stops
 * at the lock or records the level in LevelManager and goes to its scene through the loading
 * scene. Presses are counted per cell, and enough of them get past the lock.
 */
#include "screens/LevelButton.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "audio/SoundFxManager.h"
#include "display/Util.h"
#include "gameplay/LevelManager.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/ParticleEffect.h"
#include "platform/SceneManager.h"
#include "platform/TextMesh.h"
#include "platform/World.h"
#include "screens/LoadingScreenController.h"
#include "screens/ScreenController.h"
#include "widgets/SwipingPlane.h"

namespace {
// The whole text must be a number that fits an int: "12" gives 12, while "12a", " 12", an empty
// text and an overflowing value give 0.
int NumberOrZero(const std::string& text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc() && end == text.data() + text.size() ? value : 0;
}
}  // namespace

void LevelButton::OnCreate() {
    RubberButton::OnCreate();
    if (!mContainerPlane.Get())
        if (auto* plane = World::FindObjectOfType<SwipingPlane>()) mContainerPlane = plane;
    GameObject& self = gameObject();
    // The search includes inactive children. The effect is silenced and switched off here, then
    // kept for PlayUnlockSequence to start.
    if (auto* fx = self.GetComponentInChildren<ParticleEffect>(true)) {
        fx->Stop();
        fx->gameObject().SetActive(false);
        unlockingSequenceParticleSystem = fx;
    }
    levelNo = NumberOrZero(self.name());
    if (GameObject* number = Util::FindInChildren(self, "LevelNumber"))
        if (auto* text = number->GetComponent<TextMesh>()) text->text = std::to_string(levelNo);
    const bool open = levelNo == 1 || LevelManager::IsUnlocked(levelNo);
    const int previous = std::clamp(Store::GetInt(LevelManager::StarsKey(levelNo - 1), 0), 0, 3);
    // One star on the level before is enough, even with no unlock stored: level 5 is open when
    // level 4 has 2 stars and IsUnlocked(5) is false. Level 1 is open in every case.
    isLocked = !(levelNo == 1 || previous > 0 || open);
    if (GameObject* icon = Util::FindInChildren(self, "LockIcon")) icon->SetActive(isLocked);
    const int stars = LevelManager::GetNumberOfStars(levelNo);
    if (GameObject* group = Util::FindInChildren(self, "Stars")) {
        if (isLocked) {
            group->SetActive(false);
        } else {
            // The star children are named "1" to "3"; with 2 stars the first two are shown and the
            // third is hidden.
            for (int i = 1; i <= 3; ++i)
                if (GameObject* star = Util::FindInChildren(*group, std::to_string(i)))
                    star->SetActive(i <= stars);
        }
    }
}

// Opens the cell on screen and in isLocked, so the next press passes the lock test; no progress is
// stored here.
void LevelButton::PlayUnlockSequence() {
    if (GameObject* icon = Util::FindInChildren(gameObject(), "LockIcon")) icon->SetActive(false);
    isLocked = false;
    if (SoundFxManager* fx = SoundFxManager::GetInstance()) fx->Play(unlockSound);
    if (ParticleEffect* p = unlockingSequenceParticleSystem.Get()) {
        p->gameObject().SetActive(true);
        p->Play();
    }
}

void LevelButton::DoneZoomOut() {
    ++clickCount;
    // On a locked cell presses 1 to 5 end here and the sixth goes through. An open cell passes on
    // its first press.
    if (clickCount <= kHiddenUnlockPresses && isLocked) return;
    if (auto* screen = World::FindObjectOfType<ScreenController>()) screen->HideBannerAd();
    LevelManager::levelNo = levelNo;
    if (clickCount > kHiddenUnlockPresses)
        for (int k = 1; k <= levelNo; ++k) LevelManager::SetUnlocked(k);
    ScreenController::LoadThroughLoadingScene("level-" + std::to_string(levelNo));
}

void LevelButton::Describe(TypeBuilder<LevelButton>& t) {
    t.field("unlockSound", &LevelButton::unlockSound)
        .call("PlayUnlockSequence", &LevelButton::PlayUnlockSequence);
}
