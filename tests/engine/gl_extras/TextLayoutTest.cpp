/*
 * Checks how text becomes positioned, coloured quads, using a made-up font with numbers simple
 * enough to work out by hand. The fixture builds that font anew for each test, so kerning added in
 * one does not reach another, and Lay passes text and style to TextLayout::Build with it. The
 * result carries the quads, the block's corners and line count, plus lists of tag errors and
 * missing glyphs. The last tests call the UTF-8 decoder and the colour parser directly.
 */
#include <gtest/gtest.h>

#include "engine/gl/text/RichText.h"
#include "engine/gl/text/SdfFontAtlas.h"
#include "engine/gl/text/TextLayout.h"

namespace {
// A monospaced font with round numbers: advance 0.5, ink from 0.05 to 0.45 and from the
// baseline to 0.7, ascent 0.8, descent -0.2, so one line is exactly 1 high.
class FakeFont : public ::testing::Test {
protected:
    FakeFont() {
        font.SetMetrics(0.8f, -0.2f, 0.0f, 0.05f);
        GlyphInfo g;
        g.advance = 0.5f;
        g.quadMin = {0.05f, 0.0f};
        g.quadMax = {0.45f, 0.7f};
        // The glyphs share one shape, but each gets a uvMin made from its code, such as 65 / 256
        // for 'A', so a test can tell which glyph a quad came from. The '?' must be in the set
        // because it replaces missing glyphs.
        for (char32_t c : std::u32string(U"ABCVabc?<>/=#")) {
            g.uvMin = {static_cast<float>(c) / 256.0f, 0};
            g.uvMax = g.uvMin + Vector2(0.01f, 0.02f);
            font.AddGlyph(c, g);
        }
        GlyphInfo space;
        // The space has an advance but no quad, so it moves the pen and draws nothing.
        space.advance = 0.25f;
        font.AddGlyph(U' ', space);
    }
    TextLayoutResult Lay(std::string_view text, TextStyle style = {}) {
        return TextLayout::Build(text, style, font);
    }
    SdfFontAtlas font;
};

// Compares with a tolerance because blending and dividing by 255 do not give exact floats.
bool Same(const Color& a, const Color& b) {
    return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f &&
           std::abs(a.b - b.b) < 1e-4f && std::abs(a.a - b.a) < 1e-4f;
}
}  // namespace

TEST_F(FakeFont, GlyphsAdvanceAlongTheBaselineAndSpacesDrawNothing) {
    auto r = Lay("AB C");
    ASSERT_EQ(r.quads.size(), 3u);
    // Upper-left anchor: the ascent line is y = 0, so the baseline is at -0.8.
    EXPECT_FLOAT_EQ(r.quads[0].min.x, 0.05f);
    EXPECT_FLOAT_EQ(r.quads[0].min.y, -0.8f);
    // The ink top is 0.7 above the baseline: -0.8 + 0.7 = -0.1.
    EXPECT_FLOAT_EQ(r.quads[0].max.y, -0.1f);
    EXPECT_FLOAT_EQ(r.quads[1].min.x, 0.55f);
    EXPECT_FLOAT_EQ(r.quads[2].min.x, 1.30f);  // 0.5 + 0.5 + 0.25 + 0.05
    // The block is measured by advances and not by ink: 3 * 0.5 + 0.25 = 1.75, while the ink of C
    // ends at 1.70.
    EXPECT_FLOAT_EQ(r.blockMax.x, 1.75f);
    EXPECT_EQ(r.quads[1].uvMin, font.Find(U'B')->uvMin);
}

TEST_F(FakeFont, AnchorPutsTheNamedPointOfTheBlockOnTheOrigin) {
    // "AB" is 1.0 wide and 1.0 high (ascent 0.8 to descent -0.2).
    struct Case {
        TextAnchor anchor;
        Vector2 min, max;
    } cases[] = {
        {TextAnchor::UpperLeft, {0, -1}, {1, 0}},
        {TextAnchor::UpperCenter, {-0.5f, -1}, {0.5f, 0}},
        {TextAnchor::UpperRight, {-1, -1}, {0, 0}},
        {TextAnchor::MiddleLeft, {0, -0.5f}, {1, 0.5f}},
        {TextAnchor::MiddleCenter, {-0.5f, -0.5f}, {0.5f, 0.5f}},
        {TextAnchor::MiddleRight, {-1, -0.5f}, {0, 0.5f}},
        {TextAnchor::LowerLeft, {0, 0}, {1, 1}},
        {TextAnchor::LowerCenter, {-0.5f, 0}, {0.5f, 1}},
        {TextAnchor::LowerRight, {-1, 0}, {0, 1}},
    };
    for (auto& c : cases) {
        TextStyle style;
        style.anchor = c.anchor;
        auto r = Lay("AB", style);
        SCOPED_TRACE(static_cast<int>(c.anchor));
        EXPECT_NEAR(r.blockMin.x, c.min.x, 1e-5f);
        EXPECT_NEAR(r.blockMin.y, c.min.y, 1e-5f);
        EXPECT_NEAR(r.blockMax.x, c.max.x, 1e-5f);
        EXPECT_NEAR(r.blockMax.y, c.max.y, 1e-5f);
        // The ink keeps its 0.05 offset from the block's left edge for every anchor, which shows
        // that the quads move together with the block.
        EXPECT_NEAR(r.quads[0].min.x - r.blockMin.x, 0.05f, 1e-5f);
    }
}

TEST_F(FakeFont, LinesBreakAndAlignWithinTheWidestLine) {
    struct Case {
        TextAlignment alignment;
        // The lines are 2.0 and 1.0 wide, which leaves 1.0 free. Left shifts the second line by 0,
        // Center by 0.5 and Right by 1.0, and the ink starts 0.05 further on.
        float secondLineX;
    } cases[] = {{TextAlignment::Left, 0.05f},
                 {TextAlignment::Center, 0.55f},
                 {TextAlignment::Right, 1.05f}};
    for (auto& c : cases) {
        TextStyle style;
        style.alignment = c.alignment;
        auto r = Lay("AAAA\r\nAA", style);
        SCOPED_TRACE(static_cast<int>(c.alignment));
        // Six quads on two lines: the \r\n pair is one break, and the \r draws no fallback glyph.
        ASSERT_EQ(r.quads.size(), 6u);
        EXPECT_EQ(r.lineCount, 2);
        EXPECT_EQ(r.quads[4].line, 1);
        EXPECT_FLOAT_EQ(r.quads[0].min.x, 0.05f);  // the widest line fills the block
        EXPECT_FLOAT_EQ(r.quads[4].min.x, c.secondLineX);
        EXPECT_FLOAT_EQ(r.quads[4].min.y, -1.8f);  // one line height below the first baseline
        EXPECT_FLOAT_EQ(r.blockMin.y, -2.0f);
    }
}

TEST_F(FakeFont, SizeAndLineSpacingScaleTheLayout) {
    TextStyle style;
    style.size = 2;
    style.lineSpacing = 1.5f;
    auto r = Lay("A\nB", style);
    ASSERT_EQ(r.quads.size(), 2u);
    EXPECT_FLOAT_EQ(r.quads[0].min.y, -1.6f);
    EXPECT_FLOAT_EQ(r.quads[0].max.x, 0.9f);
    // At size 2 the first baseline is at -0.8 * 2 = -1.6, and the next is 1 * 2 * 1.5 = 3 lower.
    // Spacing acts only between lines: the block ends just the scaled descent, 0.4, under the last
    // baseline.
    EXPECT_FLOAT_EQ(r.quads[1].min.y, -1.6f - 3.0f);
    EXPECT_FLOAT_EQ(r.blockMin.y, -1.6f - 3.0f - 0.4f);
}

TEST_F(FakeFont, KerningShiftsTheSecondGlyphOfAPair) {
    font.AddKerning(U'A', U'V', -0.1f);
    auto r = Lay("AVA");
    ASSERT_EQ(r.quads.size(), 3u);
    // The pen stands at 0.5 - 0.1 = 0.4 and the ink starts 0.05 later. The pull also carries over
    // to the third glyph, at 0.4 + 0.5 + 0.05 = 0.95.
    EXPECT_FLOAT_EQ(r.quads[1].min.x, 0.45f);
    EXPECT_FLOAT_EQ(r.quads[2].min.x, 0.95f);  // no pair V-A: only the one pull
}

TEST_F(FakeFont, ColorTagsColourTheirSpanAndNest) {
    TextStyle style;
    style.color = Color(1, 1, 1, 0.5f);
    // Closing the inner tag returns to the enclosing colour and not to the style's, so the second
    // B is red again.
    auto r = Lay("A<color=#FF0000>B<color=blue>C</color>B</color>A", style);
    EXPECT_TRUE(r.errors.empty());
    ASSERT_EQ(r.quads.size(), 5u);
    EXPECT_TRUE(Same(r.quads[0].top, Color(1, 1, 1, 0.5f)));
    EXPECT_TRUE(Same(r.quads[1].top, Color(1, 0, 0, 0.5f)));  // the text's alpha still fades it
    EXPECT_TRUE(Same(r.quads[2].bottom, Color(0, 0, 1, 0.5f)));
    EXPECT_TRUE(Same(r.quads[3].top, Color(1, 0, 0, 0.5f)));
    EXPECT_TRUE(Same(r.quads[4].top, Color(1, 1, 1, 0.5f)));
    // Four advances of 0.5 plus the 0.05 before the ink.
    EXPECT_FLOAT_EQ(r.quads[4].min.x, 2.05f);  // tags take no room
}

TEST_F(FakeFont, BrokenTagsShowAsWrittenAndAreReported) {
    struct Case {
        const char* text;
        bool richText;
        // A rejected tag is drawn character by character: "<color=nope>" is 12 characters, and the
        // A makes 13.
        std::size_t quads;
        const char* error;  // nullptr: none expected
    } cases[] = {
        {"<color=nope>A", true, 13, "bad colour tag"},
        {"<color=#12>A", true, 12, "bad colour tag"},
        {"A</color>", true, 9, "without an open"},
        {"<color=red>A", false, 12, nullptr},
        {"<b>A", true, 4, nullptr},  // other tags are plain text
    };
    for (auto& c : cases) {
        auto r = Lay(c.text, [&] {
            TextStyle s;
            s.richText = c.richText;
            return s;
        }());
        SCOPED_TRACE(c.text);
        // Every character draws: letters the fake font lacks fall back to '?'.
        EXPECT_EQ(r.quads.size(), c.quads);
        if (c.error) {
            ASSERT_EQ(r.errors.size(), 1u);
            EXPECT_NE(r.errors[0].find(c.error), std::string::npos) << r.errors[0];
        } else {
            EXPECT_TRUE(r.errors.empty());
        }
    }
}

TEST_F(FakeFont, GradientRunsFromTopToBottomOfEachLine) {
    TextStyle style;
    style.useGradient = true;
    style.gradientTop = Color(1, 0, 0, 1);
    style.gradientBottom = Color(0, 0, 1, 1);
    style.color = Color(1, 1, 1, 0.5f);
    auto r = Lay("A\n<color=green>B</color>", style);
    ASSERT_EQ(r.quads.size(), 2u);
    // Ink spans y 0..0.7 of a line running from -0.2 to 0.8: 0.9 and 0.2 of the way up.
    EXPECT_TRUE(Same(r.quads[0].top, Color(0.9f, 0, 0.1f, 0.5f)));
    // The gradient's own colours are opaque; the alpha of 0.5 comes from style.color, which fades
    // gradient and tagged text alike.
    EXPECT_TRUE(Same(r.quads[0].bottom, Color(0.2f, 0, 0.8f, 0.5f)));
    EXPECT_TRUE(Same(r.quads[1].top, Color(0, 0.5f, 0, 0.5f)));  // tags win over the gradient
}

TEST_F(FakeFont, MissingGlyphsFallBackAndAreListedOnce) {
    auto r = Lay("A\xC3\xA9\xC3\xA9");  // A, e-acute twice
    ASSERT_EQ(r.quads.size(), 3u);
    // Both unknown letters get a quad, but the missing list names each code point once.
    ASSERT_EQ(r.missing.size(), 1u);
    EXPECT_EQ(r.missing[0], U'\u00E9');
    EXPECT_EQ(r.quads[1].uvMin, font.Find(U'?')->uvMin);
}

TEST_F(FakeFont, EmptyTextHasOneEmptyLine) {
    auto r = Lay("");
    EXPECT_TRUE(r.quads.empty());
    EXPECT_EQ(r.lineCount, 1);
    // Even empty text keeps the height of one line, from 0 down to -1.
    EXPECT_FLOAT_EQ(r.blockMin.y, -1.0f);
}

TEST(RichText, DecodesUtf8AndReplacesBrokenSequences) {
    EXPECT_EQ(RichText::DecodeUtf8("a\xC3\xA9\xE2\x98\x85"), std::u32string(U"a\u00E9\u2605"));
    // A lead byte with nothing after it becomes one replacement character.
    EXPECT_EQ(RichText::DecodeUtf8("a\xC3"), std::u32string(U"a\uFFFD"));
    // The literal is split because a hex escape takes in every hex digit that follows, and 'b' is
    // one.
    EXPECT_EQ(RichText::DecodeUtf8("\xFF"
                                   "b"),
              std::u32string(U"\uFFFD"
                             "b"));
    // Only the stray lead byte is replaced. The '(' is no continuation byte, so it is kept and
    // decoded as itself.
    EXPECT_EQ(RichText::DecodeUtf8("\xC3(x"), std::u32string(U"\uFFFD(x"));
}

TEST(RichText, ParsesHexAndNamedColours) {
    auto c = RichText::ParseColor("#3366FF80");
    ASSERT_TRUE(c);
    // Each pair of digits is divided by 255: 0x33 is 51 / 255 = 0.2 and 0x66 is 102 / 255 = 0.4.
    EXPECT_TRUE(Same(*c, Color(0.2f, 0.4f, 1.0f, 128 / 255.0f)));
    EXPECT_TRUE(Same(*RichText::ParseColor("yellow"), Color(1, 0.92f, 0.016f)));
    // An empty result marks refusal: digits that are not hex, the three-digit short form, and
    // names with a capital letter, since names must match in case.
    EXPECT_FALSE(RichText::ParseColor("#GG0000"));
    EXPECT_FALSE(RichText::ParseColor("#FFF"));
    EXPECT_FALSE(RichText::ParseColor("Red"));
}
