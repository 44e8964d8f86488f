#include "RoundPictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "PictureKit.h"

namespace {

using namespace kit;

constexpr float kPi = std::numbers::pi_v<float>;

// The counter icons are read at a glance and small: bold silhouettes, one light from the top
// left, a dark outline so they stand out on the card's dark panel.

// The game's ball: a round beach ball in six coloured segments, shaded as a sphere.
Canvas IconBall() {
    Canvas c(128, 128);
    const Vec2 centre{64, 64};
    constexpr float r = 54;
    const Color segments[] = {Color::Hex(0xff8c2a), Color::Hex(0xffffff), Color::Hex(0x2bb673),
                              Color::Hex(0x2f80ed), Color::Hex(0xffffff), Color::Hex(0xe63946)};
    const Shape ball = Sdf::Circle(centre, r);
    c.Fill(Sdf::Grow(ball, 5), Color::Hex(0x10141e, 0.9f), 2.0f);
    c.Fill(ball, [&](Vec2 p) {
        const Vec2 d{(p.x - centre.x) / r, (p.y - centre.y) / r};
        // segments meet at a pole up and to the left, as a ball is seen turned a little
        const float angle = std::atan2(d.y + 0.35f, d.x + 0.2f) + kPi;
        const int k = static_cast<int>(angle / (2 * kPi) * 6) % 6;
        const float lit =
            std::clamp(1.0f - 0.45f * (d.x * 0.55f + d.y * 0.75f + 0.5f), 0.45f, 1.1f);
        return segments[k].Scaled(lit);
    });
    c.Fill(Sdf::Ellipse({46, 40}, {16, 10}), Color{1, 1, 1, 0.55f}, 8.0f);
    return c;
}

// A tin can standing up: the top's ellipse and rims say "can", a red label band with a star.
Canvas IconCan() {
    Canvas c(128, 128);
    constexpr float left = 30, right = 98, top = 22, bottom = 112, rim = 9;
    const float cx = (left + right) / 2, w = right - left;
    auto metal = [=](Color base) {
        return [=](Vec2 p) {
            const float u = std::clamp((p.x - left) / w, 0.0f, 1.0f);
            return base.Scaled(0.55f + 0.55f * std::sin(u * kPi) - 0.1f * u);
        };
    };
    const Shape body = Sdf::Union(Sdf::Box({cx, (top + bottom) / 2}, {w / 2, (bottom - top) / 2}),
                                  Sdf::Ellipse({cx, bottom}, {w / 2, rim}));
    const Shape whole = Sdf::Union(body, Sdf::Ellipse({cx, top}, {w / 2, rim}));
    c.Fill(Sdf::Grow(whole, 5), Color::Hex(0x10141e, 0.9f), 2.0f);
    c.Fill(body, metal(Color::Hex(0xd7dde4)));
    const Shape band = Sdf::Intersect(body, Sdf::Box({cx, 68}, {w, 24}));
    c.Fill(band, metal(Color::Hex(0xe63946)));
    c.Fill(Sdf::Star({cx, 69}, 17, 7.5f, 5, 1.5f), Color::Hex(0xffc83a));
    // the open top: a lit rim round a darker lid
    c.Fill(Sdf::Ellipse({cx, top}, {w / 2, rim}), Color::Hex(0xeef2f6));
    c.Fill(Sdf::Ellipse({cx, top + 1}, {w / 2 - 6, rim - 3}), Color::Hex(0x9aa3ad));
    for (float y : {top + 14, bottom - 12})
        c.Fill(Sdf::Intersect(body, Sdf::Box({cx, y}, {w, 1.5f})), Color{0, 0, 0, 0.3f});
    c.Fill(Sdf::Intersect(body, Sdf::Box({left + w * 0.26f, 68}, {w * 0.06f, 60})),
           Color{1, 1, 1, 0.35f}, 3.0f);
    return c;
}

// One dot of the aim's arc: a bright bead with a dark rim, seen against floor and stripes alike.
Canvas AimDot() {
    Canvas c(64, 64);
    const Shape dot = Sdf::Circle({32, 32}, 20);
    c.Fill(Sdf::Grow(dot, 6), Color::Hex(0x10203c, 0.55f), 3.0f);
    c.Fill(dot, [](Vec2 p) {
        const float d = std::hypot(p.x - 26, p.y - 26) / 28;
        return Color::Hex(0xfffbe8).Scaled(std::clamp(1.08f - 0.3f * d, 0.75f, 1.0f));
    });
    return c;
}

// Where the throw first strikes: a gold ring with four notches and a dot in the middle.
Canvas AimMarker() {
    Canvas c(128, 128);
    const Vec2 m{64, 64};
    const Shape ring = Sdf::Outline(Sdf::Circle(m, 44), 6);
    Shape ticks = Sdf::Segment({64, 4}, {64, 22}, 4);
    ticks = Sdf::Union(ticks, Sdf::Segment({64, 106}, {64, 124}, 4));
    ticks = Sdf::Union(ticks, Sdf::Segment({4, 64}, {22, 64}, 4));
    ticks = Sdf::Union(ticks, Sdf::Segment({106, 64}, {124, 64}, 4));
    const Shape all = Sdf::Union(Sdf::Union(ring, ticks), Sdf::Circle(m, 7));
    c.Fill(Sdf::Grow(all, 4), Color::Hex(0x10203c, 0.7f), 2.0f);
    c.Fill(all, Color::Hex(0xffd23c));
    c.Fill(Sdf::Outline(Sdf::Circle(m, 44), 2), Color::Hex(0xfff6c4, 0.9f));
    return c;
}

}  // namespace

std::vector<std::pair<std::string, std::function<Canvas()>>> RoundPictures::Makers() {
    return {{"icon_ball", IconBall},
            {"icon_can", IconCan},
            {"aim_dot", AimDot},
            {"aim_marker", AimMarker}};
}
