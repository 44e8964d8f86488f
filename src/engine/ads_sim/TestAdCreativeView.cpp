/*
 * Draws the simulated ads by switching and filling the children of a canvas object. Apply takes a
 * Display snapshot and sets the banner strip, the full-screen panel for the ad's format, the close
 * button and the captions from it, keeping no state of its own between calls. A click travels the
 * other way, through HandleCanvasButtonClick to the network's PressClose, and the next Apply shows
 * the result.
 */
#include "engine/ads_sim/TestAdCreativeView.h"

#include <fmt/core.h>
#include <cmath>

#include "platform/CanvasText.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Registration.h"
#include "platform/Screen.h"

namespace {
GameObject* Child(Transform& root, std::string_view path) {
    Transform* t = root.Find(path);
    return t ? &t->gameObject() : nullptr;
}

void SetActive(Transform& root, std::string_view path, bool on) {
    // A missing child is skipped, and SetActive is called only on a real change, since Apply may
    // run often with the same state.
    if (GameObject* o = Child(root, path); o && o->activeSelf() != on) o->SetActive(on);
}

void SetText(Transform& root, std::string_view path, const std::string& text) {
    if (GameObject* o = Child(root, path))
        if (auto* t = o->GetComponent<CanvasText>()) t->text = text;
}
}  // namespace

void TestAdCreativeView::Describe(TypeBuilder<TestAdCreativeView>& t) {
    // Registered by name so that a button can reach the handler without a compiled reference to
    // it.
    t.call("HandleCanvasButtonClick", &TestAdCreativeView::HandleCanvasButtonClick);
}

void TestAdCreativeView::HandleCanvasButtonClick(GameObject*) {
    // network is filled in after the object is made, so a click may find it null.
    if (network) network->PressClose();
}

void TestAdCreativeView::Apply(const SimulatedAdNetwork::Display& s) {
    Transform& root = transform();
    // A full-screen ad hides the banner, but the placement below is still kept up to date for when
    // it returns.
    SetActive(root, "Banner", s.bannerVisible && !s.fullscreen);
    if (s.bannerVisible) {
        if (GameObject* b = Child(root, "Banner")) {
            // Across the safe area's full width, at its top edge (or its bottom), as tall as the
            // SDK makes a banner of its size. Placed by anchors alone, which are fractions of the
            // screen, so the strip does not depend on the canvas scale of an earlier layout.
            auto* rt = b->GetComponent<RectTransform>();
            Rect safe = Screen::safeArea();
            float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
            if (rt && w > 0 && h > 0) {
                bool top = s.banner.position != BannerPosition::Bottom;
                float tall = AdSdk::BannerHeightPixels(s.banner.size);
                // Here y grows upwards. With a safe area starting at 100 and 2000 high, a
                // 180-pixel banner starts at 1920 for the top edge and at 100 for the bottom.
                float from = top ? safe.y + safe.height - tall : safe.y;
                rt->anchorMin = {safe.x / w, from / h};
                rt->anchorMax = {(safe.x + safe.width) / w, (from + tall) / h};
                rt->pivot = {0.5f, top ? 1.0f : 0.0f};
                rt->anchoredPosition = {0, 0};
                // Zero size and offset make the rectangle exactly the span between its anchors.
                rt->sizeDelta = {0, 0};
            }
        }
    }
    const bool up = s.fullscreen.has_value();
    SetActive(root, "Fullscreen", up);
    // The inactive parent hides the panels below it, so they can keep their last state.
    if (!up) return;
    AdFormat f = *s.fullscreen;
    SetActive(root, "Fullscreen/Interstitial", f == AdFormat::Interstitial);
    SetActive(root, "Fullscreen/Rewarded",
              f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial);
    SetActive(root, "Fullscreen/AppOpen", f == AdFormat::AppOpen);
    SetActive(root, "Fullscreen/CloseButton", s.closeButtonShown);
    std::string caption;
    if (f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial) {
        // The amount is fixed text and has to match the reward that AdvanceFullscreen sends.
        caption = s.rewardEarned ? std::string("Reward earned: 10 coins")
                                 : fmt::format("Reward in {} s",
                                               static_cast<int>(std::ceil(s.rewardSecondsLeft)));
    } else if (!s.closeButtonShown) {
        double left = SimulatedAdNetwork::kCloseButtonDelay - s.fullscreenSeconds;
        // Rounded up, so 1.2 s left reads as 2 and the count does not reach 0 while the button is
        // still hidden.
        caption = fmt::format("You can close this in {} s", static_cast<int>(std::ceil(left)));
    }
    // Set even when empty, which clears the countdown once the close button shows.
    SetText(root, "Fullscreen/Caption", caption);
    SetText(root, "Fullscreen/Kind", std::string("Test ad: ") + AdFormatName(f));
}

void RegisterAdSimTypes() {
    // Lets the function be called again without registering the type twice.
    if (TypeRegistry::Of<TestAdCreativeView>()) return;
    TypeRegistry::Register<TestAdCreativeView, Component>("TestAdCreativeView");
}
