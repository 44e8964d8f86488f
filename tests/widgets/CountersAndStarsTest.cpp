/*
 * Steps a counting text and an end star through frames and checks what they show, play and send.
 * MakeCounter builds the object a counter needs; the tests then start a count, run frames and read
 * back the text, the names kept by MessageRecorder and the "sound started" events. A TraceCapture
 * has to exist before the count starts, or the first ticks would escape it.
 */
#include <algorithm>

#include "WidgetFixture.h"
#include "platform/AudioSource.h"
#include "platform/SpriteRenderer.h"
#include "platform/TextMesh.h"
#include "widgets/CountingText.h"
#include "widgets/EndStarScript.h"

class CountersAndStarsTest : public WidgetFixture {
protected:
    // The text and the tick source go on before CountingText, and one frame runs so that the
    // caller gets a counter that already shows "0".
    CountingText& MakeCounter() {
        GameObject& o = World::CreateObject("score");
        o.AddComponent<TextMesh>();
        auto* tick = o.AddComponent<AudioSource>();
        tick->playOnStart = false;
        tick->clip = AudioClip::FromSamples("tick", std::vector<std::int16_t>(441, 1000), 1, 44100);
        auto* counter = o.AddComponent<CountingText>();
        Frames(1);
        return *counter;
    }
    std::string Text(CountingText& c) { return c.GetComponent<TextMesh>()->text; }
};

TEST_F(CountersAndStarsTest, CountingUpTicksAndTellsEveryListener) {
    CountingText& c = MakeCounter();
    EXPECT_EQ(Text(c), "0");
    GameObject& other = World::CreateObject("second");
    auto* second = other.AddComponent<MessageRecorder>();
    // Two receivers show that completion reaches both; each notes the name of the counter it was
    // handed, here "score".
    c.AddListener(&recorder->gameObject());
    c.AddListener(&other);
    c.endCountingAudioClip =
        AudioClip::FromSamples("ding", std::vector<std::int16_t>(441, 1000), 1, 44100);
    TraceCapture trace;
    c.StartCounting(0, 120, 2.5f, " pts");
    Frames(60);
    EXPECT_GT(c.currentValue, 0);
    EXPECT_LT(c.currentValue, 120);
    EXPECT_TRUE(recorder->completedBy.empty());
    Frames(100);
    EXPECT_EQ(Text(c), "120 pts");
    EXPECT_EQ(recorder->completedBy, std::vector<std::string>{"score"});
    EXPECT_EQ(second->completedBy, std::vector<std::string>{"score"});
    EXPECT_GT(Started(trace, "tick"), 10u);
    EXPECT_EQ(Started(trace, "ding"), 1u);
}

TEST_F(CountersAndStarsTest, CountingZeroToZeroStillTellsItsListeners) {
    CountingText& c = MakeCounter();
    c.AddListener(&recorder->gameObject());
    // At 60 frames a second 0.01 s is less than one frame, and there is nothing to count, yet the
    // suffix must appear and the message must be sent once.
    c.StartCounting(0, 0, 0.01f, "%");
    Frames(3);
    EXPECT_EQ(Text(c), "0%");
    EXPECT_EQ(recorder->completedBy, std::vector<std::string>{"score"});
}

TEST_F(CountersAndStarsTest, ACounterWithoutListenersCountsSilently) {
    CountingText& c = MakeCounter();
    TraceCapture trace;
    c.StartCounting(5, 10, 0.1f, "");
    Frames(10);
    EXPECT_EQ(Text(c), "10");
    EXPECT_EQ(Started(trace, "tick"), 0u);  // the tick source is taken with the first listener
}

TEST_F(CountersAndStarsTest, AStarPopsToTwoAndAHalfAndSettles) {
    GameObject& o = World::CreateObject("star");
    o.transform().SetLocalScale(Vector3(2, 2, 1));
    auto* renderer = o.AddComponent<SpriteRenderer>();
    auto* star = o.AddComponent<EndStarScript>();
    Frames(1);
    star->Hide();
    EXPECT_FALSE(renderer->enabled());
    star->StartGlowing();
    EXPECT_TRUE(renderer->enabled());
    EXPECT_EQ(o.transform().localScale(), Vector3(0));
    float peak = 0;
    // At 60 frames a second 0.5 s is 30 frames, so 33 leave a margin. The peak is 2.5 times the
    // original scale of 2, hence 5.
    for (int i = 0; i < 33; ++i) {  // 0.2 s out, 0.3 s back
        Frames(1);
        Vector3 scale = o.transform().localScale();
        peak = std::max(peak, scale.x);
        EXPECT_EQ(scale.x, scale.y);
        EXPECT_EQ(scale.z, 0.0f);
    }
    EXPECT_NEAR(peak, 5.0f, 1e-3f);
    EXPECT_NEAR(o.transform().localScale().x, 2.0f, 1e-3f);
}
