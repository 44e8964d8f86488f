/*
 * Draws the placeholder ad pictures by painting shapes on a Canvas from back to front, so a later
 * fill covers an earlier one. The five picture functions share HazardBand for the stripes and Can
 * for the tins, and Makers pairs each of them with its asset name. Coordinates are pixels with y
 * growing downwards. All but the close button carry the striped band.
 */
#include "AdPictures.h"

#include <cmath>

#include "PictureKit.h"

namespace {
using kit::Solid;
using kit::Vertical;

const Color kHazardYellow = Color::Hex(0xffcc1f);
const Color kHazardInk = Color::Hex(0x1c1c24);

// Yellow and black diagonal stripes inside a shape: the mark of a test creative.
void HazardBand(Canvas& c, const Shape& band, float period) {
    // Points with the same x + y share a colour, which makes the stripes diagonal. Since fmod
    // keeps the sign of its argument, the four added periods keep slightly negative sums in range.
    // With period 28, a sum of 13 gives 0.46 and yellow, a sum of 14 gives 0.5 and ink.
    c.Fill(band, [=](Vec2 p) {
        float t = std::fmod(p.x + p.y + 4 * period, period) / period;
        return t < 0.5f ? kHazardYellow : kHazardInk;
    });
}

// A can seen from the side: body, rim and a label band.
void Can(Canvas& c, Vec2 foot, float w, float h, Color label) {
    // The foot is the middle of the bottom edge, so callers can stand a can on a shelf by passing
    // the shelf's y.
    Shape body = Sdf::Box({foot.x, foot.y - h / 2}, {w / 2, h / 2}, w * 0.12f);
    // The shadow is painted before the body, which leaves just its offset edge in view.
    c.Fill(Sdf::Offset(body, {5, 7}), Color{0, 0, 0, 0.28f}, 8.0f);
    c.Fill(body, [=](Vec2 p) {
        // s runs from 0 at the left edge to 1 at the right. The shade is 0.72 at the sides and
        // 1.22 in the middle, so the mix with white goes from 0.12 to 0.62 and the can looks
        // round.
        float s = (p.x - (foot.x - w / 2)) / w;
        float shade = 0.72f + 0.5f * std::sin(s * 3.1416f);
        return Color::Hex(0xc9ced8).Mix(Color::Hex(0xffffff), shade - 0.6f);
    });
    // The box is wider than the can on purpose; the intersection trims the label to the body's
    // outline. It covers 52 percent of the height.
    Shape band = Sdf::Intersect(body, Sdf::Box({foot.x, foot.y - h * 0.5f}, {w, h * 0.26f}));
    c.Fill(band, Vertical(label, label.Mix(Color::Hex(0x000000), 0.25f), foot.y - h, foot.y));
    c.Fill(Sdf::Box({foot.x, foot.y - h + 4}, {w / 2 - 2, 4}, 3), Color::Hex(0x8d939e));
}

Canvas Banner() {
    // The stripes take x 0 to 112 and the dark divider 112 to 120.
    Canvas c(1024, 128);
    c.FillAll(Vertical(Color::Hex(0x2f7fe0), Color::Hex(0x1c4f9c), 0, 128));
    // The test band down the left end, then a little shelf of cans and a ball on the right.
    HazardBand(c, Sdf::Box({56, 64}, {56, 64}), 28);
    c.Fill(Sdf::Box({116, 64}, {4, 64}), Color::Hex(0x0f2c5c));
    for (int i = 0; i < 3; ++i)
        Can(c, {820.0f + 52.0f * static_cast<float>(i), 112}, 40, 64,
            i == 1 ? Color::Hex(0xe8412c) : Color::Hex(0x2fb457));
    // Its foot at y = 50 is 2 pixels below the tops of the lower cans (112 - 64 = 48), and x = 846
    // is midway between the first two, so it rests on both.
    Can(c, {846, 50}, 40, 40, Color::Hex(0xffb02e));
    c.Fill(Sdf::Circle({968, 86}, 22),
           Vertical(Color::Hex(0xff6a5c), Color::Hex(0xb81f2f), 64, 108));
    c.Fill(Sdf::Box({512, 124}, {512, 4}), Color{1, 1, 1, 0.25f});
    return c;
}

Canvas Interstitial() {
    Canvas c(720, 1280);
    c.FillAll(Vertical(Color::Hex(0x7fd3ff), Color::Hex(0xffe6a8), 0, 1280));
    // Sun, a plank shelf and a pyramid of cans under a flying ball.
    c.Fill(Sdf::Circle({560, 260}, 110), Color::Hex(0xfff3b0, 0.9f), 30.0f);
    c.Fill(Sdf::Box({360, 980}, {320, 26}, 8),
           Vertical(Color::Hex(0xb9793f), Color::Hex(0x7a4a22), 954, 1006));
    const Color labels[] = {Color::Hex(0xe8412c), Color::Hex(0x2fb457), Color::Hex(0x2f7fe0)};
    // Rows hold 3, 2 and 1 cans.
    for (int row = 0; row < 3; ++row)
        for (int i = 0; i <= 2 - row; ++i) {
            // Centres each row on x = 360: the lowest has cans at 230, 360 and 490, the next at
            // 295 and 425. Rows rise by 170 for cans 168 high, and the lowest stands on the
            // shelf's top edge at 980 - 26 = 954.
            float x = 360 + (static_cast<float>(i) - (2 - row) / 2.0f) * 130;
            Can(c, {x, 954.0f - 170.0f * static_cast<float>(row)}, 110, 168, labels[(row + i) % 3]);
        }
    c.Fill(Sdf::Circle({170, 420}, 58),
           Vertical(Color::Hex(0xff6a5c), Color::Hex(0xb81f2f), 362, 478));
    // Three shrinking dots trail down and to the left of the ball, with radii 11, 8 and 5, so it
    // seems to fly towards the cans.
    for (int i = 1; i <= 3; ++i)
        c.Fill(Sdf::Circle({170.0f - 46.0f * i, 470.0f + 34.0f * i}, 14.0f - 3.0f * i),
               Color{1, 1, 1, 0.7f});
    // Test bands across the top and bottom, and a frame.
    HazardBand(c, Sdf::Box({360, 40}, {360, 40}), 48);
    HazardBand(c, Sdf::Box({360, 1240}, {360, 40}), 48);
    // The bands and the frame come last so that nothing in the scene covers them.
    c.Fill(Sdf::Outline(Sdf::Box({360, 640}, {352, 632}, 0), 8), kHazardInk);
    return c;
}

Canvas Rewarded() {
    Canvas c(720, 1280);
    c.FillAll(Vertical(Color::Hex(0x3a2e5c), Color::Hex(0x140f26), 0, 1280));
    // A screen with a play mark, and a chest of coins for the reward.
    Shape screen = Sdf::Box({360, 480}, {300, 190}, 24);
    c.Fill(Sdf::Offset(screen, {0, 10}), Color{0, 0, 0, 0.4f}, 14.0f);
    c.Fill(screen, Vertical(Color::Hex(0x5aa2ec), Color::Hex(0x2e6bbf), 290, 670));
    // The corners average to (360, 480), the middle of the screen, so the mark looks centred
    // although its box is not.
    c.Fill(Sdf::Polygon({{320, 400}, {320, 560}, {440, 480}}, 10), Color{1, 1, 1, 0.95f});
    Shape chest = Sdf::Box({360, 900}, {170, 100}, 18);
    c.Fill(chest, Vertical(Color::Hex(0xb9793f), Color::Hex(0x6e3f1c), 800, 1000));
    c.Fill(Sdf::Box({360, 830}, {176, 14}, 6), Color::Hex(0xffcc1f));
    c.Fill(Sdf::Box({360, 900}, {26, 34}, 8), Color::Hex(0xffcc1f));
    // The coins end at y = 796, just above the chest's top edge at 800.
    for (int i = 0; i < 5; ++i)
        c.Fill(Sdf::Circle({240.0f + 60.0f * static_cast<float>(i), 770}, 26),
               Vertical(Color::Hex(0xffe36b), Color::Hex(0xd49a0f), 744, 796));
    HazardBand(c, Sdf::Box({360, 40}, {360, 40}), 48);
    HazardBand(c, Sdf::Box({360, 1240}, {360, 40}), 48);
    return c;
}

Canvas AppOpen() {
    Canvas c(720, 1280);
    c.FillAll(Vertical(Color::Hex(0xfffbef), Color::Hex(0xf6e7c4), 0, 1280));
    Shape card = Sdf::Box({360, 600}, {260, 300}, 48);
    c.Fill(Sdf::Offset(card, {0, 14}), Color{0, 0, 0, 0.25f}, 20.0f);
    c.Fill(card, Vertical(Color::Hex(0x2fb457), Color::Hex(0x1d7a3a), 300, 900));
    Can(c, {360, 760}, 150, 230, Color::Hex(0xe8412c));
    HazardBand(c, Sdf::Box({360, 1200}, {360, 30}), 40);
    return c;
}

Canvas CloseButton() {
    // There is no background fill here, unlike in the other pictures: outside the disc and its
    // shadow the canvas stays as it was created.
    Canvas c(128, 128);
    Shape disc = Sdf::Circle({64, 64}, 56);
    c.Fill(Sdf::Offset(disc, {0, 4}), Color{0, 0, 0, 0.35f}, 6.0f);
    c.Fill(disc, Color::Hex(0x1c1c24, 0.92f));
    c.Fill(Sdf::Outline(disc, 3), Color{1, 1, 1, 0.9f});
    c.Fill(Sdf::Union(Sdf::Segment({42, 42}, {86, 86}, 7), Sdf::Segment({86, 42}, {42, 86}, 7)),
           Color{1, 1, 1, 1});
    return c;
}
}  // namespace

// Hands out the functions and not finished pictures, so a canvas is drawn only when the caller
// invokes its maker.
std::vector<std::pair<std::string, std::function<Canvas()>>> AdPictures::Makers() {
    return {
        {"ad_test_banner", Banner},     {"ad_test_interstitial", Interstitial},
        {"ad_test_rewarded", Rewarded}, {"ad_test_app_open", AppOpen},
        {"ad_test_close", CloseButton},
    };
}
