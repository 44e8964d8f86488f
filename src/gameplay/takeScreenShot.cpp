#include "gameplay/takeScreenShot.h"

#include <filesystem>

#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/KeyValueStore.h"
#include "platform/Log.h"
#include "platform/Screen.h"
#include "platform/ScreenCapture.h"
#include "platform/World.h"

namespace {
constexpr const char* kNumberKey = "number";
}

void takeScreenShot::OnCreate() {
    World::KeepAcrossLoads(gameObject());
}

void takeScreenShot::OnFrame() {
    if (Input::GetKeyDown(KeyCode::G)) Take();
}

std::string takeScreenShot::Take() {
    // The window keeps the size the player gave it: the picture is of what is on screen.
    resolution = std::to_string(Screen::width()) + "X" + std::to_string(Screen::height());
    int n = Store::GetInt(kNumberKey, 0);
    std::string name;
    // The stored count may be behind the files on disk (a fresh store, a copied folder); a
    // picture never replaces one already there.
    for (;; ++n) {
        name = "ScreenShot-" + resolution + "-" + std::to_string(n) + ".png";
        std::error_code ec;
        if (!std::filesystem::exists(name, ec)) break;
    }
    if (!ScreenCapture::Request(name)) {
        Log::Error("takeScreenShot: nothing can take a picture of the screen here");
        return "";
    }
    Store::SetInt(kNumberKey, n + 1);
    Log::Info("Screenshot {} requested", name);
    return name;
}

void takeScreenShot::Describe(TypeBuilder<takeScreenShot>& t) {
    t.field("resolution", &takeScreenShot::resolution);
}
