#pragma once
// A headless engine with an offscreen window and the GL renderer, for tests that look at the
// pixels of a frame. Textures come from a temporary folder of the test's own.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/Engine.h"
#include "engine/gl/GlRenderer.h"
#include "engine/sdl/SdlWindow.h"

struct OffscreenRig {
    std::filesystem::path dir;
    std::unique_ptr<Engine> engine;
    std::unique_ptr<SdlWindow> window;
    std::unique_ptr<GlRenderer> renderer;
    bool windowDepth = true;  // the window has a depth buffer to draw into

    /// Opens a width x height offscreen window; false when no GL context can be made.
    bool Open(int width, int height, const std::string& tag, bool openGlEs = false) {
        setenv("SDL_VIDEODRIVER", "offscreen", 0);
        dir = std::filesystem::temp_directory_path() / (tag + "_" + std::to_string(::getpid()));
        std::filesystem::create_directories(dir / "textures");
        EngineConfig cfg;
        cfg.headless = true;
        cfg.inMemoryStore = true;
        cfg.generatedDir = dir.string();
        engine = std::make_unique<Engine>(cfg);
        WindowConfig wc;
        wc.width = width;
        wc.height = height;
        wc.offscreen = true;
        wc.openGlEs = openGlEs;
        wc.depthBuffer = windowDepth;
        window = std::make_unique<SdlWindow>(*engine, wc);
        if (!window->Open()) return false;
        renderer = std::make_unique<GlRenderer>();
        return true;
    }
    /// Adds the window and the renderer to the frame.
    void Start() {
        engine->AddSubsystem(window.get());
        engine->AddSubsystem(renderer.get());
    }
    void Close() {
        renderer.reset();  // before the context goes
        window.reset();
        engine.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};
