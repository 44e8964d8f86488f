/*
 * Holds the render scale choice in one static state and ties it to the key-value store.
 * SetRenderScale changes and saves it, LoadFromStore brings the saved text back, and SetForThisRun
 * overrides it without saving. Name and Parse are the two directions of the stored text, so they
 * must agree on its words.
 */
#include "platform/RenderSettings.h"

#include <string>

#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/StaticReset.h"

namespace {
struct RenderSettingsState {
    RenderScaleChoice renderScale = RenderScaleChoice::Auto;
    bool givenForThisRun = false;
};

RenderSettingsState& State() {
    static RenderSettingsState& state = []() -> RenderSettingsState& {
        static RenderSettingsState s;
        // A static reset restores the defaults, so LoadFromStore reads the store again even after
        // a SetForThisRun choice.
        StaticReset::Register([] { s = RenderSettingsState{}; });
        return s;
    }();
    return state;
}
}  // namespace

RenderScaleChoice RenderSettings::renderScale() {
    return State().renderScale;
}

void RenderSettings::SetRenderScale(RenderScaleChoice choice) {
    State().renderScale = choice;
    Store::SetString(kRenderScaleKey, Name(choice));
}

void RenderSettings::LoadFromStore() {
    RenderSettingsState& s = State();
    if (s.givenForThisRun || !Store::HasKey(kRenderScaleKey)) return;
    const std::string stored = Store::GetString(kRenderScaleKey, "auto");
    RenderScaleChoice choice = RenderScaleChoice::Auto;
    // Parse leaves choice alone on unknown text, so it stays Auto, and that replaces the current
    // value below.
    if (!Parse(stored, choice))
        Log::Warning("Stored render scale \"{}\" is neither auto nor full; drawing by auto",
                     stored);
    s.renderScale = choice;
}

void RenderSettings::SetForThisRun(RenderScaleChoice choice) {
    State().renderScale = choice;
    State().givenForThisRun = true;
}

bool RenderSettings::Parse(std::string_view text, RenderScaleChoice& choice) {
    if (text == "auto") {
        choice = RenderScaleChoice::Auto;
        return true;
    }
    if (text == "full") {
        choice = RenderScaleChoice::Full;
        return true;
    }
    return false;
}

std::string_view RenderSettings::Name(RenderScaleChoice choice) {
    return choice == RenderScaleChoice::Full ? "full" : "auto";
}
