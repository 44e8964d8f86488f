#pragma once
// Screen capture to a PNG file, for developer tools. The renderer that can take pictures
// installs itself as the handler; without one (headless) a request is refused.
#include <functional>
#include <string>

class ScreenCapture {
public:
    using Handler = std::function<void(const std::string& pngPath)>;
    /// Writes the next drawn frame to pngPath; false when nothing can take pictures.
    static bool Request(const std::string& pngPath) {
        if (!handler()) return false;
        handler()(pngPath);
        return true;
    }
    static void SetHandler(Handler h) { handler() = std::move(h); }

private:
    static Handler& handler() {
        static Handler h;
        return h;
    }
};
