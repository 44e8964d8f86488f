// tincan_assetgen OUTPUT_DIR: writes every effect and music loop to OUTPUT_DIR/sounds/<name>.ogg,
// every picture to OUTPUT_DIR/textures/<name>.png and the desktop icon in the icon theme's layout,
// OUTPUT_DIR/icons/hicolor/<N>x<N>/apps/tincan.png. The output depends on nothing but this
// program.
#include <cstdio>
#include <filesystem>
#include <future>
#include <string>
#include <system_error>

#include "AppIcon.h"
#include "Music.h"
#include "OggWriter.h"
#include "Pictures.h"
#include "SoundEffects.h"

namespace fs = std::filesystem;

namespace {

bool MakeDir(const fs::path& dir) {
    std::error_code ec;
    fs::create_directories(dir, ec);
    if (ec || !fs::is_directory(dir)) {
        std::fprintf(stderr, "tincan_assetgen: error: cannot create directory %s: %s\n",
                     dir.string().c_str(), ec ? ec.message().c_str() : "not a directory");
        return false;
    }
    return true;
}

// Quality on Vorbis' VBR scale. Music at 0.05 averages 64 kbps, half the bytes of 0.4 (0.55 MB
// less to install): through the loopback its spectrum stays within 1.2 dB of the original up to
// 16 kHz, and above that, where the loops sit 35 dB or more below their loudest band, it loses
// 11-19 dB, where 0.0 cuts it off (bench_music_quality compares the qualities, also against a
// masking model). Effects are short and start on sharp attacks; at 0.7 they come back about
// 35 dB above their coding noise (28 dB at 0.5) for an eighth more bytes, and all of them
// together still weigh less than one music loop.
constexpr float kEffectQuality = 0.7f;
constexpr float kMusicQuality = 0.05f;

bool WriteOgg(const fs::path& dir, const std::vector<NamedSound>& sounds, float quality) {
    for (const NamedSound& s : sounds) {
        std::string error;
        if (!OggWriter::Write((dir / (s.name + ".ogg")).string(), s.sound, quality, error)) {
            std::fprintf(stderr, "tincan_assetgen: error: %s\n", error.c_str());
            return false;
        }
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::string(argv[1]).empty()) {
        std::fprintf(stderr, "usage: tincan_assetgen OUTPUT_DIR\n");
        return 2;
    }
    const fs::path root(argv[1]);
    const fs::path soundDir = root / "sounds", textureDir = root / "textures";
    if (!MakeDir(soundDir) || !MakeDir(textureDir)) return 1;

    // The three families share nothing, so they are made side by side; each is deterministic
    // on its own, so the files do not depend on the scheduling.
    auto effects = std::async(std::launch::async, SoundEffects::All);
    auto music = std::async(std::launch::async, Music::All);
    auto pictures = std::async(std::launch::async, Pictures::All);

    const auto fx = effects.get();
    const auto loops = music.get();
    const auto pics = pictures.get();
    if (!WriteOgg(soundDir, fx, kEffectQuality) || !WriteOgg(soundDir, loops, kMusicQuality))
        return 1;
    for (const NamedPicture& p : pics) {
        std::string error;
        if (!p.canvas.WritePng((textureDir / (p.name + ".png")).string(), error)) {
            std::fprintf(stderr, "tincan_assetgen: error: %s\n", error.c_str());
            return 1;
        }
    }
    for (int size : AppIcon::Sizes()) {
        const std::string edge = std::to_string(size);
        const fs::path dir = root / "icons" / "hicolor" / (edge + "x" + edge) / "apps";
        std::string error;
        if (!MakeDir(dir) || !AppIcon::Draw(size).WritePng((dir / "tincan.png").string(), error)) {
            if (!error.empty()) std::fprintf(stderr, "tincan_assetgen: error: %s\n", error.c_str());
            return 1;
        }
    }
    std::printf("tincan_assetgen: wrote %zu sounds, %zu pictures and %zu icon sizes to %s\n",
                fx.size() + loops.size(), pics.size(), AppIcon::Sizes().size(),
                root.string().c_str());
    return 0;
}
