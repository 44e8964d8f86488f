/*
 * Follows a glyph atlas from baking, through lookups by code point, to a save and load round trip.
 * Most tests read one font that FontLibrary returns by name, and check its glyph records, kerning
 * and pixel bytes against rules that hold for that typeface. Rectangles in the atlas are stored as
 * fractions of its width and height, so they have to be scaled before a pixel can be read. The
 * failure tests hand over bad files and expect a null result together with a logged line or an
 * error text.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <iterator>

#include "engine/gl/text/FontLibrary.h"
#include "engine/gl/text/SdfFontAtlas.h"
#include "support/LogCapture.h"

namespace {
const SdfFontAtlas& Sans() {
    const SdfFontAtlas* font = FontLibrary::Get("DejaVuSans");
    EXPECT_NE(font, nullptr);
    return *font;
}

// Pixels lie row after row, one byte each. The min calls keep a coordinate of exactly 1 inside the
// atlas: with a width of 512, u = 1 gives 512 and is cut to 511. Negative coordinates are not
// clamped.
int Pixel(const SdfFontAtlas& f, float u, float v) {
    int x = std::min(static_cast<int>(u * static_cast<float>(f.width())), f.width() - 1);
    int y = std::min(static_cast<int>(v * static_cast<float>(f.height())), f.height() - 1);
    return f.pixels()[static_cast<std::size_t>(y * f.width() + x)];
}
}  // namespace

TEST(SdfFontAtlas, BakesEveryPrintableAsciiGlyphWithSaneMetrics) {
    const SdfFontAtlas& f = Sans();
    // Metrics are fractions of the font's height. Descent is negative, so the subtraction adds the
    // two parts: 0.75 and -0.25 would give 1.
    EXPECT_NEAR(f.ascent() - f.descent(), 1.0f, 1e-4f);
    EXPECT_GT(f.ascent(), 0.5f);
    EXPECT_LT(f.descent(), 0.0f);
    // The range starts after the space (0x20), which has no bitmap and is checked on its own
    // below.
    for (char32_t c = 0x21; c <= 0x7E; ++c) {
        const GlyphInfo* g = f.Find(c);
        ASSERT_NE(g, nullptr) << "U+" << std::hex << static_cast<unsigned>(c);
        EXPECT_TRUE(g->hasBitmap());
        EXPECT_GT(g->advance, 0.0f);
    }
    const GlyphInfo* space = f.Find(U' ');
    ASSERT_NE(space, nullptr);
    EXPECT_FALSE(space->hasBitmap());
    EXPECT_GT(space->advance, 0.1f);
    ASSERT_NE(f.Find(U'\u00E9'), nullptr);  // Latin-1
    ASSERT_NE(f.Find(U'\u2605'), nullptr);  // a star for score texts
    // 'g' hangs below the baseline, 'x' does not reach the cap height of 'H'.
    EXPECT_LT(f.Find(U'g')->quadMin.y, 0.0f);
    EXPECT_LT(f.Find(U'x')->quadMax.y, f.Find(U'H')->quadMax.y);
}

TEST(SdfFontAtlas, FieldIsInsideAtGlyphCoreAndOutsideAtItsPadding) {
    const SdfFontAtlas& f = Sans();
    const GlyphInfo* bar = f.Find(U'l');  // a plain vertical stroke
    // The middle of the rectangle lies on the stroke only because this letter is a plain bar; in
    // an 'o' it would fall into the hole.
    Vector2 mid = (bar->uvMin + bar->uvMax) * 0.5f;
    EXPECT_GT(Pixel(f, mid.x, mid.y), 160);
    // Half a pixel is added to hit the centre of the corner pixel. A corner at pixel 10 becomes
    // 10.5 and is cut to 10, where rounding error on the bare edge could give 9.
    EXPECT_LT(Pixel(f, bar->uvMin.x + 0.5f / f.width(), bar->uvMin.y + 0.5f / f.height()), 40);
}

TEST(SdfFontAtlas, PackedGlyphRectanglesNeverOverlap) {
    const SdfFontAtlas& f = Sans();
    std::vector<const GlyphInfo*> glyphs;
    for (char32_t c : SdfFontAtlas::BakedCodepoints())
        if (const GlyphInfo* g = f.Find(c); g && g->hasBitmap()) glyphs.push_back(g);
    // Without a lower bound the pair loop would also pass on an atlas that is almost empty.
    ASSERT_GT(glyphs.size(), 180u);
    for (std::size_t i = 0; i < glyphs.size(); ++i) {
        const GlyphInfo* a = glyphs[i];
        EXPECT_GE(a->uvMin.x, 0.0f);
        EXPECT_GE(a->uvMin.y, 0.0f);
        EXPECT_LE(a->uvMax.x, 1.0f);
        EXPECT_LE(a->uvMax.y, 1.0f);
        for (std::size_t j = i + 1; j < glyphs.size(); ++j) {
            const GlyphInfo* b = glyphs[j];
            // Two rectangles are apart if one ends before the other begins on at least one axis.
            // The <= lets them share an edge.
            bool apart = a->uvMax.x <= b->uvMin.x || b->uvMax.x <= a->uvMin.x ||
                         a->uvMax.y <= b->uvMin.y || b->uvMax.y <= a->uvMin.y;
            ASSERT_TRUE(apart) << "glyphs " << i << " and " << j << " overlap";
        }
    }
}

TEST(SdfFontAtlas, KerningPullsTypicalPairsTogether) {
    const SdfFontAtlas& f = Sans();
    // A negative value moves the second letter closer to the first. A pair without kerning has to
    // give exactly 0.
    EXPECT_LT(f.Kerning(U'A', U'V'), 0.0f);
    EXPECT_EQ(f.Kerning(U'l', U'l'), 0.0f);
}

TEST(SdfFontAtlas, UnreadableFontFilesAreLoggedAndRefused) {
    std::string garbage = ::testing::TempDir() + "not_a_font.ttf";
    // The unnamed stream is destroyed at the end of this statement, so the text is flushed and the
    // file closed before Bake opens it.
    std::ofstream(garbage) << "this is no font";
    // Three different stages fail here: opening the path, recognising the content, and keeping
    // within the size limit. The last case opens without trouble but has no end.
    struct Case {
        std::string path;
        std::string logged;
    } cases[] = {{"/nonexistent/font.ttf", "/nonexistent/font.ttf cannot be opened"},
                 {garbage, "not a TrueType font"},
                 {"/dev/zero", "/dev/zero is larger than 64 MB"}};
    for (auto& c : cases) {
        LogCapture log;
        EXPECT_EQ(SdfFontAtlas::Bake(c.path), nullptr);
        EXPECT_TRUE(log.HasError(c.logged)) << c.path;
    }
}

TEST(FontLibrary, UnknownFontNameFallsBackToTheDefaultFont) {
    LogCapture log;
    // Compares pointers: the fallback has to be the very same atlas object, not an equal copy.
    EXPECT_EQ(FontLibrary::Get("ComicNope"), FontLibrary::Get("DejaVuSans"));
    EXPECT_TRUE(log.HasError("ComicNope"));
    // The bold face really is another file: its strokes, and so its advances, are wider.
    const SdfFontAtlas* bold = FontLibrary::Get("DejaVuSans-Bold");
    ASSERT_NE(bold, nullptr);
    EXPECT_GT(bold->Find(U'm')->advance, Sans().Find(U'm')->advance);
}

// The build saves each atlas and the game loads it: the loaded one must draw exactly the same.
TEST(SdfFontAtlas, ASavedAtlasLoadsBackTheSameAndADamagedOneIsRefused) {
    const SdfFontAtlas& baked = Sans();
    // The process id keeps test processes that run at the same time from writing to one file.
    const std::string path = ::testing::TempDir() + "sans-" + std::to_string(::getpid()) + ".sdf";
    std::string error;
    ASSERT_TRUE(baked.Save(path, error)) << error;
    auto loaded = SdfFontAtlas::Load(path, error);
    ASSERT_NE(loaded, nullptr) << error;
    // Floats are compared exactly from here on, because a saved atlas must not lose even the last
    // bit to rounding.
    EXPECT_EQ(loaded->ascent(), baked.ascent());
    EXPECT_EQ(loaded->descent(), baked.descent());
    EXPECT_EQ(loaded->lineHeight(), baked.lineHeight());
    EXPECT_EQ(loaded->fieldReach(), baked.fieldReach());
    EXPECT_EQ(loaded->glyphCount(), baked.glyphCount());
    EXPECT_TRUE(loaded->pixels() == baked.pixels());
    for (char32_t c : SdfFontAtlas::BakedCodepoints()) {
        const GlyphInfo* a = baked.Find(c);
        const GlyphInfo* b = loaded->Find(c);
        // A code point the font lacks must be absent on both sides. Once this holds, checking a
        // for null covers b as well.
        ASSERT_EQ(a == nullptr, b == nullptr) << static_cast<unsigned>(c);
        if (!a) continue;
        EXPECT_EQ(a->advance, b->advance);
        EXPECT_EQ(a->quadMin, b->quadMin);
        EXPECT_EQ(a->quadMax, b->quadMax);
        EXPECT_EQ(a->uvMin, b->uvMin);
        EXPECT_EQ(a->uvMax, b->uvMax);
    }
    // If this pair had no kerning, the comparisons below could pass with 0 on both sides and prove
    // nothing.
    ASSERT_NE(baked.Kerning(U'A', U'V'), 0.0f) << "the font kerns this pair";
    for (auto [l, r] : {std::pair{U'A', U'V'}, {U'T', U'o'}, {U'a', U'b'}})
        EXPECT_EQ(loaded->Kerning(l, r), baked.Kerning(l, r));

    // Cut short at the end, in the glyph table, and inside the magic tag.
    std::ifstream in(path, std::ios::binary);
    // The whole file is kept in memory because each round below overwrites it with a shorter
    // piece.
    const std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    for (std::size_t keep : {bytes.size() - 1, std::size_t(100), std::size_t(4)}) {
        std::ofstream(path, std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(keep));
        // Clears the text of the round before, which would otherwise satisfy the check that an
        // error was reported.
        error.clear();
        EXPECT_EQ(SdfFontAtlas::Load(path, error), nullptr) << keep;
        EXPECT_FALSE(error.empty()) << keep;
    }
    std::remove(path.c_str());
}
