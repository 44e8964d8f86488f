/*
 * Drives SimulatedAdNetwork through loading, showing, closing and destroying ads against a clock
 * the test holds, so latency and dwell pass without real waiting. Cases built on SimRig use
 * stepped options: an answer sits in the network's queue until ReleaseAll frees it, and the next
 * Update runs its callback on the test's thread. One case leaves stepping off to cover the worker
 * thread. Full-screen ads also change the global master volume, so a case that sets it must put it
 * back for the others.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/ads_sim/SimulatedAdNetwork.h"
#include "platform/Audio.h"
#include "support/TraceCapture.h"

namespace {
// A network whose clock the test moves.
struct SimRig {
    // The clock lambda keeps `this`, so a rig must stay where it was built; a copy's network would
    // go on reading the first rig's time. `now` is declared before `net` so that it has a value
    // before the network is constructed.
    explicit SimRig(AdSimOptions o) : net(o, [this] { return now; }) {}
    double now = 0;
    SimulatedAdNetwork net;

    // Loads a full-screen ad and delivers the answer; returns the ad or 0.
    AdId LoadNow(AdFormat format = AdFormat::Interstitial, AdRequest request = {}) {
        AdId got = 0;
        // The callback writes to a local by reference, so the answer has to arrive within the
        // Settle below, not after this returns. A failed load gives 0.
        net.Load(format, "unit-x", request, [&](AdId ad, const AdError*) { got = ad; });
        Settle();
        return got;
    }
    void Settle() {
        // Release has to come first: Update alone leaves held answers where they are.
        net.queue().ReleaseAll();
        net.Update();
    }
    void Advance(double seconds) {
        // The network sees one jump, not a gradual passage: Advance(2.5) is a single Update at the
        // later time.
        now += seconds;
        Settle();
    }
};

AdSimOptions Stepped(std::string_view text = "") {
    AdSimOptions o;
    // Set ahead of Parse, so this relies on Parse keeping fields the text doesn't name.
    o.stepped = true;
    std::string error;
    // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that returns a
    // value.
    EXPECT_TRUE(AdSimOptions::Parse(text, o, error)) << error;
    return o;
}
}  // namespace

TEST(AdSimOptions, ParsesEntriesAndRefusesBadOnesWithoutChangingAnything) {
    AdSimOptions o;
    std::string error;
    // The blank after the first comma is deliberate: entries may have space before the key.
    ASSERT_TRUE(AdSimOptions::Parse("fill=0.7, latency=0.4,fail-show=0.1,seed=3", o, error));
    EXPECT_DOUBLE_EQ(o.fill, 0.7);
    EXPECT_DOUBLE_EQ(o.latency, 0.4);
    EXPECT_DOUBLE_EQ(o.failShow, 0.1);
    EXPECT_EQ(o.seed, 3u);
    EXPECT_FALSE(o.off);
    ASSERT_TRUE(AdSimOptions::Parse("off", o, error));
    EXPECT_TRUE(o.off);

    struct Bad {
        const char* text;
        const char* mentions;
    };
    for (const Bad& bad :
         {Bad{"fill=1.5", "fill"}, Bad{"fill=abc", "fill"}, Bad{"latency=-1", "latency"},
          Bad{"colour=red", "colour"}, Bad{"late", "late"}, Bad{"seed=1x", "seed"},
          Bad{"fill=0.5,", "empty entry"}, Bad{",fill=0.5", "empty entry"},
          Bad{"fill=0.5,,late=0.1", "empty entry"},
          Bad{"fill=0.5,fill=0.2", "'fill' is given twice"},
          Bad{"off, off", "'off' is given twice"}}) {
        AdSimOptions before;
        AdSimOptions p = before;
        error.clear();
        EXPECT_FALSE(AdSimOptions::Parse(bad.text, p, error)) << bad.text;
        EXPECT_NE(error.find(bad.mentions), std::string::npos) << error;
        // Parsing is all or nothing. In "fill=0.5," the first entry is good by itself, yet `fill`
        // must keep its default because a later entry is refused.
        EXPECT_DOUBLE_EQ(p.fill, before.fill);
        EXPECT_DOUBLE_EQ(p.latency, before.latency);
    }
}

TEST(SimulatedAdNetwork, AnswersOnlyWhenReleasedAndDueNeverInsideTheCall) {
    SimRig rig(Stepped("latency=1"));
    int calls = 0;
    AdId got = 0;
    rig.net.Load(AdFormat::Interstitial, "unit-x", {}, [&](AdId ad, const AdError* e) {
        ++calls;
        got = e ? 0 : ad;
    });
    EXPECT_EQ(calls, 0);
    rig.net.Update();
    EXPECT_EQ(calls, 0) << "held until the test releases it";
    // The clock is still 0 although latency is 1: in stepped mode the release lets the answer
    // through, not elapsed time.
    rig.net.queue().ReleaseAll();
    rig.net.Update();
    EXPECT_EQ(calls, 1);
    EXPECT_NE(got, 0u);
    EXPECT_TRUE(rig.net.CanShow(got));
    ASSERT_EQ(rig.net.requests().size(), 1u);
    EXPECT_EQ(rig.net.requests()[0].unitId, "unit-x");
}

TEST(SimulatedAdNetwork, WorkerThreadAnswersRunOnTheMainThreadAtTheirDueTime) {
    double now = 0;
    AdSimOptions o;
    o.latency = 2.0;
    SimulatedAdNetwork net(o, [&] { return now; });
    std::thread::id ranOn;
    bool done = false;
    net.Load(AdFormat::Interstitial, "u", {}, [&](AdId, const AdError*) {
        ranOn = std::this_thread::get_id();
        done = true;
    });
    // Give the worker time to carry the answer over; before its due time nothing runs.
    for (int i = 0; i < 200 && net.queue().delivered() == 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    net.Update();
    EXPECT_FALSE(done) << "latency is at least half of 2 s";
    now = 3.1;
    net.Update();
    EXPECT_TRUE(done);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(SimulatedAdNetwork, FillAndFailureChancesDecideTheAnswer) {
    struct Case {
        const char* options;
        bool filled;
        int code;
    };
    // A filled load never assigns `error`, so the first case also relies on a new AdError having
    // code 0. "off" answers like "fill=0", with code 3, while a forced load failure gives 2.
    for (const Case& c : {Case{"", true, 0}, Case{"fill=0", false, 3}, Case{"off", false, 3},
                          Case{"fail-load=1", false, 2}}) {
        SimRig rig(Stepped(c.options));
        AdError error;
        AdId got = 0;
        rig.net.Load(AdFormat::Rewarded, "u", {}, [&](AdId ad, const AdError* e) {
            got = ad;
            if (e) error = *e;
        });
        rig.Settle();
        EXPECT_EQ(got != 0, c.filled) << c.options;
        EXPECT_EQ(error.code, c.code) << c.options;
    }
}

TEST(SimulatedAdNetwork, FullScreenAdMutesTheGameAndClosesAfterTheDwell) {
    TraceCapture trace;
    // A level other than the usual 1.0 shows that closing restores the earlier volume and not a
    // fixed one.
    Audio::SetMasterVolume(0.8f);
    SimRig rig(Stepped("dwell=5"));
    AdId ad = rig.LoadNow();
    std::vector<std::string> events;
    AdEvents ev;
    ev.opened = [&] { events.push_back("opened"); };
    ev.closed = [&] { events.push_back("closed"); };
    ev.impression = [&] { events.push_back("impression"); };
    rig.net.SetEvents(ad, ev);
    rig.net.Show(ad, {});
    EXPECT_FLOAT_EQ(Audio::masterVolume(), 0.0f);
    EXPECT_FALSE(rig.net.CanShow(ad)) << "a shown ad is spent";
    rig.Advance(1);
    EXPECT_FALSE(rig.net.display().closeButtonShown);
    EXPECT_FALSE(rig.net.PressClose());
    // The clock reads 3.5 s here, with the close button out but the 5 s dwell not over; the next
    // step takes it to 5.5 s and the ad closes by itself.
    rig.Advance(2.5);
    EXPECT_TRUE(rig.net.display().closeButtonShown);
    rig.Advance(2);
    // Anything Update queued after Advance's own release would still be held, so release once more
    // before checking.
    rig.Settle();
    EXPECT_FALSE(rig.net.display().fullscreen.has_value());
    EXPECT_FLOAT_EQ(Audio::masterVolume(), 0.8f);
    EXPECT_EQ(events, (std::vector<std::string>{"opened", "impression", "closed"}));
    EXPECT_EQ(static_cast<int>(trace.OfType("ad shown").size()), 1);
    EXPECT_EQ(static_cast<int>(trace.OfType("ad closed").size()), 1);
    // The volume outlives the rig, and the show-failure case expects to find it at 1.0.
    Audio::SetMasterVolume(1.0f);
}

TEST(SimulatedAdNetwork, RewardComesBeforeTheCloseOnlyWhenWatchedLongEnough) {
    // One dwell on each side of kRewardSeconds: 6 s earns the reward, 2 s closes too soon.
    for (double dwell : {6.0, 2.0}) {
        SimRig rig(Stepped("dwell=" + std::to_string(dwell)));
        AdId ad = rig.LoadNow(AdFormat::Rewarded);
        std::vector<std::string> events;
        AdEvents ev;
        ev.closed = [&] { events.push_back("closed"); };
        rig.net.SetEvents(ad, ev);
        // The reward comes through Show's callback and the close through AdEvents; both append to
        // one list so that their order can be compared.
        rig.net.Show(ad, [&](const AdReward& r) {
            EXPECT_GT(r.amount, 0);
            events.push_back("reward");
        });
        // Eight steps of 1 s outlast both dwells, and the small steps let the reward fall due in
        // an earlier Update than the close.
        for (int i = 0; i < 8; ++i) rig.Advance(1);
        if (dwell > SimulatedAdNetwork::kRewardSeconds)
            EXPECT_EQ(events, (std::vector<std::string>{"reward", "closed"}));
        else
            EXPECT_EQ(events, (std::vector<std::string>{"closed"}));
    }
}

TEST(SimulatedAdNetwork, ShowFailuresAreReportedAsEventsAndSpendTheAd) {
    SimRig rig(Stepped("fail-show=1"));
    AdId ad = rig.LoadNow();
    std::string failure;
    AdEvents ev;
    ev.failedToShow = [&](const AdError& e) { failure = e.message; };
    rig.net.SetEvents(ad, ev);
    rig.net.Show(ad, {});
    rig.Settle();
    EXPECT_FALSE(failure.empty());
    EXPECT_FALSE(rig.net.display().fullscreen.has_value());
    EXPECT_FALSE(rig.net.CanShow(ad));
    EXPECT_FLOAT_EQ(Audio::masterVolume(), 1.0f) << "nothing was muted";
    rig.net.Destroy(ad);
    // A failed show is reported as an event while the ad exists; after Destroy the id is unknown,
    // and showing it throws.
    EXPECT_THROW(rig.net.Show(ad, {}), AdSdkError);
}

TEST(SimulatedAdNetwork, ChaosDoublesEventsAndSendsThemAfterDestroy) {
    SimRig rig(Stepped("doubled=1,after-destroy=1"));
    int completions = 0;
    rig.net.Load(AdFormat::Interstitial, "u", {}, [&](AdId, const AdError*) { ++completions; });
    rig.Settle();
    EXPECT_EQ(completions, 2);

    AdId banner = rig.net.CreateBanner("b", {});
    int bannerLoads = 0;
    AdEvents ev;
    ev.loaded = [&] { ++bannerLoads; };
    rig.net.SetEvents(banner, ev);
    rig.net.LoadBanner(banner, {});
    rig.Settle();
    EXPECT_EQ(bannerLoads, 2);
    EXPECT_TRUE(rig.net.display().bannerVisible);
    // The banner leaves the display at once, before any Settle; only its late event waits for the
    // next release.
    rig.net.Destroy(banner);
    EXPECT_FALSE(rig.net.display().bannerVisible);
    rig.Settle();
    // At least 3 and not exactly 3, which leaves room for the late event to be doubled as well.
    EXPECT_GE(bannerLoads, 3) << "the destroyed banner still reported a load";
}
