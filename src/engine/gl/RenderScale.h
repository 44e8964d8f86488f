#pragma once
// How many pixels the cameras draw with. A software rasteriser pays for every pixel it shades,
// so there the cameras draw into a picture of at most a budget of pixels, which the renderer
// scales up to the window (the canvas is drawn at the window's own size, so it stays sharp); a
// GPU draws the whole window. When frames run over their period for a while, the scale steps
// down; when they run well under it for a while, it steps back up, never above where it started
// and never below a floor that keeps cans and text readable. Only the picture changes: the
// screen keeps its size, so nothing of this reaches game state.
#include <utility>

class RenderScale {
public:
    /// Pixels a software rasteriser draws at most: a 540x960 window is drawn whole.
    static constexpr double kSoftwarePixelBudget = 520000;
    /// The picture's shorter side is never made smaller than this (or the window's own).
    static constexpr int kFloorShortSide = 360;
    /// One step changes each side by this factor.
    static constexpr double kStep = 0.9;

    /// The most pixels to draw; 0 (the default) draws the whole window.
    void SetPixelBudget(double pixels);
    double pixelBudget() const { return budget_; }
    /// The player's "full" choice: the whole window always, whatever the budget and the frames.
    void SetFull(bool full) { full_ = full; }
    bool full() const { return full_; }

    /// The window's size in pixels (the renderer tells it every frame).
    void SetWindow(int width, int height);
    /// The picture's size (each side at least 1): the window's, times factor().
    std::pair<int, int> PictureSize() const;
    /// The factor the window's sides are multiplied by: 1 draws the whole window.
    double factor() const;

    /// One frame shown in the window: the time its work took (from its start to the buffer
    /// swap, waiting excluded) and the period it was meant to fit in, both in seconds.
    void ReportFrame(double busySeconds, double periodSeconds);
    /// Steps taken down from the starting scale.
    int stepsDown() const { return steps_; }

    /// Frames over this share of their period count as over budget ...
    static constexpr double kOverShare = 0.95;
    /// ... and this share of the frames of half a second over budget takes a step down.
    static constexpr double kOverFrames = 0.25;
    /// Every frame of two seconds under this share of the period takes a step back up.
    static constexpr double kUnderShare = 0.6;

private:
    double Ceiling() const;
    int MaxSteps() const;

    int width_ = 540, height_ = 960;
    double budget_ = 0;
    bool full_ = false;
    int steps_ = 0;
    // The frames being judged: a half-second window for overruns, a two-second one for room.
    double overSeconds_ = 0;
    int overFrames_ = 0, overCount_ = 0;
    double underSeconds_ = 0;
    bool allUnder_ = true;
};
