/*
 * Draws pictures entirely in code: shapes are distance functions combined through Sdf, paints map
 * a point to a colour, and a picture function stacks fills on its own canvas, later ones covering
 * earlier ones. Small shape functions supply the white glyphs that Icon puts on a coloured disc.
 * Pictures::All lists the makers here, adds those of the menu, ad and round classes, runs each on
 * a thread and collects the results in list order, then appends the end cards. y grows downwards,
 * so angles grow clockwise on screen.
 */
#include "Pictures.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <future>
#include <numbers>
#include <utility>

#include "AdPictures.h"
#include "EndCardPictures.h"
#include "MenuPictures.h"
#include "PictureKit.h"
#include "Rng.h"
#include "RoundPictures.h"
#include "ValueNoise.h"

namespace {

using namespace kit;

constexpr float kPi = std::numbers::pi_v<float>;

// ---------------------------------------------------------------- stars and lock

Shape StarShape() {
    // Shared by the lit and the unlit star, so swapping one for the other does not move the
    // outline.
    return Sdf::Star({128, 136}, 116, 50, 5, 14);
}

Canvas StarOn() {
    Canvas c(256, 256);
    const Shape star = StarShape();
    // The star grown by 6 goes down first; the star itself then covers its middle and leaves a
    // darker rim 6 px wide.
    WithShadow(c, Sdf::Grow(star, 6), Solid(Color::Hex(0xd9800b)));
    c.Fill(star, Vertical(Color::Hex(0xffe867), Color::Hex(0xffae00), 20, 240));
    // A lighter inner star reads as a bevel.
    c.Fill(Sdf::Star({128, 136}, 70, 30, 5, 10), Color::Hex(0xfff3a6, 0.45f), 3.0f);
    // Cutting the highlight with the star keeps the gloss from spilling past the edge.
    c.Fill(Sdf::Intersect(star, Sdf::Ellipse({100, 70}, {46, 26})), Color{1, 1, 1, 0.45f}, 2.0f);
    return c;
}

Canvas StarOff() {
    Canvas c(256, 256);
    const Shape star = StarShape();
    // A quarter-opaque fill and no shadow: the empty star lets the background through.
    c.Fill(star, Color::Hex(0x7d8590, 0.25f));
    c.Fill(Sdf::Outline(star, 6), Color::Hex(0x8f97a3));
    return c;
}

Canvas Lock() {
    Canvas c(256, 256);
    // The arc from pi to 2 pi is the upper half of a ring. Its ends lie at x 128 - 46 = 82 and 128
    // + 46 = 174, exactly where the two straight legs start.
    const Shape shackle = Sdf::Union(Sdf::Arc({128, 104}, 46, 13, kPi, 2 * kPi),
                                     Sdf::Union(Sdf::Segment({82, 104}, {82, 134}, 13),
                                                Sdf::Segment({174, 104}, {174, 134}, 13)));
    WithShadow(c, shackle, Vertical(Color::Hex(0xdfe5ec), Color::Hex(0x8a96a6), 50, 140));
    // The body's top edge is at y 172 - 58 = 114 while the legs run on to 134, so painting the
    // body after the shackle makes the legs vanish into it.
    const Shape body = Sdf::Box({128, 172}, {74, 58}, 18);
    WithShadow(c, body, Solid(Color::Hex(0xc27c0e)));
    c.Fill(Sdf::Grow(body, -6), Vertical(Color::Hex(0xffd54a), Color::Hex(0xf0a210), 120, 230));
    // The box spans y 114 to 142, but the shrunken body starts at 120, so the shine is a band from
    // 120 to 142 that follows the rounded corners.
    c.Fill(Sdf::Intersect(Sdf::Grow(body, -6), Sdf::Box({128, 128}, {80, 14})),
           Color{1, 1, 1, 0.3f}, 2.0f);
    const Shape keyhole =
        Sdf::Union(Sdf::Circle({128, 162}, 14),
                   Sdf::Polygon({{120, 166}, {136, 166}, {142, 204}, {114, 204}}, 3));
    c.Fill(keyhole, Color::Hex(0x5a3505));
    return c;
}

// ---------------------------------------------------------------- round icons

enum class Badge { Blue, Green, Orange, Purple, Grey };

// Each badge returns from inside the switch; the default colour after it is left for a value
// outside the enum.
Color BadgeColour(Badge b) {
    switch (b) {
        case Badge::Blue:
            return Color::Hex(0x2f8ff0);
        case Badge::Green:
            return Color::Hex(0x2fbf5a);
        case Badge::Orange:
            return Color::Hex(0xff9a1f);
        case Badge::Purple:
            return Color::Hex(0x8d5be0);
        case Badge::Grey:
            return Color::Hex(0x8c97a6);
    }
    return {};
}

// A glossy coloured disc with a white glyph: readable on any background and on the buttons.
Canvas Icon(Badge badge, const Shape& glyph) {
    Canvas c(256, 256);
    const Color base = BadgeColour(badge);
    const Shape disc = Sdf::Circle({128, 124}, 112);
    // The darkened disc remains visible as a 7 px rim round the smaller, brighter face painted
    // next.
    WithShadow(c, disc, Solid(base.Scaled(0.72f)));
    c.Fill(Sdf::Grow(disc, -7), Vertical(base.Mix(Color{1, 1, 1, 1}, 0.3f), base, 20, 230));
    // The shine fades downwards: alpha is 0.32 at y 20, 0.16 at y 65 and zero from y 110. The
    // ellipse ends at y 106, where the fade is nearly done, so its lower edge hardly shows.
    c.Fill(
        Sdf::Intersect(Sdf::Grow(disc, -7), Sdf::Ellipse({128, 62}, {82, 44})),
        [](Vec2 p) {
            return Color{1, 1, 1, 0.32f * std::clamp((110 - p.y) / 90, 0.f, 1.f)};
        },
        2.0f);
    c.Fill(Sdf::Offset(glyph, {0, 4}), Color{0, 0, 0.2f, 0.25f}, 3.0f);
    c.Fill(glyph, Color::Hex(0xffffff));
    return c;
}

// The box reaches x 94 and the cone starts at 80, so they overlap and join without a seam. Both
// sound icons use this shape, which keeps the speaker in place when the sound is toggled.
Shape Speaker() {
    return Sdf::Union(Sdf::Box({78, 124}, {16, 22}, 4),
                      Sdf::Polygon({{80, 104}, {124, 68}, {124, 180}, {80, 144}}, 5));
}

// r is half the width and height the two diagonals span, measured between the ends of their centre
// lines.
Shape Cross(Vec2 c, float r, float w) {
    return Sdf::Union(Sdf::Segment({c.x - r, c.y - r}, {c.x + r, c.y + r}, w),
                      Sdf::Segment({c.x - r, c.y + r}, {c.x + r, c.y - r}, w));
}

Shape SoundOn() {
    // Both arcs share a centre at the mouth of the cone and open about 49 degrees to either side
    // of the positive x axis, so the waves face right.
    Shape waves = Sdf::Union(Sdf::Arc({124, 124}, 30, 8, -0.85f, 0.85f),
                             Sdf::Arc({124, 124}, 58, 8, -0.85f, 0.85f));
    return Sdf::Union(Speaker(), waves);
}

Shape SoundOff() {
    return Sdf::Union(Speaker(), Cross({166, 124}, 20, 8));
}

Shape MusicNote() {
    // The head's right edge, 106 + 29 = 135, is also the stem's, 129 + 6. The flag starts at x
    // 126, inside the stem, so the three parts read as one.
    Shape head = Sdf::Ellipse({106, 166}, {29, 21});
    Shape stem = Sdf::Box({129, 114}, {6, 52});
    Shape flag =
        Sdf::Polygon({{126, 62}, {152, 76}, {174, 100}, {174, 134}, {164, 114}, {126, 98}}, 4);
    return Sdf::Union(head, Sdf::Union(stem, flag));
}

// The note moved aside to make room for the same cross the muted speaker has.
Shape MusicOff() {
    // Shifted by 18, the flag ends at x 156, just left of the cross, whose centre lines start at
    // 158.
    return Sdf::Union(Sdf::Offset(MusicNote(), {-18, 0}), Cross({174, 166}, 16, 8));
}

Shape Pause() {
    return Sdf::Union(Sdf::Box({102, 124}, {16, 50}, 7), Sdf::Box({154, 124}, {16, 50}, 7));
}

Shape Play() {
    // The corners average to x 128.7, so the triangle balances on the disc's centre even though
    // its bounding box is centred on 143.
    return Sdf::Polygon({{100, 72}, {100, 176}, {186, 124}}, 9);
}

Shape Restart() {
    const Vec2 centre{128, 128};
    const float radius = 50;
    // The ring starts just right of the top and sweeps 2 pi - 1.25 radians, about 288 degrees,
    // which leaves a gap at the top for the arrowhead.
    const float a0 = -kPi / 2 + 0.45f, a1 = a0 + 2 * kPi - 1.25f;
    const Vec2 end{centre.x + radius * std::cos(a1), centre.y + radius * std::sin(a1)};
    const Vec2 along{-std::sin(a1), std::cos(a1)};  // clockwise direction on screen
    const Vec2 out{std::cos(a1), std::sin(a1)};
    // The head's base is 52 px wide across the end of the ring, and its tip lies 28 px ahead along
    // the tangent. It therefore points into the gap, and changing a0 or the sweep moves it along
    // with the ring.
    Shape head = Sdf::Polygon({end + along * 28.0f, end + out * 26.0f, end - out * 26.0f}, 3);
    return Sdf::Union(Sdf::Arc(centre, radius, 12, a0, a1), head);
}

Shape Home() {
    Shape roof = Sdf::Polygon({{128, 52}, {204, 124}, {52, 124}}, 6);
    Shape body = Sdf::Box({128, 152}, {48, 44}, 6);
    // The door reaches y 202 and the body ends at 196, so the cut runs out through the bottom edge
    // and leaves no sliver of wall under the door.
    Shape door = Sdf::Box({128, 176}, {15, 26}, 4);
    return Sdf::Subtract(Sdf::Union(roof, body), door);
}

// Spans x 68 to 188, evenly about 128. That is why the back icon can mirror it over a width of 256
// and still sit in the middle of its disc.
Shape NextArrow() {
    return Sdf::Union(Sdf::Box({104, 124}, {36, 14}, 6),
                      Sdf::Polygon({{128, 74}, {188, 124}, {128, 174}}, 7));
}

Shape Info() {
    // The upper bar runs from x 92 to 140 and the stem from 114 to 142, so this serif sticks out
    // to the left alone, while the foot sticks out on both sides.
    return Sdf::Union(
        Sdf::Circle({128, 74}, 17),
        Sdf::Union(Sdf::Box({128, 146}, {14, 44}, 6),
                   Sdf::Union(Sdf::Box({116, 108}, {24, 7}, 3), Sdf::Box({128, 186}, {30, 7}, 3))));
}

// The options: a cog of eight teeth round a hole.
Shape Cog() {
    const Vec2 m{128, 128};
    Shape teeth = Sdf::Circle(m, 58);
    for (int i = 0; i < 8; ++i) {
        const float a = static_cast<float>(i) * kPi / 4;
        const Vec2 d{std::cos(a), std::sin(a)};
        // Each tooth starts at radius 52, inside the disc of radius 58, so it is joined to it, and
        // its centre line ends at 74.
        teeth = Sdf::Union(teeth, Sdf::Segment({m.x + d.x * 52, m.y + d.y * 52},
                                               {m.x + d.x * 74, m.y + d.y * 74}, 15));
    }
    // The hole is cut after the teeth are joined, so nothing added in the loop can fill it.
    return Sdf::Subtract(teeth, Sdf::Circle(m, 24));
}

// A power sign: a ring open at the top with a bar through the gap.
Shape Power() {
    // 1.5 pi points up. The ring runs from 5.41 round to 4.01 radians and passes the zero angle on
    // the way, so it is given as two arcs that meet there. The opening is 1.4 radians, about 80
    // degrees.
    const float up = 1.5f * kPi, gap = 0.7f;
    return Sdf::Union(Sdf::Union(Sdf::Arc({128, 132}, 56, 14, up + gap, 2 * kPi),
                                 Sdf::Arc({128, 132}, 56, 14, 0, up - gap)),
                      Sdf::Segment({128, 62}, {128, 124}, 14));
}

// The games-service buttons: a player, a podium and a medal.
Shape Player() {
    // The second box cuts the large rounded one off at y 196, which keeps its round shoulders and
    // gives the bust a flat base.
    return Sdf::Union(Sdf::Circle({128, 90}, 32), Sdf::Intersect(Sdf::Box({128, 184}, {62, 56}, 40),
                                                                 Sdf::Box({128, 160}, {70, 36})));
}

Shape Podium() {
    // The three blocks share a base at y 190 (160 + 30, 136 + 54, 172 + 18) and touch at x 104 and
    // 152. A new height needs a new centre as well, or the base breaks.
    return Sdf::Union(
        Sdf::Box({80, 160}, {24, 30}, 4),
        Sdf::Union(Sdf::Box({128, 136}, {24, 54}, 4), Sdf::Box({176, 172}, {24, 18}, 4)));
}

Shape Medal() {
    const Shape ribbons =
        Sdf::Union(Sdf::Segment({98, 56}, {118, 104}, 13), Sdf::Segment({158, 56}, {138, 104}, 13));
    const Shape disc = Sdf::Circle({128, 150}, 46);
    // The star is a hole in the medal, so the badge colour shows through it. The ribbons are
    // joined afterwards and stay whole.
    return Sdf::Union(ribbons, Sdf::Subtract(disc, Sdf::Star({128, 153}, 28, 12, 5, 2)));
}

// ---------------------------------------------------------------- backgrounds

Shape CloudShape(Vec2 at, float size, Rng& rng) {
    // A rounded slab gives the cloud its flat base; the puffs are piled on top of it.
    Shape s = Sdf::Box({at.x, at.y + size * 0.25f}, {size * 1.25f, size * 0.3f}, size * 0.3f);
    const int puffs = 5;
    for (int i = 0; i < puffs; ++i) {
        const float u = (i - (puffs - 1) / 2.0f) / ((puffs - 1) / 2.0f);  // -1..1
        // The middle puff is the largest: 0.70 to 0.85 of size, against 0.45 to 0.60 at the ends.
        // Each cloud takes five numbers from the shared generator, so adding or moving a cloud
        // reshapes those drawn after it.
        const float r = size * static_cast<float>(0.45 + 0.25 * (1 - u * u) + rng.Range(0, 0.15));
        const Vec2 c{at.x + u * size, at.y - r * 0.35f + size * 0.2f};
        s = Sdf::Union(std::move(s), Sdf::Circle(c, r));
    }
    return s;
}

Canvas BackgroundSky() {
    Canvas c(1024, 512);
    c.FillAll([](Vec2 p) {
        // The weights leave the range 0 to 1: the first passes 1 below y 427 and the second is
        // negative above y 358, reaching about 0.9 at the bottom. The gradient thus depends on how
        // Mix treats such weights.
        const float t = p.y / 512.0f;
        return Color::Hex(0x3c9cf5)
            .Mix(Color::Hex(0x8fd0ff), t * 1.2f)
            .Mix(Color::Hex(0xe3f6ff), (t - 0.7f) * 3.0f);
    });
    // The wide, soft glow goes down before the sharp disc, and both before the clouds, which can
    // then pass in front of the sun.
    c.Fill(Sdf::Circle({810, 104}, 70), Color::Hex(0xfff6cf, 0.55f), 60.0f);
    c.Fill(Sdf::Circle({810, 104}, 44), Color::Hex(0xfff3b0));
    Rng rng(4242);
    struct Cloud {
        float x, y, size;
    };
    const Cloud clouds[] = {{120, 120, 70}, {420, 80, 52},  {640, 190, 84},
                            {940, 250, 58}, {280, 300, 64}, {760, 360, 44}};
    for (const Cloud& cl : clouds) {
        // The cloud at x 940 has its last puff centred on 998 with a radius of at least 26, which
        // crosses 1024. Wrapping brings the rest back in on the left, so the sky repeats without a
        // cut.
        const Shape s = Sdf::WrapX(CloudShape({cl.x, cl.y}, cl.size, rng), 1024);
        c.Fill(Sdf::Offset(s, {0, cl.size * 0.12f}), Color::Hex(0xa9c8e8, 0.6f), 10.0f);
        c.Fill(s,
               Vertical(Color::Hex(0xffffff), Color::Hex(0xeef4fb), cl.y - cl.size, cl.y + cl.size),
               5.0f);
    }
    return c;
}

Canvas BackgroundWall() {
    Canvas c(1024, 512);
    // 128 and 4 are the noise cells the vertical planks run through: 1024 / 8 across and 512 / 128
    // along.
    const ValueNoise grain(77, 128, 4);
    const Color stripes[] = {Color::Hex(0xd8473a), Color::Hex(0xf4e1bc)};
    c.FillAll([&](Vec2 p) {
        // Sixteen planks of 64 px take turns in two colours. The count is even, so the last
        // differs from the first and the stripes carry on when the picture repeats.
        const int plank = static_cast<int>(p.x / 64.0f);
        return Wood(stripes[plank % 2], p, grain, true, static_cast<float>(plank));
    });
    // Dark gaps between the planks.
    for (int k = 0; k <= 16; ++k)
        c.Fill(Sdf::Box({k * 64.0f, 256}, {1.6f, 300}), Color::Hex(0x5a2a1a, 0.8f));
    // A top beam, the bunting hanging from it, and a counter along the bottom.
    c.Fill(Sdf::Box({512, 24}, {600, 34}),
           [&](Vec2 p) { return Wood(Color::Hex(0x8a5a2b), p, grain, false, 1.0f); });
    // A soft shadow right under the beam, which ends at y 58, followed by the string the flags
    // hang from.
    c.Fill(Sdf::Box({512, 60}, {600, 3}), Color::Hex(0x4a2c12, 0.6f), 3.0f);
    c.Fill(Sdf::Box({512, 74}, {600, 1.5f}), Color::Hex(0x6b4a2a));
    for (int k = 0; k < 16; ++k) {
        const float x = k * 64.0f + 32.0f;
        c.Fill(Sdf::Circle({x, 150}, 2.5f), Color::Hex(0x6e6e78));
        c.Fill(Sdf::Circle({x, 420}, 2.5f), Color::Hex(0x6e6e78));
    }
    const Color flags[] = {Color::Hex(0xffcf3a), Color::Hex(0x3a8ff5), Color::Hex(0x3cc46a),
                           Color::Hex(0xff6fa8), Color::Hex(0xff8c2a), Color::Hex(0x9b6bf0),
                           Color::Hex(0x40d0e0), Color::Hex(0xffffff)};
    // Flags are 48 px wide on a 64 px step, leaving 16 px between them. Eight colours go exactly
    // twice into sixteen flags, so the order also continues from the right edge to the left.
    for (int k = 0; k < 16; ++k) {
        const float x = k * 64.0f + 32.0f;
        const Shape flag = Sdf::Polygon({{x - 24, 74}, {x + 24, 74}, {x, 124}}, 2);
        c.Fill(Sdf::Offset(flag, {2, 4}), Color{0, 0, 0, 0.25f}, 4.0f);
        c.Fill(flag, flags[k % 8]);
    }
    c.Fill(Sdf::Box({512, 482}, {600, 40}),
           [&](Vec2 p) { return Wood(Color::Hex(0xa8672f), p, grain, false, 2.0f); });
    // A light edge where the counter begins at y 442, with a soft dark line below it to give it
    // thickness.
    c.Fill(Sdf::Box({512, 443}, {600, 3}), Color::Hex(0xe2a35e));
    c.Fill(Sdf::Box({512, 450}, {600, 4}), Color::Hex(0x3a1f0c, 0.5f), 4.0f);
    return c;
}

Canvas FloorWood() {
    Canvas c(512, 512);
    const ValueNoise grain(91, 4, 64);
    Rng rng(9191);
    // One tint for each board: eight rows of 64 px, two boards of 256 px to a row. They are drawn
    // before painting, because the paint runs per point and must find the same tint all over a
    // board.
    float tint[8][2];
    for (auto& row : tint)
        for (float& t : row) t = static_cast<float>(rng.Range(0.9, 1.08));
    c.FillAll([&](Vec2 p) {
        const int row = static_cast<int>(p.y / 64.0f);
        // Staggers the joints from row to row: the shifts begin 0, 149, 42, 191.
        const float shift = static_cast<float>((row * 149) % 256);
        // In row 1 the shift is 149, so x 100 gives 249 and board 0, while x 107 gives 256 and
        // board 1. At x 363 the sum reaches 512 and fmod starts again at board 0, so that board
        // runs across the picture's edge.
        const int board = static_cast<int>(std::fmod(p.x + shift, 512.0f) / 256.0f);
        const Color base = Color::Hex(0xcf9256).Scaled(tint[row][board]);
        const ValueNoise& n = grain;
        const float g = n.Fractal(p.x / 128.0f, p.y / 8.0f + board * 7.0f, 3);
        const float lines = 0.5f + 0.5f * std::sin((p.y + g * 30.0f) * 0.5f);
        return base.Scaled(0.86f + 0.1f * g + 0.06f * lines);
    });
    for (int row = 0; row <= 8; ++row) {
        c.Fill(Sdf::Box({256, row * 64.0f}, {300, 1.8f}), Color::Hex(0x4d2a12, 0.85f));
        // The ninth pass draws just the seam at y 512, the other half of the one at y 0; there is
        // no row of boards below it.
        if (row == 8) break;
        // Must stay the same formula as in the paint above, or the joints part from the change of
        // tint. For row 1 they fall at 256 - 149 = 107 and 512 - 149 = 363.
        const float shift = static_cast<float>((row * 149) % 256);
        for (float x : {256.0f - shift, 512.0f - shift})
            c.Fill(Sdf::WrapX(Sdf::Box({x, row * 64.0f + 32}, {1.5f, 32}), 512),
                   Color::Hex(0x4d2a12, 0.8f));
    }
    return c;
}

// ---------------------------------------------------------------- can labels

constexpr float kLabelW = 512, kLabelH = 256;

// The can labels call this last so that the rims cover whatever runs into y 0 to 12 or 244 to 256.
// The half width of 300 carries the boxes past both sides, so no end shows at the seam.
void LabelRims(Canvas& c) {
    c.Fill(Sdf::Box({256, 6}, {300, 6}), Color::Hex(0xf2f2f2));
    c.Fill(Sdf::Box({256, 250}, {300, 6}), Color::Hex(0xf2f2f2));
    c.Fill(Sdf::Box({256, 13}, {300, 1.5f}), Color::Hex(0x000000, 0.2f));
    c.Fill(Sdf::Box({256, 243}, {300, 1.5f}), Color::Hex(0x000000, 0.2f));
}

// Diagonal stripes with period `period` along x; wraps when the width is a multiple of it.
Shape DiagonalStripes(float period, float halfWidth) {
    return [=](Vec2 p) {
        // Adding four periods keeps the argument of fmod positive for points a little outside the
        // canvas, as fmod keeps the sign of its input. u is then the offset from the middle of a
        // stripe, from -period / 2 to period / 2.
        const float u = std::fmod(p.x + p.y + 4 * period, period) - period / 2;
        // 0.7071 turns a distance along x into one square to the 45 degree stripes. With period 64
        // and half width 13, x + y = 32 gives -9.2, inside, and x + y = 0 gives 13.4, outside.
        return (std::fabs(u) - halfWidth) * 0.7071f;
    };
}

Canvas CanLabel1() {
    Canvas c(512, 256);
    c.FillAll(Solid(Color::Hex(0xe63946)));
    for (float y : {46.0f, 210.0f}) c.Fill(Sdf::Box({256, y}, {300, 9}), Color::Hex(0xffffff));
    for (int k = 0; k < 4; ++k) {
        // Stars at 64, 192, 320 and 448: the outer two are half a step from the edges, so the
        // spacing stays even across the seam.
        const Shape star = Sdf::Star({64 + 128.0f * k, 130}, 50, 22, 5, 4, 0.0f);
        c.Fill(Sdf::Grow(star, 4), Color::Hex(0xa8141f));
        c.Fill(star, Color::Hex(0xffd23f));
    }
    LabelRims(c);
    return c;
}

Canvas CanLabel2() {
    Canvas c(512, 256);
    c.FillAll(Solid(Color::Hex(0x1f7fd8)));
    for (int row = 0; row < 5; ++row)
        for (int k = 0; k < 8; ++k) {
            // Odd rows move by half a step. In even rows the first dot is centred on x 0, and
            // wrapping paints its other half at the right edge.
            const float x = k * 64.0f + (row % 2 ? 32.0f : 0.0f), y = 30 + row * 49.0f;
            c.Fill(Sdf::WrapX(Sdf::Circle({x, y}, 11), kLabelW), Color::Hex(0xffffff, 0.9f));
        }
    // Covers y 92 to 164 and with it the middle row of dots, giving the stars a plain ground. The
    // white lines then butt against its edges.
    c.Fill(Sdf::Box({256, 128}, {300, 36}), Color::Hex(0xffd23f));
    for (float y : {88.0f, 168.0f}) c.Fill(Sdf::Box({256, y}, {300, 4}), Color::Hex(0xffffff));
    for (int k = 0; k < 8; ++k)
        c.Fill(Sdf::Star({32 + 64.0f * k, 128}, 24, 11, 5, 2), Color::Hex(0xe63946));
    LabelRims(c);
    return c;
}

Canvas CanLabel3() {
    Canvas c(512, 256);
    c.FillAll(Solid(Color::Hex(0x2bb673)));
    // Drawn before the white band, so the stripes stay visible just above and below it.
    c.Fill(DiagonalStripes(64, 13), Color::Hex(0xff9f1c));
    c.Fill(Sdf::Box({256, 128}, {300, 44}), Color::Hex(0xffffff));
    for (int k = 0; k < 4; ++k) {
        const float x = 64 + 128.0f * k;
        c.Fill(Sdf::Circle({x, 128}, 32), Color::Hex(0x2bb673));
        c.Fill(Sdf::Circle({x, 128}, 16), Color::Hex(0xff9f1c));
    }
    LabelRims(c);
    return c;
}

Canvas CanLabel4() {
    Canvas c(512, 256);
    c.FillAll(Solid(Color::Hex(0x7b4bd6)));
    // A zigzag of 16 strokes, 32 px each, so it meets itself round the can.
    auto stroke = [](int k) {
        const float x0 = k * 32.0f, x1 = x0 + 32.0f;
        // Even strokes go from 146 up to 110 and odd ones back down, so each starts where the one
        // before ended. Stroke 15 ends at 146, the height at which stroke 0 begins; an odd number
        // of strokes would leave a step at the seam.
        const float y0 = k % 2 ? 110.0f : 146.0f, y1 = k % 2 ? 146.0f : 110.0f;
        return Sdf::Segment({x0, y0}, {x1, y1}, 10);
    };
    Shape band = stroke(0);
    for (int k = 1; k < 16; ++k) band = Sdf::Union(std::move(band), stroke(k));
    // Wrapping the joined band carries its stroke ends over x 0 and 512 to the opposite side.
    c.Fill(Sdf::WrapX(band, kLabelW), Color::Hex(0xffd23f));
    for (int k = 0; k < 8; ++k) {
        c.Fill(Sdf::Circle({32 + 64.0f * k, 56}, 14), Color::Hex(0xff6fa8));
        // These dots sit between the upper ones, which puts the first on the seam; it needs
        // wrapping, the upper row does not.
        c.Fill(Sdf::WrapX(Sdf::Circle({64.0f * k, 200}, 14), kLabelW), Color::Hex(0x40d0e0));
    }
    LabelRims(c);
    return c;
}

Canvas CanLabelExplosive() {
    Canvas c(512, 256);
    c.FillAll(Solid(Color::Hex(0xd62828)));
    for (float y : {34.0f, 222.0f}) {
        const Shape band = Sdf::Box({256, y}, {300, 18});
        c.Fill(band, Color::Hex(0x1a1a1a));
        // The intersection keeps the stripes inside the black band. Their period of 32 goes 16
        // times into the label's width, so they meet at the seam.
        c.Fill(Sdf::Intersect(band, DiagonalStripes(32, 8)), Color::Hex(0xffcc00));
    }
    // The warning mark twice round the can so it shows from any side.
    for (float x : {128.0f, 384.0f}) {
        const Shape tri = Sdf::Polygon({{x, 70}, {x + 62, 178}, {x - 62, 178}}, 10);
        c.Fill(Sdf::Grow(tri, 7), Color::Hex(0x1a1a1a));
        c.Fill(tri, Color::Hex(0xffcc00));
        // The bar narrows from 16 to 10 px towards the dot below it.
        c.Fill(Sdf::Polygon({{x - 8, 102}, {x + 8, 102}, {x + 5, 146}, {x - 5, 146}}, 3),
               Color::Hex(0x1a1a1a));
        c.Fill(Sdf::Circle({x, 160}, 7), Color::Hex(0x1a1a1a));
    }
    LabelRims(c);
    return c;
}

Canvas CanLabelExtra() {
    Canvas c(512, 256);
    c.FillAll(Solid(Color::Hex(0x34c04a)));
    c.Fill(DiagonalStripes(64, 6), Color::Hex(0x5fd873));
    for (float x : {128.0f, 384.0f}) {
        c.Fill(Sdf::Circle({x, 128}, 76), Color::Hex(0x1e8a30));
        c.Fill(Sdf::Circle({x, 128}, 70), Color::Hex(0xffffff));
        // The plus covers x - 50 to x - 2 and the foot of the one starts at x + 6, so the two
        // signs stay 8 px apart inside the disc.
        const Shape plus =
            Sdf::Union(Sdf::Box({x - 26, 128}, {24, 7}, 3), Sdf::Box({x - 26, 128}, {7, 24}, 3));
        const Shape one = Sdf::Union(
            Sdf::Box({x + 24, 128}, {8, 40}, 3),
            Sdf::Union(Sdf::Polygon({{x + 16, 88}, {x + 32, 88}, {x + 16, 110}, {x + 4, 104}}, 2),
                       Sdf::Box({x + 24, 166}, {18, 6}, 3)));
        c.Fill(Sdf::Union(plus, one), Color::Hex(0x1e8a30));
    }
    // The stars at 0 and 512 are the two halves of a single star on the seam, so no wrapping is
    // needed.
    for (float x : {0.0f, 256.0f, 512.0f})
        c.Fill(Sdf::Star({x, 128}, 22, 10, 4, 2), Color::Hex(0xfff36b));
    LabelRims(c);
    return c;
}

// ---------------------------------------------------------------- bits and pieces

Canvas Splat() {
    Canvas c(256, 256);
    const Vec2 centre{128, 128};
    // The radius swings between about 45 and 79. The angle is multiplied by whole numbers, so the
    // outline closes where atan2 jumps from pi to -pi. The factor 0.8 tones down the radial
    // difference, which overstates the distance to a slanting edge.
    const Shape blob = [centre](Vec2 p) {
        const Vec2 d = p - centre;
        const float a = std::atan2(d.y, d.x);
        const float r = 62.0f * (1.0f + 0.14f * std::sin(5 * a + 1.0f) +
                                 0.09f * std::sin(9 * a + 2.3f) + 0.05f * std::sin(14 * a));
        return (d.Length() - r) * 0.8f;
    };
    Shape s = blob;
    Rng rng(31337);
    for (int k = 0; k < 9; ++k) {
        // Arms are 40 degrees apart and stray by at most 14, so two neighbours cannot swap places
        // or coincide.
        const float a = k * 2 * kPi / 9 + static_cast<float>(rng.Range(-0.25, 0.25));
        const float len = static_cast<float>(rng.Range(76, 102));
        const Vec2 dir{std::cos(a), std::sin(a)};
        const Vec2 tip = centre + dir * len;
        // Each arm thins as it flies out and ends in a bead, melted into the blob like paint.
        Shape arm = Sdf::SmoothUnion(Sdf::Tapered(centre + dir * 30.0f, tip, 15, 3),
                                     Sdf::Circle(tip, static_cast<float>(rng.Range(7, 10))), 8);
        s = Sdf::SmoothUnion(std::move(s), std::move(arm), 10);
        const Vec2 drop = centre + dir * static_cast<float>(len + rng.Range(14, 22));
        // A plain union keeps the loose drop round, where a smooth one would pull it towards the
        // bead.
        s = Sdf::Union(std::move(s), Sdf::Circle(drop, static_cast<float>(rng.Range(3, 6))));
    }
    c.Fill(s, Color::Hex(0xd92d6b));
    // Shrinking the lighter fill by 3 leaves the darker pink as an outline.
    c.Fill(Sdf::Grow(s, -3), Vertical(Color::Hex(0xff6fa3), Color::Hex(0xf0407f), 30, 226));
    c.Fill(Sdf::Ellipse({104, 100}, {26, 14}), Color{1, 1, 1, 0.45f}, 4.0f);
    c.Fill(Sdf::Circle({146, 90}, 6), Color{1, 1, 1, 0.5f}, 2.0f);
    return c;
}

Canvas ButtonRound() {
    Canvas c(256, 256);
    // The same disc as in Icon, so both kinds of round picture have equal size and position.
    const Shape disc = Sdf::Circle({128, 124}, 112);
    WithShadow(c, disc, Solid(Color::Hex(0xc46a00)));
    c.Fill(Sdf::Grow(disc, -8), Vertical(Color::Hex(0xffd05a), Color::Hex(0xff8f00), 20, 236));
    // This ellipse just fits inside the face of radius 104, so it is not cut to shape as the one
    // in Icon is. The shine fades from alpha 0.5 at y 25 to nothing at y 120.
    c.Fill(
        Sdf::Ellipse({128, 70}, {80, 46}),
        [](Vec2 p) {
            return Color{1, 1, 1, 0.5f * std::clamp((120 - p.y) / 95, 0.0f, 1.0f)};
        },
        2.0f);
    return c;
}

// Flat fill and even borders so the panel stretches cleanly as nine slices (corners 40 px).
Canvas ButtonPanel() {
    Canvas c(128, 128);
    // The panel starts at 6 and its corners have a radius of 26, so the curves end at 32, within
    // the 40 px corner slices. A larger radius could push them into the stretched parts.
    const Shape panel = Sdf::Box({64, 62}, {58, 56}, 26);
    c.Fill(Sdf::Offset(panel, {0, 3}), Color{0.05f, 0.05f, 0.2f, 0.3f}, 5.0f);
    c.Fill(panel, Color::Hex(0x2f6fb5));
    c.Fill(Sdf::Grow(panel, -6), Color::Hex(0xfff8e6));
    return c;
}

// An equirectangular map: u wraps round the ball, v runs pole to pole.
Canvas Ball() {
    Canvas c(256, 128);
    const Color segs[] = {Color::Hex(0xe63946), Color::Hex(0xffd23f), Color::Hex(0x2f80ed),
                          Color::Hex(0xffffff), Color::Hex(0x2bb673), Color::Hex(0xff8c2a)};
    // Each segment is 42.67 px wide: x 100 gives 2.34 and so segs[2]. The modulo keeps the index
    // inside the array should a point reach x 256.
    c.FillAll([&](Vec2 p) { return segs[static_cast<int>(p.x / (256.0f / 6)) % 6]; });
    // The lines at 0 and 256 are each half cut off and form one full line where the map closes.
    for (int k = 0; k <= 6; ++k)
        c.Fill(Sdf::Box({k * 256.0f / 6, 64}, {0.8f, 70}), Color::Hex(0x000000, 0.25f));
    // The rows near the top and bottom shrink towards the poles, so these strips become round
    // white caps. Painted last, they hide the lines that would crowd together there.
    c.Fill(Sdf::Box({128, 0}, {140, 12}), Color::Hex(0xffffff));
    c.Fill(Sdf::Box({128, 128}, {140, 12}), Color::Hex(0xffffff));
    return c;
}

Canvas ParticleSoft() {
    Canvas c(64, 64);
    c.FillAll([](Vec2 p) {
        // Dividing by 31 rather than 32 brings alpha to zero just before the border, so no square
        // edge shows.
        const float r = (p - Vec2{32, 32}).Length() / 31.0f;
        const float a = r >= 1.0f ? 0.0f : std::pow(1.0f - r * r, 2.0f);
        // The colour stays white where alpha is zero, so filtering does not darken the rim.
        // Halfway out alpha is 0.5625.
        return Color{1, 1, 1, a};
    });
    return c;
}

Canvas White() {
    Canvas c(4, 4);
    c.FillAll(Solid(Color{1, 1, 1, 1}));
    return c;
}

}  // namespace

std::vector<NamedPicture> Pictures::All() {
    using Maker = std::function<Canvas()>;
    // The order here is the order of the result. Icons are wrapped in lambdas because Icon takes
    // arguments; the lambdas capture nothing and so share no state between threads.
    std::vector<std::pair<std::string, Maker>> makers = {
        {"star_on", StarOn},
        {"star_off", StarOff},
        {"lock", Lock},
        {"icon_sound_on", [] { return Icon(Badge::Blue, SoundOn()); }},
        {"icon_sound_off", [] { return Icon(Badge::Grey, SoundOff()); }},
        {"icon_music_on", [] { return Icon(Badge::Purple, MusicNote()); }},
        {"icon_music_off", [] { return Icon(Badge::Grey, MusicOff()); }},
        {"icon_pause", [] { return Icon(Badge::Blue, Pause()); }},
        {"icon_play", [] { return Icon(Badge::Green, Play()); }},
        {"icon_restart", [] { return Icon(Badge::Orange, Restart()); }},
        {"icon_home", [] { return Icon(Badge::Purple, Home()); }},
        {"icon_next", [] { return Icon(Badge::Green, NextArrow()); }},
        {"icon_back", [] { return Icon(Badge::Orange, MirrorX(NextArrow(), 256)); }},
        {"icon_info", [] { return Icon(Badge::Blue, Info()); }},
        {"icon_options", [] { return Icon(Badge::Blue, Cog()); }},
        {"icon_quit", [] { return Icon(Badge::Orange, Power()); }},
        {"icon_sign_in", [] { return Icon(Badge::Green, Player()); }},
        {"icon_leaderboard", [] { return Icon(Badge::Purple, Podium()); }},
        {"icon_achievements", [] { return Icon(Badge::Orange, Medal()); }},
        {"background_sky", BackgroundSky},
        {"background_wall", BackgroundWall},
        {"floor_wood", FloorWood},
        {"can_label_1", CanLabel1},
        {"can_label_2", CanLabel2},
        {"can_label_3", CanLabel3},
        {"can_label_4", CanLabel4},
        {"can_label_explosive", CanLabelExplosive},
        {"can_label_extra", CanLabelExtra},
        {"splat", Splat},
        {"button_round", ButtonRound},
        {"button_panel", ButtonPanel},
        {"ball", Ball},
        {"particle_soft", ParticleSoft},
        {"white", White},
    };
    // The returned list lives until its loop ends, so its entries can be moved out instead of
    // copied.
    for (auto& m : MenuPictures::Makers()) makers.push_back(std::move(m));
    for (auto& m : AdPictures::Makers()) makers.push_back(std::move(m));
    for (auto& m : RoundPictures::Makers()) makers.push_back(std::move(m));
    // Every picture is drawn on its own thread; each owns its canvas and seeds, so the pixels do
    // not depend on the order the threads run in.
    std::vector<std::future<Canvas>> jobs;
    // The async policy rules out lazy running inside get. Each job gets its own copy of the maker.
    for (const auto& m : makers) jobs.push_back(std::async(std::launch::async, m.second));
    std::vector<NamedPicture> out;
    // jobs[i] belongs to makers[i], so names and canvases pair up whichever thread ends first. get
    // waits, and rethrows to the caller what a maker threw.
    for (std::size_t i = 0; i < makers.size(); ++i) out.push_back({makers[i].first, jobs[i].get()});
    // These arrive as finished pictures rather than makers, so they are appended after the
    // threads' results.
    for (auto& board : EndCardPictures::All()) out.push_back(std::move(board));
    return out;
}
