/*
 * Stateless helpers, apart from one shared drag threshold. The device checks and touch flags pass
 * their questions on to platform services. The scene helpers walk an object's children
 * recursively, and CopyComponent relies on the registered type description to know which fields
 * exist. The number formatters build on GroupThousands, choosing a unit by size before they group
 * or round.
 */
#include "display/Util.h"

#include "platform/SpriteRenderer.h"

#include <fmt/core.h>

#include <algorithm>
#include <cmath>

#include "platform/AdSdk.h"
#include "platform/Device.h"
#include "platform/FocusOwner.h"
#include "platform/GameObject.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Renderer.h"
#include "platform/Screen.h"
#include "platform/TrackingAuthorization.h"
#include "platform/TypeRegistry.h"

int Util::dragThresholdPixels = 25;

void Util::ResetStatics() {
    dragThresholdPixels = 25;
}

bool Util::IsKindle() {
    return Device::model().find("Amazon") != std::string::npos;
}
bool Util::isTV() {
    return Device::model().find("AFTB") != std::string::npos;
}
bool Util::isAmazonTV() {
    return isTV();
}
bool Util::IsIOS() {
    // Only iOS has a tracking status to read (simulated with --device-platform ios).
    return TrackingAuthorization::Current().status() !=
           TrackingAuthorization::Status::NotApplicable;
}
bool Util::IsTablet() {
    float dpi = Screen::dpi();
    // Written as a negation so that NaN is refused along with zero and negative values; dividing
    // by zero would make every screen look like a tablet. With a usable dpi, 1600 pixels at 320
    // dpi give 5.0 inches, which counts.
    if (!(dpi > 0)) return false;
    return static_cast<float>(Screen::width()) / dpi >= 5.0f;
}
bool Util::HasTrackingBeenDetermined() {
    return TrackingAuthorization::Current().determined();
}
void Util::SetTouchDetected(bool hasTouchBeenDetected) {
    FocusOwner::SetTouchDetected(hasTouchBeenDetected);
}
bool Util::IsTouchDetected() {
    return FocusOwner::TouchDetected();
}
bool Util::IsKeyPlayer() {
    return FocusOwner::KeyPlayer();
}

void Util::CustomApplicationQuit() {
    // Saved first, because the process may not continue after either way out.
    Store::Flush();
    if (!Device::MoveTaskToBack()) Device::Quit();
}

void Util::SetMainTexture(GameObject& go, const TextureAsset& texture) {
    if (auto* sprite = go.GetComponent<SpriteRenderer>())
        sprite->texture = texture;
    else if (auto* r = go.GetComponent<Renderer>())
        r->material().mainTexture = texture;
}

void Util::FitAspectRatio(float, float, Camera*) {}
void Util::FitAspectRatioH(float, float, Camera*) {}
void Util::FitAspectRatioV(float, float, Camera*) {}

float Util::BannerReservePixels() {
    // The game's one banner is the top anchored adaptive one; the network says how tall it is.
    return AdSdk::BannerHeightPixels(AdSizeKind::AnchoredAdaptive);
}

int Util::PixelDragThreshold(float dpi) {
    // The cast drops the fraction: 320 dpi gives 50 pixels, 200 dpi gives 31 (from 31.25), and 160
    // dpi or less stays at the floor of 25.
    int scaled = static_cast<int>(dpi * 25.0f / 160.0f);
    return scaled > 25 ? scaled : 25;
}
void Util::AdjustPixelDragThreshold() {
    dragThresholdPixels = PixelDragThreshold(Screen::dpi());
}

namespace {
GameObject* FindDepthFirst(GameObject& go, const std::string& name) {
    // An inactive object ends the search of its whole branch, so an active-flagged match beneath
    // it is not found.
    if (!go.activeInHierarchy()) return nullptr;
    if (go.name() == name) return &go;
    for (auto* child : go.transform().children())
        if (auto* found = FindDepthFirst(child->gameObject(), name)) return found;
    return nullptr;
}

void DisableRenderersBelow(GameObject& go) {
    // The starting object's renderers are switched off even if it is inactive; below it, inactive
    // branches are skipped and keep their renderers' enabled state.
    for (auto* r : go.GetComponents<Renderer>()) r->SetEnabled(false);
    for (auto* child : go.transform().children())
        if (child->gameObject().activeInHierarchy()) DisableRenderersBelow(child->gameObject());
}

void CopyFields(const TypeInfo& type, Component& dst, const Component& src) {
    // Recursion reaches the topmost base first, so inherited fields are copied before the type's
    // own. Fields that were not registered are not copied.
    if (type.base) CopyFields(*type.base, dst, src);
    for (const auto& f : type.fields) f.copy(dst, src);
}

}  // namespace

GameObject* Util::FindInChildren(GameObject& go, const std::string& name) {
    // Direct children come first and may be inactive; one of them wins even over go itself having
    // the same name. The deeper search then starts at go and sees active objects only.
    for (auto* child : go.transform().children())
        if (child->gameObject().name() == name) return &child->gameObject();
    return FindDepthFirst(go, name);
}

void Util::DisableAllRenderers(GameObject& go) {
    DisableRenderersBelow(go);
}

Component* Util::CopyComponent(const Component& original, GameObject& destination) {
    const TypeInfo* type = original.type();
    if (!type) {
        Log::Error("Util.CopyComponent: {} has a component of an unregistered kind",
                   original.gameObject().path());
        return nullptr;
    }
    Component* copy = destination.AddComponent(*type);
    if (copy) CopyFields(*type, *copy, original);
    return copy;
}

std::string Util::GetTimeTextFromSeconds(float timeInSeconds) {
    // NaN, infinities and negative times become 0 and read "00:00". Fractions are dropped, so 59.9
    // reads "00:59", and 3725 reads "01:02:05".
    long long s = std::isfinite(timeInSeconds) && timeInSeconds > 0
                      ? static_cast<long long>(std::floor(timeInSeconds))
                      : 0;
    long long h = s / 3600, m = (s % 3600) / 60, sec = s % 60;
    if (s >= 3600) return fmt::format("{:02}:{:02}:{:02}", h, m, sec);
    return fmt::format("{:02}:{:02}", m, sec);
}

std::string Util::GroupThousands(long long num) {
    std::string digits = std::to_string(num < 0 ? -num : num);
    std::string out;
    int n = static_cast<int>(digits.size());
    for (int i = 0; i < n; ++i) {
        // A comma goes in wherever the digits still to come are a multiple of three: 1234567 gets
        // one before the 2 and one before the 5. Testing i > 0 keeps 123 from starting with a
        // comma.
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[static_cast<std::size_t>(i)];
    }
    return num < 0 ? "-" + out : out;
}

std::string Util::KiloFormat(long long num) {
    // Tested from the largest limit down. Division truncates, so 12,999 reads "12K", and 1,500,000
    // reads "1,500K" because millions start only at ten million. Negative numbers pass every test
    // and are written in full.
    if (num >= 100000000) return GroupThousands(num / 1000000) + "M";
    if (num >= 10000000) return std::to_string(num / 1000000) + "M";
    if (num >= 100000) return GroupThousands(num / 1000) + "K";
    if (num >= 10000) return std::to_string(num / 1000) + "K";
    return GroupThousands(num);
}

namespace {
// One decimal at most: 12.3, 13 (not 13.0).
std::string OneDecimal(double v) {
    std::string text = fmt::format("{:.1f}", v);
    if (text.size() > 2 && text.compare(text.size() - 2, 2, ".0") == 0)
        text.resize(text.size() - 2);
    return text;
}
}  // namespace

std::string Util::FormatNumber(long long num, bool includeSuffix) {
    // Millions read like thousands (1.2 M, 123 M) instead of as thousands of thousands.
    if (num >= 1000000) {
        // Below a hundred million the value is rounded, not cut: 1,230,000 reads "1.2 M" and
        // 99,960,000 reads "100 M".
        std::string text = num >= 100000000 ? GroupThousands(num / 1000000)
                                            : OneDecimal(static_cast<double>(num) / 1e6);
        return includeSuffix ? text + " M" : text;
    }
    // The inner call receives 100 to 999 and therefore just returns those digits; it is told to
    // leave the suffix out so that " K" is added once, as in 123,456 to "123 K".
    if (num >= 100000) return FormatNumber(num / 1000, false) + (includeSuffix ? " K" : "");
    if (num >= 10000)
        return OneDecimal(static_cast<double>(num) / 1000.0) + (includeSuffix ? " K" : "");
    return GroupThousands(num);
}

void Util::CaptureScreen() {}
