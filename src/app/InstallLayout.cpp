#include "app/InstallLayout.h"

#include <SDL.h>

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

AssetDirs DefaultAssetDirs() {
    // SDL asks the system for the binary's own folder, so a symlink or a relative launch still
    // finds the right tree.
    if (char* base = SDL_GetBasePath()) {
        fs::path data = (fs::path(base) / ".." / TINCAN_INSTALL_DATA_DIR).lexically_normal();
        SDL_free(base);
        std::error_code ec;
        if (fs::is_directory(data / "content" / "scenes", ec))
            return {(data / "content").string(), (data / "generated").string()};
    }
    return {TINCAN_CONTENT_DIR, TINCAN_GENERATED_DIR};
}
