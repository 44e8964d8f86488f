#pragma once
// Second-order filter (direct form I) with the usual low-, high- and band-pass shapes. The
// coefficients can be changed every sample, which the sweeps of whooshes and whistles rely on.

class Biquad {
public:
    enum class Kind { LowPass, HighPass, BandPass };

    Biquad() = default;
    Biquad(Kind kind, double hz, double q, int sampleRate = 44100) { Set(kind, hz, q, sampleRate); }

    void Set(Kind kind, double hz, double q, int sampleRate = 44100);
    float Process(float x);

private:
    double b0_ = 1, b1_ = 0, b2_ = 0, a1_ = 0, a2_ = 0;
    double x1_ = 0, x2_ = 0, y1_ = 0, y2_ = 0;
};
