/*
 * Chooses the size of the picture from the pixel budget, the window and recent frame times.
 * Ceiling gives the starting scale, and steps_ counts how far ReportFrame has moved below it.
 * factor combines the two with the floor, and PictureSize applies the result to the window.
 */
#include "engine/gl/RenderScale.h"

#include <algorithm>
#include <cmath>

namespace {
// Overruns are judged over half a second, room to spare over two.
constexpr double kOverWindowSeconds = 0.5;
constexpr double kUnderWindowSeconds = 2.0;
}  // namespace

void RenderScale::SetPixelBudget(double pixels) {
    budget_ = pixels > 0 ? pixels : 0;
}

void RenderScale::SetWindow(int width, int height) {
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
}

double RenderScale::Ceiling() const {
    if (full_ || budget_ <= 0) return 1.0;
    // The budget is an area, so the side factor is its square root: a 1080x1920 window with 520000
    // pixels gives about 0.50.
    return std::min(1.0, std::sqrt(budget_ / (static_cast<double>(width_) * height_)));
}

int RenderScale::MaxSteps() const {
    if (full_) return 0;
    const double ceiling = Ceiling();
    // Capped at the ceiling, so a window already smaller than the floor is never enlarged.
    const double floor =
        std::min(ceiling, kFloorShortSide / static_cast<double>(std::min(width_, height_)));
    if (floor >= ceiling) return 0;
    // The last step may stop short of a whole step, at the floor.
    return static_cast<int>(std::ceil(std::log(floor / ceiling) / std::log(kStep) - 1e-9));
}

double RenderScale::factor() const {
    if (full_) return 1.0;
    const double ceiling = Ceiling();
    const double floor =
        std::min(ceiling, kFloorShortSide / static_cast<double>(std::min(width_, height_)));
    return std::max(floor, ceiling * std::pow(kStep, std::min(steps_, MaxSteps())));
}

std::pair<int, int> RenderScale::PictureSize() const {
    const double f = factor();
    if (f >= 1.0) return {width_, height_};
    return {std::max(1, static_cast<int>(std::lround(width_ * f))),
            std::max(1, static_cast<int>(std::lround(height_ * f)))};
}

void RenderScale::ReportFrame(double busySeconds, double periodSeconds) {
    // Written as negations so that NaN is rejected too. Steps already taken are kept while full is
    // on.
    if (full_ || !(periodSeconds > 0) || !(busySeconds >= 0)) return;
    const double length = std::max(busySeconds, periodSeconds);
    // A resized window or new budget may allow fewer steps than were taken.
    steps_ = std::min(steps_, MaxSteps());

    overSeconds_ += length;
    ++overFrames_;
    if (busySeconds > kOverShare * periodSeconds) ++overCount_;
    underSeconds_ += length;
    if (busySeconds >= kUnderShare * periodSeconds) allUnder_ = false;

    auto restart = [this] {
        overSeconds_ = underSeconds_ = 0;
        overFrames_ = overCount_ = 0;
        allUnder_ = true;
    };
    if (overSeconds_ >= kOverWindowSeconds) {
        // Of 30 frames, 8 overruns are enough. A step clears both windows, so the new size is
        // judged on its own frames.
        if (overCount_ >= kOverFrames * overFrames_ && steps_ < MaxSteps()) {
            ++steps_;
            restart();
            return;
        }
        // Without a step down only the overrun window restarts; the two-second one keeps
        // gathering.
        overSeconds_ = 0;
        overFrames_ = overCount_ = 0;
    }
    if (underSeconds_ >= kUnderWindowSeconds) {
        // A single frame at or above kUnderShare blocks the step up for this whole window.
        if (allUnder_ && steps_ > 0) --steps_;
        restart();
    }
}
