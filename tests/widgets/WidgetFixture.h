/*
 * Gives widget tests a running engine and two ways to observe them: MessageRecorder for what they
 * send and Started for what they play. SetUp registers the types, starts the engine and then
 * creates the sound manager and the recorder, in that order, because objects need both a world and
 * known component types. Both pointers refer to components in the world, which the fixture does
 * not own.
 */
#pragma once
// A headless engine with the kinds the widgets use, a sound manager whose click is "click", and
// a receiver that records the messages the widgets send.
#include <string>
#include <vector>

#include "audio/AudioGameTypes.h"
#include "audio/SoundFxManager.h"
#include "engine/bullet/PhysicsTypes.h"
#include "engine/gl/RenderExtrasTypes.h"
#include "engine/openal/AudioTypes.h"
#include "engine/scene/SceneTypes.h"
#include "platform/AudioClip.h"
#include "platform/Registration.h"
#include "support/EngineTest.h"
#include "support/TraceCapture.h"
#include "widgets/WidgetTypes.h"

struct MessageRecorder : Component {
    std::vector<float> sliderValues;
    std::vector<std::string> completedBy;
    void OnSliderValueChanged(float v) { sliderValues.push_back(v); }
    void OnCountingCompleted(GameObject* counter) {
        // A missing sender is recorded as "none", so the call still leaves an entry.
        completedBy.push_back(counter ? counter->name() : "none");
    }
    // Messages are sent by name, so a handler not listed here would not be found.
    static void Describe(TypeBuilder<MessageRecorder>& t) {
        t.call("OnSliderValueChanged", &MessageRecorder::OnSliderValueChanged)
            .call("OnCountingCompleted", &MessageRecorder::OnCountingCompleted);
    }
};

class WidgetFixture : public EngineTest {
protected:
    void SetUp() override {
        RegisterSceneTypes();
        RegisterPhysicsTypes();
        RegisterRenderExtrasTypes();
        RegisterAudioTypes();
        RegisterAudioGameTypes();
        RegisterWidgetTypes();
        // SetUp runs once per test in the same process, so the type may already be registered.
        if (!TypeRegistry::Of<MessageRecorder>())
            TypeRegistry::Register<MessageRecorder, Component>("MessageRecorder");
        EngineTest::SetUp();
        sound = World::CreateObject("SoundFxManager").AddComponent<SoundFxManager>();
        sound->buttonClickSound =
            AudioClip::FromSamples("click", std::vector<std::int16_t>(441, 1000), 1, 44100);
        recorder = World::CreateObject("recorder").AddComponent<MessageRecorder>();
    }
    /// "sound started" events of one clip.
    std::size_t Started(const TraceCapture& trace, const std::string& clip) const {
        std::size_t n = 0;
        // Counts starts, not sounds still playing, so a clip that is restarted counts again.
        for (const auto& e : trace.OfType("sound started")) n += e.Get("clip") == clip ? 1 : 0;
        return n;
    }

    SoundFxManager* sound = nullptr;
    MessageRecorder* recorder = nullptr;
};
