#include "EndCardPictures.h"

#include <cmath>

namespace {

Paint Vertical(Color top, Color bottom, float y0, float y1) {
    return [=](Vec2 p) { return top.Mix(bottom, (p.y - y0) / (y1 - y0)); };
}

// A board with a thick navy rim, a blue header band and a warm cream face. The header is where
// the level line sits; the face carries stars, messages and buttons.
Canvas Panel(int w, int h, float header) {
    Canvas c(w, h);
    const float fw = static_cast<float>(w), fh = static_cast<float>(h);
    const Vec2 mid{fw / 2, fh / 2 - 4};
    const Vec2 half{fw / 2 - 12, fh / 2 - 16};
    const Shape outer = Sdf::Box(mid, half, 44);
    c.Fill(Sdf::Offset(outer, {0, 10}), Color{0.02f, 0.03f, 0.12f, 0.45f}, 14.0f);
    c.Fill(outer, Vertical(Color::Hex(0x3d7fd0), Color::Hex(0x1d3f7a), 0, fh));
    const Shape face = Sdf::Grow(outer, -14);
    c.Fill(face, Vertical(Color::Hex(0xfffbef), Color::Hex(0xf6e7c4), header, fh));
    const Shape band = Sdf::Intersect(face, Sdf::Box({fw / 2, 0}, {fw, header}));
    c.Fill(band, Vertical(Color::Hex(0x5aa2ec), Color::Hex(0x2e6bbf), 0, header));
    // A thin highlight under the band and a gloss along the top edge.
    c.Fill(Sdf::Intersect(face, Sdf::Box({fw / 2, header}, {fw, 3})), Color::Hex(0x173462, 0.6f));
    c.Fill(Sdf::Intersect(band, Sdf::Box({fw / 2, 30}, {fw, 8})), Color{1, 1, 1, 0.25f}, 4.0f);
    return c;
}

// A red ribbon with folded tails; text is drawn on it by the game.
Canvas Ribbon() {
    Canvas c(512, 144);
    const Color dark = Color::Hex(0x8c1420), mid = Color::Hex(0xd62839),
                light = Color::Hex(0xf25c54);
    const Shape leftTail = Sdf::Polygon({{8, 44}, {96, 44}, {96, 124}, {8, 124}, {40, 84}}, 3);
    const Shape rightTail =
        Sdf::Polygon({{504, 44}, {416, 44}, {416, 124}, {504, 124}, {472, 84}}, 3);
    c.Fill(Sdf::Offset(Sdf::Union(leftTail, rightTail), {0, 6}), Color{0, 0, 0, 0.3f}, 8.0f);
    c.Fill(leftTail, dark);
    c.Fill(rightTail, dark);
    // The folds where the tails pass behind the band.
    c.Fill(Sdf::Polygon({{72, 104}, {96, 104}, {96, 128}}), Color::Hex(0x5c0b14));
    c.Fill(Sdf::Polygon({{440, 104}, {416, 104}, {416, 128}}), Color::Hex(0x5c0b14));
    const Shape band = Sdf::Box({256, 64}, {176, 44}, 6);
    c.Fill(Sdf::Offset(band, {0, 6}), Color{0, 0, 0, 0.3f}, 8.0f);
    c.Fill(band, Vertical(light, mid, 20, 108));
    c.Fill(Sdf::Intersect(band, Sdf::Box({256, 30}, {180, 8})), Color{1, 1, 1, 0.22f}, 3.0f);
    c.Fill(Sdf::Outline(Sdf::Grow(band, -7), 1.5f), Color::Hex(0xffd6a0, 0.7f));
    return c;
}

// An upward swipe: a trail of dots growing towards an arrow head, and a fingertip at its foot.
Canvas SwipeHint() {
    Canvas c(160, 320);
    for (int i = 0; i < 5; ++i) {
        const float y = 236 - 38.0f * static_cast<float>(i);
        const float r = 6 + 2.0f * static_cast<float>(i);
        c.Fill(Sdf::Circle({80, y}, r + 3), Color::Hex(0x1d3f7a, 0.6f));
        c.Fill(Sdf::Circle({80, y}, r), Color{1, 1, 1, 0.95f});
    }
    const Shape head = Sdf::Polygon({{80, 8}, {134, 70}, {26, 70}}, 6);
    c.Fill(Sdf::Grow(head, 5), Color::Hex(0x1d3f7a, 0.7f));
    c.Fill(head, Vertical(Color::Hex(0xffe867), Color::Hex(0xffae00), 8, 70));
    const Shape tip = Sdf::Circle({80, 282}, 30);
    c.Fill(Sdf::Grow(tip, 5), Color::Hex(0x1d3f7a, 0.7f));
    c.Fill(tip, Vertical(Color::Hex(0xffe2c6), Color::Hex(0xf0b48a), 250, 312));
    c.Fill(Sdf::Outline(Sdf::Circle({80, 282}, 42), 3), Color{1, 1, 1, 0.8f}, 1.5f);
    return c;
}

// The fingertip the first level's hint drags across the screen.
Canvas HintFinger() {
    Canvas c(128, 128);
    const Shape tip = Sdf::Circle({64, 64}, 34);
    c.Fill(Sdf::Grow(tip, 5), Color::Hex(0x1d3f7a, 0.7f));
    c.Fill(tip, Vertical(Color::Hex(0xffe2c6), Color::Hex(0xf0b48a), 30, 98));
    c.Fill(Sdf::Outline(Sdf::Circle({64, 64}, 50), 4), Color{1, 1, 1, 0.85f}, 1.5f);
    return c;
}

// The ring key navigation puts round the button it is on.
Canvas HighlightRing() {
    Canvas c(256, 256);
    c.Fill(Sdf::Outline(Sdf::Circle({128, 128}, 112), 12), Color::Hex(0xfff3a6, 0.45f), 10.0f);
    c.Fill(Sdf::Outline(Sdf::Circle({128, 128}, 112), 6), Color::Hex(0xffd23c));
    return c;
}

}  // namespace

std::vector<NamedPicture> EndCardPictures::All() {
    return {
        {"card_panel", Panel(400, 640, 96)}, {"card_panel_wide", Panel(720, 440, 96)},
        {"pause_panel", Panel(400, 500, 96)},
        {"result_ribbon", Ribbon()},         {"swipe_hint", SwipeHint()},
        {"highlight_ring", HighlightRing()}, {"hint_finger", HintFinger()},
    };
}
