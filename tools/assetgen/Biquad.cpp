/*
 * Filters audio one sample at a time with a second-order recursive filter: Set works out the
 * coefficients, and Process applies them to the last two inputs and outputs.
 */
#include "Biquad.h"

#include <algorithm>
#include <cmath>
#include <numbers>

void Biquad::Set(Kind kind, double hz, double q, int sampleRate) {
    // Stays below half the sample rate: at 44100 Hz the ceiling is 19845. The floor on q below
    // avoids a division by zero.
    hz = std::clamp(hz, 10.0, sampleRate * 0.45);
    const double w = 2.0 * std::numbers::pi * hz / sampleRate;
    const double cw = std::cos(w);
    const double alpha = std::sin(w) / (2.0 * std::max(q, 0.05));
    double b0 = 0, b1 = 0, b2 = 0;
    switch (kind) {
        case Kind::LowPass:
            b0 = b2 = (1.0 - cw) / 2.0;
            b1 = 1.0 - cw;
            break;
        case Kind::HighPass:
            b0 = b2 = (1.0 + cw) / 2.0;
            b1 = -(1.0 + cw);
            break;
        case Kind::BandPass:  // unity gain at the centre
            b0 = alpha;
            b1 = 0.0;
            b2 = -alpha;
            break;
    }
    const double a0 = 1.0 + alpha;
    // Dividing by a0 here saves Process a division per sample. The sample history is left alone.
    b0_ = b0 / a0;
    b1_ = b1 / a0;
    b2_ = b2 / a0;
    a1_ = -2.0 * cw / a0;
    a2_ = (1.0 - alpha) / a0;
}

float Biquad::Process(float x) {
    const double y = b0_ * x + b1_ * x1_ + b2_ * x2_ - a1_ * y1_ - a2_ * y2_;
    // The older slot is filled first, before its source is overwritten.
    x2_ = x1_;
    x1_ = x;
    y2_ = y1_;
    y1_ = y;
    return static_cast<float>(y);
}
