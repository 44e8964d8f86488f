/*
 * Paints one square icon per call by layering filled shapes on a fresh canvas, back to front, so a
 * later fill covers an earlier one. Positions and lengths are kept in design units and pass
 * through a shared layout, which turns them into pixels and says whether the size is large enough
 * for fine detail. Paint functions receive pixel positions, so they compare them with scaled
 * values or divide the scale out again.
 */
#include "AppIcon.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "PictureKit.h"

namespace {

using namespace kit;

constexpr float kPi = std::numbers::pi_v<float>;
// Everything below is laid out on a 256-unit square and scaled to the size drawn.
constexpr float kDesign = 256.0f;

const Color kTentRed = Color::Hex(0xd23a32);
const Color kTentCream = Color::Hex(0xf6e4c0);
const Color kGold = Color::Hex(0xffc83a);

struct Layout {
    float k;        // pixels per design unit
    bool detailed;  // stripes, stars, rims and the ball's segments
    Vec2 P(float x, float y) const { return {x * k, y * k}; }
    float L(float v) const { return v * k; }
};

// Takes centre in design units and scales it here; a centre already in pixels would be scaled
// twice.
void DrawCan(Canvas& c, const Layout& l, Vec2 centre, Color label) {
    constexpr float w = 66, h = 80;
    const float left = (centre.x - w / 2) * l.k, width = w * l.k;
    auto metal = [=](Color base) {
        return [=](Vec2 p) {
            // u runs from 0 at the can's left edge to 1 at its right. Brightness goes from 0.6
            // through 1.06 in the middle to 0.52, so the flat box looks round and lit slightly
            // from the left.
            const float u = std::clamp((p.x - left) / width, 0.0f, 1.0f);
            return base.Scaled(0.6f + 0.5f * std::sin(u * kPi) - 0.08f * u);
        };
    };
    const Shape body = Sdf::Box(l.P(centre.x, centre.y), {l.L(w / 2), l.L(h / 2)}, l.L(6));
    c.Fill(Sdf::Offset(body, l.P(3, 4)), Color{0, 0, 0, 0.3f}, std::max(1.0f, l.L(6)));
    c.Fill(body, metal(Color::Hex(0xd7dde4)));
    // The box is wider than the can, so the body clips the label at the sides. Its half-height of
    // 24 units gives a band 48 of the can's 80 units tall.
    c.Fill(Sdf::Intersect(body, Sdf::Box(l.P(centre.x, centre.y), {l.L(w), l.L(h * 0.3f)})),
           metal(label));
    if (l.detailed) {
        c.Fill(Sdf::Star(l.P(centre.x, centre.y + 1), l.L(15), l.L(6.5f), 5, l.L(1)), kGold);
        for (float dy : {-h * 0.38f, h * 0.38f})
            c.Fill(Sdf::Box(l.P(centre.x, centre.y + dy), {l.L(w / 2), l.L(1.5f)}),
                   Color{0, 0, 0, 0.25f});
    }
    c.Fill(Sdf::Intersect(body, Sdf::Box(l.P(centre.x - w * 0.22f, centre.y), {l.L(4), l.L(h)})),
           Color{1, 1, 1, 0.35f}, std::max(1.0f, l.L(2)));
}

void DrawBall(Canvas& c, const Layout& l, Vec2 centre, float r) {
    // Speed lines behind it, towards the lower left where it was thrown from; too fine to draw
    // at the smallest sizes.
    for (float off : {-12.0f, 0.0f, 12.0f}) {
        if (!l.detailed) break;
        // The offset moves x and y equally, at right angles to the trail's direction, so the three
        // lines stay parallel.
        const Vec2 a{centre.x - 18 + off * 0.6f, centre.y + 18 + off * 0.6f};
        const Vec2 b{a.x - 34, a.y + 34};
        c.Fill(Sdf::Tapered(l.P(a.x, a.y), l.P(b.x, b.y), l.L(4), l.L(1)),
               Color{1, 1, 1, off == 0 ? 0.75f : 0.5f});
    }
    const Shape ball = Sdf::Circle(l.P(centre.x, centre.y), l.L(r));
    c.Fill(Sdf::Grow(ball, std::max(1.0f, l.L(3))), Color::Hex(0x10141e, 0.85f));
    const Color segments[] = {Color::Hex(0xff8c2a), Color::Hex(0xffffff), Color::Hex(0x2bb673),
                              Color::Hex(0x2f80ed), Color::Hex(0xffffff), Color::Hex(0xe63946)};
    const Vec2 mid = l.P(centre.x, centre.y);
    const float radius = l.L(r);
    c.Fill(ball, [&](Vec2 p) {
        const Vec2 d{(p.x - mid.x) / radius, (p.y - mid.y) / radius};
        const float lit =
            std::clamp(1.0f - 0.45f * (d.x * 0.55f + d.y * 0.75f + 0.5f), 0.45f, 1.1f);
        if (!l.detailed) return Color::Hex(0xff8c2a).Scaled(lit);
        // The added 0.35 and 0.2 move the point where the segments meet up and left of the centre,
        // which makes the ball look turned.
        const float angle = std::atan2(d.y + 0.35f, d.x + 0.2f) + kPi;
        // An angle of exactly 2 pi gives index 6; the remainder wraps it to 0 and keeps the read
        // inside the array.
        return segments[static_cast<int>(angle / (2 * kPi) * 6) % 6].Scaled(lit);
    });
    c.Fill(Sdf::Ellipse(l.P(centre.x - r * 0.35f, centre.y - r * 0.4f),
                        {l.L(r * 0.3f), l.L(r * 0.18f)}),
           Color{1, 1, 1, 0.55f}, std::max(1.0f, l.L(3)));
}

}  // namespace

const std::vector<int>& AppIcon::Sizes() {
    static const std::vector<int> sizes = {16, 22, 24, 32, 48, 64, 128, 256};
    return sizes;
}

Canvas AppIcon::Draw(int size) {
    Canvas c(size, size);
    const Layout l{static_cast<float>(size) / kDesign, size >= 48};
    // The tile fills the square less a margin, as launcher icons do, so it sits among others.
    const float margin = size >= 48 ? 12 : 4;
    const Shape tile =
        Sdf::Box(l.P(128, 128), {l.L(128 - margin), l.L(128 - margin)}, l.L(size >= 48 ? 44 : 36));
    constexpr float stripe = 32;
    c.Fill(tile, [&](Vec2 p) {
        // Back to design units, so the 32-unit stripes number eight across the square at any
        // detailed size: x = 48 falls in band 1, cream, at the middle of its fold.
        const float x = p.x / l.k, y = p.y / l.k;
        const float dusk = 0.7f + 0.3f * std::clamp(y / 200.0f, 0.0f, 1.0f);
        if (!l.detailed) return kTentRed.Scaled(dusk);
        const int band = static_cast<int>(x / stripe);
        const float across = std::fmod(x, stripe) / stripe;
        const float fold = 0.86f + 0.14f * std::sin(across * kPi);
        return (band % 2 ? kTentCream : kTentRed).Scaled(fold * dusk);
    });
    // The counter the cans stand on.
    const Shape counter = Sdf::Intersect(tile, Sdf::Box(l.P(128, 232), {l.L(140), l.L(38)}));
    c.Fill(counter, Vertical(Color::Hex(0xb06a34), Color::Hex(0x6a3a18), l.L(196), l.L(250)));
    // The half-height never drops below half a pixel: at size 16 the scale is 1/16, so 8 units are
    // used instead of 2, and the counter's edge stays about one pixel thick.
    c.Fill(
        Sdf::Intersect(tile, Sdf::Box(l.P(128, 195), {l.L(140), l.L(std::max(2.0f, 0.5f / l.k))})),
        Color::Hex(0xf0b878));

    // The lower cans end at y = 193, where the counter's edge begins at full size; the top can
    // ends at 112, one unit above them.
    DrawCan(c, l, {92, 153}, Color::Hex(0x2f80ed));
    DrawCan(c, l, {164, 153}, Color::Hex(0x2bb673));
    DrawCan(c, l, {128, 72}, Color::Hex(0xe63946));
    // Below 32 pixels the ball is enlarged to stay readable: at size 16 its radius is about 1.6
    // pixels rather than 1.4.
    DrawBall(c, l, {206, 58}, size >= 32 ? 22 : 26);
    // A dark rim keeps the tile apart from light and dark desktops alike.
    c.Fill(Sdf::Outline(tile, std::max(0.5f, l.L(1.5f))), Color::Hex(0x4a1010, 0.6f));
    return c;
}
