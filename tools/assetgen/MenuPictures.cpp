#include "MenuPictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "PictureKit.h"
#include "ValueNoise.h"

namespace {

using namespace kit;

constexpr float kPi = std::numbers::pi_v<float>;

const Color kTentRed = Color::Hex(0xd23a32);
const Color kTentCream = Color::Hex(0xf6e4c0);
const Color kGold = Color::Hex(0xffc83a);
const Color kDeepWood = Color::Hex(0x5a3216);

// ---------------------------------------------------------------- tent backdrop

// The inside of the booth's tent: striped canvas with folds, a scalloped valance, a string of
// lamps and the wooden counter the cans stand on. Wraps left to right so wide screens repeat it.
Canvas MenuBackdrop() {
    constexpr float W = 1024, H = 1024, stripe = 64;
    Canvas c(1024, 1024);
    c.FillAll([&](Vec2 p) {
        const int k = static_cast<int>(p.x / stripe);
        const float across = std::fmod(p.x, stripe) / stripe;  // 0..1 inside the stripe
        const float fold = 0.84f + 0.16f * std::sin(across * kPi);
        const float dusk = 0.62f + 0.38f * std::clamp(p.y / (H * 0.75f), 0.0f, 1.0f);
        return (k % 2 ? kTentCream : kTentRed).Scaled(fold * dusk);
    });
    // A warm glow in the middle, where the menu sits.
    c.Fill(Sdf::Ellipse({W / 2, H * 0.5f}, {420, 360}), Color::Hex(0xffe6a8, 0.28f), 260.0f);

    // Valance: a red band with scallops in alternating colours and a gold cord.
    c.Fill(Sdf::Box({W / 2, 40}, {W, 52}), Vertical(Color::Hex(0x8e1d1d), kTentRed, 0, 92));
    for (int k = 0; k <= 16; ++k) {
        const Shape scallop = Sdf::WrapX(Sdf::Circle({k * stripe, 92}, 32), W);
        c.Fill(Sdf::Offset(scallop, {0, 5}), Color{0, 0, 0, 0.25f}, 6.0f);
        c.Fill(scallop, k % 2 ? kGold : kTentCream.Scaled(0.96f));
    }
    c.Fill(Sdf::Box({W / 2, 92}, {W, 4}), Color::Hex(0xb8860b));

    // Lamps on a sagging wire: glow, then the bulb.
    for (int span = 0; span < 4; ++span) {
        const float x0 = span * 256.0f;
        for (int i = 0; i <= 8; ++i) {
            const float t = i / 8.0f, x = x0 + t * 256.0f;
            const float y = 170 + 40 * std::sin(t * kPi);
            if (i < 8) {
                const float xn = x + 32, yn = 170 + 40 * std::sin((t + 0.125f) * kPi);
                c.Fill(Sdf::WrapX(Sdf::Segment({x, y}, {xn, yn}, 1.6f), W), Color::Hex(0x3a2412));
            }
            if (i % 2 == 1) {
                c.Fill(Sdf::WrapX(Sdf::Circle({x, y + 12}, 18), W), Color::Hex(0xffe9a0, 0.45f),
                       18.0f);
                c.Fill(Sdf::WrapX(Sdf::Circle({x, y + 12}, 8), W), Color::Hex(0xfff4c8));
            }
        }
    }

    // The counter: a front of vertical boards under a thick top rail.
    const ValueNoise grain(313, 64, 8);
    c.Fill(Sdf::Box({W / 2, 940}, {W, 90}), [&](Vec2 p) {
        const int board = static_cast<int>(p.x / 128.0f);
        return Wood(Color::Hex(0x9c5b2a), p, grain, true, static_cast<float>(board));
    });
    for (int k = 0; k <= 8; ++k)
        c.Fill(Sdf::Box({k * 128.0f, 950}, {2, 80}), Color::Hex(0x3a1f0c, 0.7f));
    c.Fill(Sdf::Box({W / 2, 846}, {W, 26}),
           [&](Vec2 p) { return Wood(Color::Hex(0xc07a3c), p, grain, false, 3.0f); });
    c.Fill(Sdf::Box({W / 2, 822}, {W, 3}), Color::Hex(0xf0b878));
    c.Fill(Sdf::Box({W / 2, 876}, {W, 6}), Color::Hex(0x2a1406, 0.5f), 6.0f);
    return c;
}

// ---------------------------------------------------------------- cans

// One tin can seen from the front: a cylinder shaded across, label band, rims and a shine.
void DrawCan(Canvas& c, Vec2 centre, float w, float h, Color label, Color mark) {
    const Shape body = Sdf::Box(centre, {w / 2, h / 2}, w * 0.08f);
    c.Fill(Sdf::Offset(body, {6, 8}), Color{0, 0, 0, 0.3f}, 10.0f);
    const float left = centre.x - w / 2;
    auto cylinder = [=](Color base) {
        return [=](Vec2 p) {
            const float u = std::clamp((p.x - left) / w, 0.0f, 1.0f);
            return base.Scaled(0.62f + 0.5f * std::sin(u * kPi) - 0.08f * u);
        };
    };
    c.Fill(body, cylinder(Color::Hex(0xd7dde4)));
    const Shape band = Sdf::Intersect(body, Sdf::Box(centre, {w, h * 0.34f}));
    c.Fill(band, cylinder(label));
    c.Fill(Sdf::Star({centre.x, centre.y + h * 0.02f}, h * 0.2f, h * 0.09f, 5, 2), mark);
    for (float dy : {-h * 0.36f, h * 0.36f})
        c.Fill(Sdf::Box({centre.x, centre.y + dy}, {w / 2, 2.5f}), Color{0, 0, 0, 0.25f});
    c.Fill(Sdf::Intersect(body, Sdf::Box({left + w * 0.28f, centre.y}, {w * 0.06f, h})),
           Color{1, 1, 1, 0.35f}, 3.0f);
}

// A pyramid of six cans with a ball resting beside it: the game in one picture.
Canvas CanStack() {
    Canvas c(512, 512);
    const Color labels[] = {Color::Hex(0xe63946), Color::Hex(0x2f80ed), Color::Hex(0x2bb673),
                            Color::Hex(0x8d5be0), Color::Hex(0xff8c2a), Color::Hex(0xe63946)};
    constexpr float w = 112, h = 142;
    const Vec2 spots[] = {{136, 420}, {256, 420}, {376, 420}, {196, 276}, {316, 276}, {256, 132}};
    for (int i = 0; i < 6; ++i) DrawCan(c, spots[i], w, h, labels[i], kGold);
    return c;
}

// ---------------------------------------------------------------- the sign

// A wooden sign with a gold frame and rivets; the game's name is set on it in the scenes, so it
// stays sharp at every size.
Canvas LogoSign() {
    Canvas c(1024, 512);
    const ValueNoise grain(515, 8, 64);
    const Shape board = Sdf::Box({512, 262}, {470, 200}, 60);
    c.Fill(Sdf::Offset(board, {0, 14}), Color{0.05f, 0.02f, 0.0f, 0.45f}, 24.0f);
    c.Fill(board, Solid(kDeepWood));
    const Shape inner = Sdf::Grow(board, -16);
    c.Fill(inner, [&](Vec2 p) {
        const int plank = static_cast<int>((p.y - 62) / 80.0f);
        return Wood(Color::Hex(0xb06a34), p, grain, false, static_cast<float>(plank));
    });
    for (int k = 1; k < 5; ++k)
        c.Fill(Sdf::Intersect(inner, Sdf::Box({512, 62 + k * 80.0f}, {500, 2})),
               Color::Hex(0x3a1f0c, 0.6f));
    c.Fill(Sdf::Outline(Sdf::Grow(board, -30), 6), Vertical(Color::Hex(0xffe58a), kGold, 60, 460));
    c.Fill(Sdf::Intersect(inner, Sdf::Ellipse({512, 110}, {420, 60})), Color{1, 1, 1, 0.12f},
           30.0f);
    for (Vec2 r : {Vec2{92, 112}, Vec2{932, 112}, Vec2{92, 412}, Vec2{932, 412}}) {
        c.Fill(Sdf::Circle(r, 13), Color::Hex(0x6b6f78));
        c.Fill(Sdf::Circle(r + Vec2{-3, -3}, 6), Color::Hex(0xe8ecf2));
    }
    // Little gold stars where the name's lines end.
    for (Vec2 s : {Vec2{110, 262}, Vec2{914, 262}})
        c.Fill(Sdf::Star(s, 30, 13, 5, 3),
               Vertical(Color::Hex(0xfff1a6), kGold, s.y - 30, s.y + 30));
    return c;
}

// ---------------------------------------------------------------- level cells and buttons

// A lid-like tile: wooden rim, cream face, a soft shine on top. The locked one is slate.
Canvas Cell(bool locked) {
    Canvas c(256, 256);
    const Shape tile = Sdf::Box({128, 124}, {116, 112}, 34);
    const Color rim = locked ? Color::Hex(0x4b5563) : Color::Hex(0x8a4f22);
    WithShadow(c, tile, Solid(rim), 8.0f);
    const Shape face = Sdf::Grow(tile, -12);
    c.Fill(face, locked ? Vertical(Color::Hex(0x94a0b0), Color::Hex(0x6b7686), 20, 230)
                        : Vertical(Color::Hex(0xfff7e2), Color::Hex(0xf1d7a0), 20, 230));
    c.Fill(Sdf::Intersect(face, Sdf::Ellipse({128, 44}, {110, 40})), Color{1, 1, 1, 0.35f}, 6.0f);
    return c;
}

// The ring the key focus puts round a level cell: a gold band hugging the tile with a soft
// glow, seen from across the room on a TV.
Canvas CellRing() {
    Canvas c(256, 256);
    const Shape ring = Sdf::Box({128, 124}, {121, 117}, 38);
    c.Fill(Sdf::Outline(ring, 9), Color::Hex(0xfff3a6, 0.5f), 8.0f);
    c.Fill(Sdf::Outline(ring, 4.5f), Color::Hex(0xffc21a));
    return c;
}

// A row of three star slots, `lit` of them gold: the stars a level cell shows.
Canvas StarRow(int lit) {
    Canvas c(512, 192);
    for (int k = 0; k < 3; ++k) {
        const Vec2 centre{96.0f + 160.0f * k, k == 1 ? 88.0f : 104.0f};
        const float outer = k == 1 ? 84.0f : 70.0f;
        const Shape star = Sdf::Star(centre, outer, outer * 0.45f, 5, 8);
        if (k < lit) {
            WithShadow(c, Sdf::Grow(star, 5), Solid(Color::Hex(0xc06a00)));
            c.Fill(star, Vertical(Color::Hex(0xffe867), Color::Hex(0xffae00), centre.y - outer,
                                  centre.y + outer));
            c.Fill(Sdf::Intersect(star, Sdf::Ellipse(centre + Vec2{-14, -30}, {34, 18})),
                   Color{1, 1, 1, 0.45f}, 2.0f);
        } else {
            c.Fill(Sdf::Grow(star, 5), Color::Hex(0x4b5563, 0.55f));
            c.Fill(star, Color::Hex(0x9aa3ae, 0.6f));
        }
    }
    return c;
}

// A wide glossy pill for the menu's main actions.
Canvas WideButton(Color base) {
    Canvas c(512, 160);
    const Shape pill = Sdf::Box({256, 76}, {240, 62}, 62);
    WithShadow(c, pill, Solid(base.Scaled(0.62f)), 8.0f);
    const Shape face = Sdf::Grow(pill, -8);
    c.Fill(face, Vertical(base.Mix(Color{1, 1, 1, 1}, 0.35f), base, 14, 140));
    c.Fill(Sdf::Intersect(face, Sdf::Box({256, 40}, {220, 22}, 22)), Color{1, 1, 1, 0.3f}, 4.0f);
    return c;
}

// A board of planks behind the help and info texts.
Canvas PanelBoard() {
    Canvas c(512, 640);
    const ValueNoise grain(727, 8, 64);
    const Shape board = Sdf::Box({256, 316}, {236, 300}, 40);
    WithShadow(c, board, Solid(kDeepWood), 10.0f);
    const Shape inner = Sdf::Grow(board, -14);
    c.Fill(inner, [&](Vec2 p) {
        const int plank = static_cast<int>(p.y / 90.0f);
        return Wood(Color::Hex(0xf0d9ae), p, grain, false, static_cast<float>(plank));
    });
    for (int k = 1; k < 7; ++k)
        c.Fill(Sdf::Intersect(inner, Sdf::Box({256, k * 90.0f}, {240, 1.5f})),
               Color::Hex(0x8a5a2b, 0.5f));
    return c;
}

}  // namespace

std::vector<std::pair<std::string, std::function<Canvas()>>> MenuPictures::Makers() {
    return {
        {"menu_backdrop", MenuBackdrop},
        {"can_stack", CanStack},
        {"logo_sign", LogoSign},
        {"cell_open", [] { return Cell(false); }},
        {"cell_locked", [] { return Cell(true); }},
        {"cell_ring", CellRing},
        {"button_wide_green", [] { return WideButton(Color::Hex(0x2fb457)); }},
        {"button_wide_blue", [] { return WideButton(Color::Hex(0x2f7fe0)); }},
        {"button_wide_orange", [] { return WideButton(Color::Hex(0xff8a1f)); }},
        {"panel_board", PanelBoard},
        {"stars_0", [] { return StarRow(0); }},
        {"stars_1", [] { return StarRow(1); }},
        {"stars_2", [] { return StarRow(2); }},
        {"stars_3", [] { return StarRow(3); }},
    };
}
