#include "platform/Device.h"

#include "engine/core/Engine.h"
#include "platform/Log.h"
#include "platform/StaticReset.h"
#include "platform/Trace.h"

namespace {
// The desktop program's exit code for a run that failed once it had started.
constexpr int kRunFailed = 1;

std::string& Model() {
    static std::string model;
    // A static initialiser runs once, so the reset hook is registered at the first call only,
    // however often the model is read.
    static const bool registered = [] {
        StaticReset::Register([] { Model().clear(); });
        return true;
    }();
    (void)registered;
    return model;
}
}  // namespace

const std::string& Device::model() {
    return Model();
}

void Device::SetModel(std::string model) {
    Model() = std::move(model);
}

bool Device::MoveTaskToBack() {
    // A desktop build has no host activity: the caller falls back to quitting.
    Trace::Event("move task to back", {{"done", false}});
    return false;
}

void Device::QuitAsFailed() {
    Trace::Event("application quit", {{"failed", true}});
    if (Engine* engine = Engine::Current()) engine->RequestQuit(kRunFailed);
}

void Device::Quit() {
    Trace::Event("application quit");
    if (Engine* engine = Engine::Current()) {
        engine->RequestQuit();
    } else {
        Log::Error("Device::Quit: no engine is running");
    }
}
