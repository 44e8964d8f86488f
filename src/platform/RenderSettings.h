#pragma once
// The player's choice of how many pixels the 3D view is drawn with. "auto": where the pixels
// are costly (a software rasteriser) the view is drawn with fewer of them and scaled up to the
// window, and with fewer still while frames run late; "full": every pixel of the window, always.
// Kept in the store under "renderScale" as "auto" or "full".
#include <string_view>

enum class RenderScaleChoice { Auto, Full };

class RenderSettings {
public:
    static constexpr std::string_view kRenderScaleKey = "renderScale";
    /// The choice in force: Auto until one is loaded, set or given on the command line.
    static RenderScaleChoice renderScale();
    /// Changes the choice and stores it; the next frame is drawn by it.
    static void SetRenderScale(RenderScaleChoice choice);
    /// Reads the stored choice, unless the command line gave one; a stored text that is neither
    /// "auto" nor "full" is logged and read as "auto".
    static void LoadFromStore();
    /// The command line's choice: in force for this run, not stored.
    static void SetForThisRun(RenderScaleChoice choice);
    /// "auto" or "full"; false for any other text.
    static bool Parse(std::string_view text, RenderScaleChoice& choice);
    static std::string_view Name(RenderScaleChoice choice);
};
