#pragma once
// A simulated ad network behind platform/AdSdk.h, for the desktop and for tests. It answers
// after a random latency through AdEventQueue, fills or fails as AdSimOptions say, and puts up
// test creatives: a banner strip and one full-screen ad at a time, which the simulated player
// looks at for `dwell` seconds (or closes with a click once its close button shows). While a
// full-screen ad is up the game's sound is muted; it comes back at the level it had.
//
// When the game asks for it (SetAppPauseWhileFullscreen(true), as it does), a full-screen ad
// pauses the app while it is up, as a phone's SDK does: the game loses the focus and goes to the
// background when the ad opens and comes back when it closes, and in between nothing of the game
// runs. The ad's own close button and, on the desktop, the back key (Escape) once that button
// shows, are then the only input anyone sees.
//
// As an engine subsystem it drains the queue in the frame's first step. Every request is kept
// with its extras, and the trace gets "ad request", "ad loaded", "ad failed", "ad shown",
// "ad closed", "ad impression" and "ad reward" lines with the format and the unit id.
#include <atomic>
#include <functional>
#include <map>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "engine/ads_sim/AdEventQueue.h"
#include "engine/ads_sim/AdSimOptions.h"
#include "engine/core/EngineSubsystem.h"
#include "platform/AdSdk.h"
#include "platform/ObjectRef.h"

class TestAdCreativeView;

class SimulatedAdNetwork : public AdNetwork, public EngineSubsystem {
public:
    /// clock: real seconds since start-up (the engine's real clock unless a test passes one).
    explicit SimulatedAdNetwork(AdSimOptions options, std::function<double()> clock = {});
    ~SimulatedAdNetwork() override;

    // AdNetwork
    void Initialize(std::function<void()> done) override;
    void SetAppPauseWhileFullscreen(bool pause) override;
    void SetRequestConfiguration(const std::vector<std::string>& testDeviceIds) override;
    AdId CreateBanner(const std::string& unitId, const BannerPlacement& placement) override;
    void LoadBanner(AdId banner, const AdRequest& request) override;
    void ShowBanner(AdId banner) override;
    void HideBanner(AdId banner) override;
    void Load(AdFormat format, const std::string& unitId, const AdRequest& request,
              AdLoadCallback done) override;
    bool CanShow(AdId ad) override;
    void Show(AdId ad, AdRewardCallback onReward) override;
    void Destroy(AdId ad) override;
    void SetEvents(AdId ad, AdEvents events) override;
    void ClearEvents(AdId ad) override;
    void SetApplicationVolume(float volume) override;
    void SetApplicationMuted(bool muted) override;
    std::string ResponseInfo(AdId ad) override;

    // EngineSubsystem: events are delivered, and a full-screen ad's time runs, in step 1.
    void PollEvents() override;
    /// The paused app's frame: the close button and the back key close the ad.
    void WhileAppPaused() override;

    /// Delivers due events and advances the full-screen ad now (tests call it between frames).
    void Update();
    /// Closes the full-screen ad on screen, as its close button does (false when none is up or
    /// its button is not shown yet).
    bool PressClose();

    struct RecordedRequest {
        AdFormat format;
        std::string unitId;
        AdRequest request;
    };
    const std::vector<RecordedRequest>& requests() const { return requests_; }
    AdEventQueue& queue() { return queue_; }
    const AdSimOptions& options() const { return options_; }
    bool initialized() const { return initialized_; }
    const std::vector<std::string>& testDevices() const { return testDevices_; }
    float applicationVolume() const { return appVolume_; }
    bool applicationMuted() const { return appMuted_; }

    /// What a player sees of the ads now, for the creatives' drawer and for tests.
    struct Display {
        bool bannerVisible = false;
        BannerPlacement banner;
        std::optional<AdFormat> fullscreen;
        double fullscreenSeconds = 0;  // how long it has been up
        bool closeButtonShown = false;
        double rewardSecondsLeft = 0;  // rewarded formats
        bool rewardEarned = false;
    };
    Display display() const;

    /// A full-screen ad shows its close button after this long (rewarded: once rewarded).
    static constexpr double kCloseButtonDelay = 3.0;
    /// A rewarded ad earns its reward after this long.
    static constexpr double kRewardSeconds = 5.0;

private:
    enum class State { Created, Loading, Loaded, Showing, Shown, Failed, Destroyed };
    struct Ad {
        AdFormat format = AdFormat::Banner;
        std::string unitId;
        State state = State::Created;
        AdEvents events;
        BannerPlacement placement;
        bool bannerVisible = true;
        double shownAt = 0;
        bool rewarded = false;
        AdRewardCallback onReward;
    };

    double Now() const;
    bool Chance(double p);
    double Latency();
    /// Posts an event after latency, maybe late, maybe twice.
    void PostEvent(double delay, std::function<void()> work);
    Ad* Find(AdId id);
    void TraceAd(const char* type, const Ad& ad, AdId id, const std::string& extra = {});
    void Record(AdFormat format, const std::string& unitId, const AdRequest& request);
    /// The outcome of a request: nullopt for an ad, or the error.
    std::optional<AdError> Outcome();
    void Open(AdId id);
    void Close(AdId id);
    void FailToShow(AdId id, const AdError& error);
    /// Gives the game its sound level back after a full-screen ad.
    void RestoreGameSound();
    /// Pauses or resumes the app for a full-screen ad, when the game asked for that.
    void PauseAppForAd(bool paused);
    /// Whether the primary pointer was released over the full-screen ad's close button.
    bool ReleasedOverCloseButton() const;

    AdSimOptions options_;
    std::function<double()> clock_;
    AdEventQueue queue_;
    std::mt19937_64 rng_;
    std::map<AdId, Ad> ads_;
    // Shared by every network of the process, so an id is never reused in it.
    static inline std::atomic<AdId> nextId_{1};
    AdId showing_ = 0;
    bool initialized_ = false;
    bool pauseWhileFullscreen_ = false;
    std::vector<std::string> testDevices_;
    std::vector<RecordedRequest> requests_;
    float appVolume_ = 1.0f;
    bool appMuted_ = false;
    std::optional<float> mutedGameVolume_;
    ComponentRef<TestAdCreativeView> view_;
    bool viewMissing_ = false;
    /// Puts the creatives' canvas up on first need and shows what display() says.
    void RefreshView();
    /// Earns the reward and closes the full-screen ad when their time has come.
    void AdvanceFullscreen();
};
