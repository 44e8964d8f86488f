/*
 * Plays an ad network inside the game: each load has its result drawn at random when requested and
 * its answer queued for later. Update drains the queue, moves the full-screen ad along and
 * refreshes the drawn creatives. Queued answers about an ad mostly look it up again by id in ads_,
 * so they act on its state at delivery. showing_ names the one full-screen ad, 0 for none: Show
 * sets it through Open, and Close or Destroy clears it and undoes the mute and the pause.
 */
#include "engine/ads_sim/SimulatedAdNetwork.h"

#include <fmt/core.h>

#include <algorithm>

#include "engine/ads_sim/TestAdCreativeView.h"
#include "engine/core/Engine.h"
#include "engine/input/InputState.h"
#include "engine/input/PointerDispatcher.h"
#include "platform/Audio.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Time.h"
#include "platform/Trace.h"
#include "platform/World.h"

namespace {
AdError NoFill(bool off) {
    return {3, off ? "No fill: the ad network is off." : "No fill."};
}

bool IsRewarded(AdFormat f) {
    return f == AdFormat::Rewarded || f == AdFormat::RewardedInterstitial;
}
}  // namespace

// queue_ and rng_ read options_, which works because options_ is declared before them in the
// class. The seed fixes the random sequence, so the same calls in the same order draw the same
// numbers.
SimulatedAdNetwork::SimulatedAdNetwork(AdSimOptions options, std::function<double()> clock)
    : options_(std::move(options)),
      clock_(std::move(clock)),
      queue_(options_.stepped),
      rng_(options_.seed) {
    queue_.SetWaitForWorker(options_.waitForWorker);
}

SimulatedAdNetwork::~SimulatedAdNetwork() {
    // A saved level means an ad is still up; without this the game would stay muted after the
    // network is gone.
    if (mutedGameVolume_) Audio::SetMasterVolume(*mutedGameVolume_);
}

double SimulatedAdNetwork::Now() const {
    return clock_ ? clock_() : Time::realtimeSinceStartup();
}

bool SimulatedAdNetwork::Chance(double p) {
    // A chance of 0 returns before drawing, so a switched-off fault does not shift the random
    // sequence for the rest. A chance of 1 always hits, as draws stay below 1.
    if (p <= 0) return false;
    return std::uniform_real_distribution<double>(0.0, 1.0)(rng_) < p;
}

double SimulatedAdNetwork::Latency() {
    if (options_.off) return 0;
    // The mean of 0.4 s gives answers between 0.2 and 0.6 s.
    return options_.latency * std::uniform_real_distribution<double>(0.5, 1.5)(rng_);
}

// At time 10 with a delay of 0.4 the event is due at 10.4, or between 15.4 and 25.4 when late. A
// doubled event gets a second copy 0.05 s after the first, and that copy must be posted before
// work is moved away.
void SimulatedAdNetwork::PostEvent(double delay, std::function<void()> work) {
    double due = Now() + delay;
    if (Chance(options_.late)) due += std::uniform_real_distribution<double>(5.0, 15.0)(rng_);
    if (Chance(options_.doubled)) queue_.Post(due + 0.05, work);
    queue_.Post(due, std::move(work));
}

// Destroyed ads stay in the map and are found too, so callers that care must check the state. As
// entries are not erased, the pointer also stays valid while a game callback runs.
SimulatedAdNetwork::Ad* SimulatedAdNetwork::Find(AdId id) {
    auto it = ads_.find(id);
    return it == ads_.end() ? nullptr : &it->second;
}

void SimulatedAdNetwork::TraceAd(const char* type, const Ad& ad, AdId id,
                                 const std::string& extra) {
    std::vector<TraceField> fields{{"format", std::string(AdFormatName(ad.format))},
                                   {"unit", ad.unitId},
                                   {"ad", static_cast<long long>(id)}};
    if (!extra.empty()) fields.emplace_back("detail", extra);
    Trace::Event(type, std::move(fields));
}

void SimulatedAdNetwork::Record(AdFormat format, const std::string& unitId,
                                const AdRequest& request) {
    requests_.push_back({format, unitId, request});
    std::string extras;
    for (const auto& [k, v] : request.extras) extras += (extras.empty() ? "" : ",") + k + "=" + v;
    Trace::Event(
        "ad request",
        {{"format", std::string(AdFormatName(format))}, {"unit", unitId}, {"extras", extras}});
}

// The order sets the odds: with failLoad 0.1 and fill 0.8, 10% end in a network error, 72% get an
// ad and 18% get no fill.
std::optional<AdError> SimulatedAdNetwork::Outcome() {
    if (options_.off) return NoFill(true);
    if (Chance(options_.failLoad)) return AdError{2, "Network error."};
    if (!Chance(options_.fill)) return NoFill(false);
    return std::nullopt;
}

void SimulatedAdNetwork::Initialize(std::function<void()> done) {
    initialized_ = true;
    Trace::Event("ad sdk initialised", {{"off", options_.off}});
    // initialized_ is already true here, while the game hears of it only when the queue delivers
    // done.
    if (done) PostEvent(Latency(), std::move(done));
}

void SimulatedAdNetwork::SetAppPauseWhileFullscreen(bool pause) {
    pauseWhileFullscreen_ = pause;
}

void SimulatedAdNetwork::SetRequestConfiguration(const std::vector<std::string>& ids) {
    testDevices_ = ids;
}

// No ad is requested yet. bannerVisible starts out true, so the banner appears once a load
// succeeds, without a ShowBanner call.
AdId SimulatedAdNetwork::CreateBanner(const std::string& unitId, const BannerPlacement& placement) {
    AdId id = nextId_++;
    Ad& ad = ads_[id];
    ad.format = AdFormat::Banner;
    ad.unitId = unitId;
    ad.placement = placement;
    return id;
}

void SimulatedAdNetwork::LoadBanner(AdId id, const AdRequest& request) {
    Ad* ad = Find(id);
    if (!ad || ad->state == State::Destroyed || ad->format != AdFormat::Banner)
        throw AdSdkError(fmt::format("LoadBanner: no banner {}", id));
    Record(AdFormat::Banner, ad->unitId, request);
    // display() counts only Loaded banners, so reloading takes a visible banner down until the new
    // ad arrives.
    ad->state = State::Loading;
    std::optional<AdError> error = Outcome();
    PostEvent(Latency(), [this, id, error] {
        Ad* a = Find(id);
        // The banner may have been destroyed while the answer was on its way; the answer is then
        // dropped.
        if (!a || a->state == State::Destroyed) return;
        if (error) {
            a->state = State::Failed;
            TraceAd("ad failed", *a, id, error->message);
            if (a->events.failedToLoad) a->events.failedToLoad(*error);
            return;
        }
        a->state = State::Loaded;
        TraceAd("ad loaded", *a, id);
        if (a->events.loaded) a->events.loaded();
        if (a->bannerVisible) {
            TraceAd("ad impression", *a, id);
            if (a->events.impression) a->events.impression();
        }
    });
}

void SimulatedAdNetwork::ShowBanner(AdId id) {
    Ad* ad = Find(id);
    if (!ad || ad->state == State::Destroyed) throw AdSdkError("ShowBanner: no banner");
    ad->bannerVisible = true;
}

void SimulatedAdNetwork::HideBanner(AdId id) {
    Ad* ad = Find(id);
    if (!ad || ad->state == State::Destroyed) throw AdSdkError("HideBanner: no banner");
    ad->bannerVisible = false;
}

void SimulatedAdNetwork::Load(AdFormat format, const std::string& unitId, const AdRequest& request,
                              AdLoadCallback done) {
    if (format == AdFormat::Banner) throw AdSdkError("Load: banners load through LoadBanner");
    Record(format, unitId, request);
    AdId id = nextId_++;
    Ad& ad = ads_[id];
    ad.format = format;
    ad.unitId = unitId;
    ad.state = State::Loading;
    std::optional<AdError> error = Outcome();
    // The caller first learns the id through done, and gets 0 with an error when the load fails.
    // The handler is held by the queued work, not by the ad.
    PostEvent(Latency(), [this, id, error, done = std::move(done)] {
        Ad* a = Find(id);
        if (!a) return;
        if (error) {
            a->state = State::Failed;
            TraceAd("ad failed", *a, id, error->message);
            // The error pointer refers to the copy inside this queued work, so it is good only
            // during the call.
            if (done) done(0, &*error);
            return;
        }
        // A doubled completion must not bring a shown or destroyed ad back.
        if (a->state == State::Loading) a->state = State::Loaded;
        TraceAd("ad loaded", *a, id);
        if (done) done(id, nullptr);
    });
}

bool SimulatedAdNetwork::CanShow(AdId id) {
    Ad* ad = Find(id);
    // A true answer is no promise: Show can still fail because another ad is up or because
    // failShow hits.
    return ad && ad->format != AdFormat::Banner && ad->state == State::Loaded;
}

// Misuse, such as an unknown id or a banner, throws at once; an ad that cannot be shown now is
// reported through its failedToShow event. An ad refused because another one is up stays Loaded
// and can be shown later.
void SimulatedAdNetwork::Show(AdId id, AdRewardCallback onReward) {
    Ad* ad = Find(id);
    if (!ad || ad->state == State::Destroyed || ad->format == AdFormat::Banner)
        throw AdSdkError(fmt::format("Show: no full-screen ad {}", id));
    ad->onReward = std::move(onReward);
    if (ad->state != State::Loaded) {
        FailToShow(id, {1, "The ad is not ready or has already been shown."});
    } else if (showing_ != 0) {
        FailToShow(id, {2, "Another full-screen ad is showing."});
    } else if (Chance(options_.failShow)) {
        ad->state = State::Shown;  // a failed show spends the ad
        FailToShow(id, {3, "The ad failed to show."});
    } else {
        Open(id);
    }
}

void SimulatedAdNetwork::FailToShow(AdId id, const AdError& error) {
    Ad* ad = Find(id);
    TraceAd("ad failed", *ad, id, "show: " + error.message);
    // A tenth of the load latency, so 0.02 to 0.06 s at the default mean. The handler is looked up
    // at delivery, and Destroy has emptied it if the ad is gone by then.
    PostEvent(Latency() * 0.1, [this, id, error] {
        Ad* a = Find(id);
        if (a && a->events.failedToShow) a->events.failedToShow(error);
    });
}

void SimulatedAdNetwork::Open(AdId id) {
    Ad& ad = ads_[id];
    ad.state = State::Showing;
    ad.shownAt = Now();
    showing_ = id;
    // The game goes quiet under the ad and gets its own level back when it closes.
    if (!mutedGameVolume_) mutedGameVolume_ = Audio::masterVolume();
    Audio::SetMasterVolume(0.0f);
    Trace::Event("ad game sound", {{"muted", true}, {"masterVolume", 0.0}});
    TraceAd("ad shown", ad, id);
    PauseAppForAd(true);
    // Going through the queue keeps these handlers from running inside Show, before its caller has
    // control back.
    PostEvent(0.02, [this, id] {
        Ad* a = Find(id);
        if (!a) return;
        if (a->events.opened) a->events.opened();
        TraceAd("ad impression", *a, id);
        if (a->events.impression) a->events.impression();
        if (a->events.paid) a->events.paid({1200, "USD"});
    });
}

void SimulatedAdNetwork::Close(AdId id) {
    Ad* ad = Find(id);
    if (!ad) return;
    if (ad->state == State::Showing) ad->state = State::Shown;
    // Cleared before the closed event is posted, so a handler for that event can show the next ad.
    if (showing_ == id) showing_ = 0;
    RestoreGameSound();
    TraceAd("ad closed", *ad, id);
    PauseAppForAd(false);
    PostEvent(0.02, [this, id] {
        Ad* a = Find(id);
        if (a && a->events.closed) a->events.closed();
    });
}

void SimulatedAdNetwork::PauseAppForAd(bool paused) {
    if (!pauseWhileFullscreen_) return;
    // Without a running engine there is nothing to pause, and the ad carries on.
    if (Engine* engine = Engine::Current()) engine->PauseApp(paused);
}

bool SimulatedAdNetwork::ReleasedOverCloseButton() const {
    const InputState& input = InputState::Get();
    if (!input.ButtonUp(0)) return false;
    TestAdCreativeView* view = view_.Get();
    Transform* button = view ? view->transform().Find("Fullscreen/CloseButton") : nullptr;
    if (!button) return false;
    GameObject* hit = PointerDispatcher::ObjectUnder(input.pointerPosition());
    // The pointer may hit something nested in the button, such as its label, so the walk goes up
    // the parents until it meets the button or runs out.
    for (Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
        if (t == button) return true;
    return false;
}

void SimulatedAdNetwork::WhileAppPaused() {
    // PressClose checks that the close button is shown, so Escape pressed too early does nothing.
    if (showing_ == 0) return;
    // The game sees none of this: its steps do not run, and the input is forgotten on resume.
    if (InputState::Get().KeyDownThisFrame(KeyCode::Escape) || ReleasedOverCloseButton())
        PressClose();
}

void SimulatedAdNetwork::RestoreGameSound() {
    // An empty value means the sound is not muted by an ad. Resetting it below makes a second call
    // do nothing and lets the next Open save a fresh level.
    if (!mutedGameVolume_) return;
    Audio::SetMasterVolume(*mutedGameVolume_);
    Trace::Event("ad game sound",
                 {{"muted", false}, {"masterVolume", static_cast<double>(*mutedGameVolume_)}});
    mutedGameVolume_.reset();
}

void SimulatedAdNetwork::Destroy(AdId id) {
    Ad* ad = Find(id);
    if (!ad || ad->state == State::Destroyed) return;
    // Destroying the ad on screen undoes what Open did, but unlike Close it posts no closed event.
    if (showing_ == id) {
        showing_ = 0;
        RestoreGameSound();
        PauseAppForAd(false);
    }
    // The handlers are taken out first so that the after-destroy event can still call them; the ad
    // itself is left with none, which silences answers still in the queue.
    AdEvents stale = std::move(ad->events);
    ad->events = {};
    ad->state = State::Destroyed;
    ad->onReward = {};
    if (!Chance(options_.afterDestroy)) return;
    // A misbehaving SDK: an event for an ad the game has already let go of.
    PostEvent(Latency(), [stale = std::move(stale)] {
        if (stale.loaded) stale.loaded();
        if (stale.impression) stale.impression();
        if (stale.closed) stale.closed();
    });
}

void SimulatedAdNetwork::SetEvents(AdId id, AdEvents events) {
    Ad* ad = Find(id);
    if (!ad || ad->state == State::Destroyed) throw AdSdkError("SetEvents: no such ad");
    ad->events = std::move(events);
}

void SimulatedAdNetwork::ClearEvents(AdId id) {
    // Unlike SetEvents, this accepts an unknown or destroyed ad and does nothing harmful to it, so
    // teardown code may call it in any order.
    if (Ad* ad = Find(id)) ad->events = {};
}

void SimulatedAdNetwork::SetApplicationVolume(float volume) {
    appVolume_ = volume;
    Trace::Event("ad app volume", {{"volume", static_cast<double>(volume)}});
}

void SimulatedAdNetwork::SetApplicationMuted(bool muted) {
    appMuted_ = muted;
}

std::string SimulatedAdNetwork::ResponseInfo(AdId id) {
    Ad* ad = Find(id);
    if (!ad) return "no response";
    return fmt::format("simulated network, test ad {} ({}, {})", id, AdFormatName(ad->format),
                       ad->unitId);
}

void SimulatedAdNetwork::PollEvents() {
    Update();
}

// The view comes last so that it draws the state left by this pass's answers and by an ad that has
// just closed.
void SimulatedAdNetwork::Update() {
    queue_.Drain(Now());
    AdvanceFullscreen();
    RefreshView();
}

void SimulatedAdNetwork::RefreshView() {
    // The creatives are made once, on the first pass with something to draw. viewMissing_ stops a
    // failed attempt from being repeated on each pass.
    if (!view_ && !viewMissing_ && Engine::Current()) {
        Display d = display();
        if (!d.bannerVisible && !d.fullscreen) return;
        const GameObject* prefab = World::Template("TestAdCreatives");
        GameObject* made = prefab ? World::Instantiate(*prefab) : nullptr;
        TestAdCreativeView* view = made ? made->GetComponent<TestAdCreativeView>() : nullptr;
        if (!view) {
            // Content without the creatives (test fixtures): the ads work, nothing is drawn.
            viewMissing_ = true;
            if (made) World::Destroy(made);
            return;
        }
        // The same canvas serves the whole run, so a scene load must not take it away.
        World::KeepAcrossLoads(*made);
        view->network = this;
        view_ = view;
    }
    if (TestAdCreativeView* v = view_.Get()) v->Apply(display());
}

void SimulatedAdNetwork::AdvanceFullscreen() {
    if (showing_ == 0) return;
    Ad& ad = ads_[showing_];
    double up = Now() - ad.shownAt;
    // The rewarded flag makes the reward a one-time event, though this runs on each pass after the
    // five seconds are up.
    if (IsRewarded(ad.format) && !ad.rewarded && up >= kRewardSeconds) {
        ad.rewarded = true;
        TraceAd("ad reward", ad, showing_);
        if (ad.onReward) {
            // The reward reaches the game through the queue like every other answer.
            PostEvent(0.0, [cb = ad.onReward] { cb({10, "coins"}); });
        }
    }
    // Tested after the reward on purpose: with the default dwell of 5 s both fall due in the same
    // pass, and the reward is granted first. A dwell of 3 closes a rewarded ad with no reward.
    if (up >= options_.dwell) Close(showing_);
}

bool SimulatedAdNetwork::PressClose() {
    if (showing_ == 0) return false;
    if (!display().closeButtonShown) return false;
    Close(showing_);
    return true;
}

SimulatedAdNetwork::Display SimulatedAdNetwork::display() const {
    Display s;
    // The map runs in id order, so with several visible banners the one created last is shown.
    for (const auto& [id, ad] : ads_) {
        if (ad.format == AdFormat::Banner && ad.state == State::Loaded && ad.bannerVisible) {
            s.bannerVisible = true;
            s.banner = ad.placement;
        }
    }
    if (showing_ != 0) {
        const Ad& ad = ads_.at(showing_);
        s.fullscreen = ad.format;
        s.fullscreenSeconds = Now() - ad.shownAt;
        s.rewardEarned = ad.rewarded;
        // After 3.2 s a rewarded ad has 1.8 s left and no close button, while an interstitial has
        // had its button since 3 s.
        s.rewardSecondsLeft =
            IsRewarded(ad.format) ? std::max(0.0, kRewardSeconds - s.fullscreenSeconds) : 0.0;
        s.closeButtonShown =
            IsRewarded(ad.format) ? ad.rewarded : s.fullscreenSeconds >= kCloseButtonDelay;
    }
    return s;
}
