/*
 * Builds a font's distance-field atlas and stores it on disk. Bake renders a fixed set of code
 * points from a TrueType file, packs them into one image and keeps the font file for kerning
 * lookups. Save writes metrics, glyphs, non-zero kerning pairs and pixels as one compressed body,
 * and Load checks and reads the same layout back, so the two must agree on the order and width of
 * every field. A loaded atlas has no font file and takes its kerning from the stored pairs alone.
 */
#include "engine/gl/text/SdfFontAtlas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <fstream>

#include <zlib.h>

#include "engine/core/FileRead.h"
#include "platform/Log.h"

// Internal linkage keeps stb_truetype's symbols from clashing with any other copy in the link.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

// stbtt_fontinfo points into the font bytes without copying them, so both live in one object and
// data must not change after stbtt_InitFont.
struct SdfFontAtlas::FontFile {
    std::vector<unsigned char> data;
    stbtt_fontinfo info{};
    float unitsToFont = 0;  // font design units to our ascent - descent = 1 units
};

namespace {
constexpr int kOnEdge = 128;  // field value on the outline; the shader thresholds at 0.5

// Lists 95 ASCII, 96 Latin-1 and 20 further code points, 211 in all with no duplicates. Save
// writes only glyphs on this list, in this order.
std::vector<char32_t> MakeCodepoints() {
    std::vector<char32_t> cps;
    for (char32_t c = 0x20; c <= 0x7E; ++c) cps.push_back(c);
    for (char32_t c = 0xA0; c <= 0xFF; ++c) cps.push_back(c);
    // Typography and the symbols game texts use (stars, hearts, arrows, ticks).
    for (char32_t c :
         {0x2013, 0x2014, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2026, 0x20AC, 0x2122,
          0x2190, 0x2191, 0x2192, 0x2193, 0x2605, 0x2606, 0x2665, 0x2713, 0x2717, 0xFFFD})
        cps.push_back(c);
    return cps;
}

std::vector<unsigned char> ReadFile(const std::string& path, std::string& error) {
    std::vector<unsigned char> bytes;
    // Callers test the result for emptiness, so a file that reads well but holds nothing needs a
    // reason of its own.
    if (ReadBytesCapped(path, kMaxAssetFileBytes, bytes, error) && bytes.empty())
        error = "is empty";
    return bytes;
}

// The saved form: a magic tag, the size of the body, then the body packed with zlib (a distance
// field is mostly flat, so it packs to about a quarter): little-endian 32-bit fields, then the
// image bytes.
constexpr char kMagic[8] = {'T', 'C', 'S', 'D', 'F', '0', '0', '2'};
// A body larger than the largest atlas the reader accepts (8192 x 8192) is refused unread.
constexpr std::uint32_t kLargestBody = 8192u * 8192u + (1u << 24);

void PutU32(std::string& out, std::uint32_t v) {
    // Shifting fixes the byte order whatever the host: 0x01020304 is stored as 04 03 02 01.
    for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
}
void PutF32(std::string& out, float f) {
    std::uint32_t v = 0;
    // Copies the bit pattern, since reading a float through an integer pointer is undefined; 1.0f
    // goes out as 0x3F800000.
    std::memcpy(&v, &f, sizeof v);
    PutU32(out, v);
}

// Reads fields off the front of a byte span; every read after running short yields 0 and
// leaves ok false.
struct Reader {
    // Held by reference, so the vector must outlive the Reader and keep its size.
    const std::vector<unsigned char>& bytes;
    std::size_t at = 0;
    bool ok = true;
    // Comparing n with what is left avoids the overflow that at + n could hit. The subtraction
    // cannot wrap, because at advances only after this check.
    bool Has(std::size_t n) const { return ok && bytes.size() - at >= n; }
    std::uint32_t U32() {
        if (!Has(4)) {
            ok = false;
            return 0;
        }
        std::uint32_t v = 0;
        for (int i = 0; i < 4; ++i)
            v |= std::uint32_t(bytes[at + static_cast<std::size_t>(i)]) << (8 * i);
        at += 4;
        return v;
    }
    float F32() {
        const std::uint32_t v = U32();
        float f = 0;
        std::memcpy(&f, &v, sizeof f);
        return f;
    }
};

// A glyph between rendering and packing. The pixels come from stb_truetype and are freed by Bake;
// they stay null for a glyph with no outline, such as a space.
struct Bitmap {
    char32_t codepoint;
    GlyphInfo glyph;
    int w = 0, h = 0, xoff = 0, yoff = 0;
    unsigned char* pixels = nullptr;
};
}  // namespace

SdfFontAtlas::SdfFontAtlas() = default;
SdfFontAtlas::~SdfFontAtlas() = default;

const std::vector<char32_t>& SdfFontAtlas::BakedCodepoints() {
    static const std::vector<char32_t> cps = MakeCodepoints();
    return cps;
}

std::unique_ptr<SdfFontAtlas> SdfFontAtlas::Bake(const std::string& ttfPath,
                                                 const Options& options) {
    auto font = std::make_unique<FontFile>();
    std::string error;
    font->data = ReadFile(ttfPath, error);
    if (font->data.empty()) {
        Log::Error("font: {} {}", ttfPath, error);
        return nullptr;
    }
    int offset = stbtt_GetFontOffsetForIndex(font->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&font->info, font->data.data(), offset)) {
        Log::Error("font: {} is not a TrueType font", ttfPath);
        return nullptr;
    }
    const stbtt_fontinfo* info = &font->info;
    // pixelHeight and padding are divisors further down, so zero must not get past here.
    if (options.pixelHeight < 4 || options.padding < 1 || options.atlasWidth < 64) {
        Log::Error("font: bake options out of range for {}", ttfPath);
        return nullptr;
    }
    int ascent = 0, descent = 0, lineGap = 0;
    stbtt_GetFontVMetrics(info, &ascent, &descent, &lineGap);
    if (ascent - descent <= 0) {
        Log::Error("font: {} has no vertical metrics", ttfPath);
        return nullptr;
    }
    const float pixelScale = stbtt_ScaleForPixelHeight(info, options.pixelHeight);
    // Descent is negative below the baseline: ascent 1900 and descent -500 span 2400 design units,
    // so an advance of 1200 becomes 0.5.
    font->unitsToFont = 1.0f / static_cast<float>(ascent - descent);
    // pixelScale makes ascent - descent span pixelHeight pixels, so this lands in the same units
    // as unitsToFont.
    const float pxToFont = 1.0f / options.pixelHeight;

    auto atlas = std::make_unique<SdfFontAtlas>();
    atlas->SetMetrics(static_cast<float>(ascent) * font->unitsToFont,
                      static_cast<float>(descent) * font->unitsToFont,
                      static_cast<float>(lineGap) * font->unitsToFont,
                      static_cast<float>(options.padding) * pxToFont);

    // The field falls from 128 on the outline to 0 at padding pixels outside. Padding 8 gives 16
    // steps a pixel, so a point 3 pixels out stores 128 - 48 = 80.
    const float distScale = static_cast<float>(kOnEdge) / static_cast<float>(options.padding);
    std::vector<Bitmap> bitmaps;
    for (char32_t cp : BakedCodepoints()) {
        int index = stbtt_FindGlyphIndex(info, static_cast<int>(cp));
        // U+FFFD is kept even at index 0, where it takes the font's missing-glyph shape, so the
        // atlas has an entry for it either way.
        if (index == 0 && cp != 0xFFFD) continue;  // the font lacks it; text falls back
        Bitmap b;
        b.codepoint = cp;
        int advance = 0, lsb = 0;
        stbtt_GetGlyphHMetrics(info, index, &advance, &lsb);
        b.glyph.advance = static_cast<float>(advance) * font->unitsToFont;
        b.pixels = stbtt_GetGlyphSDF(info, pixelScale, index, options.padding, kOnEdge, distScale,
                                     &b.w, &b.h, &b.xoff, &b.yoff);
        // Kept even without pixels: a space draws nothing, but text still needs its advance.
        bitmaps.push_back(b);
    }

    // Shelf packing, tallest first, one pixel apart so neighbours never bleed into a sample.
    std::vector<Bitmap*> order;
    // These pointers, and the index worked out from them below, hold only while bitmaps does not
    // grow.
    for (auto& b : bitmaps) order.push_back(&b);
    std::stable_sort(order.begin(), order.end(), [](Bitmap* a, Bitmap* b) { return a->h > b->h; });
    const int width = options.atlasWidth;
    int x = 1, y = 1, shelf = 0;
    std::vector<std::pair<int, int>> placed(bitmaps.size());
    for (Bitmap* b : order) {
        if (!b->pixels) continue;
        // The 2 is a one-pixel margin on either side. A glyph refused here gets no place, so the
        // copy loop repeats the test to skip it, yet its advance is still added.
        if (b->w + 2 > width) {
            Log::Error("font: glyph U+{:04X} of {} is wider than the atlas", unsigned(b->codepoint),
                       ttfPath);
            continue;
        }
        // With width 64, x 40 and a glyph 30 wide, 40 + 30 + 1 = 71 passes the edge, so the glyph
        // opens a new shelf under the tallest one of this shelf. It fits there, because the width
        // test above leaves room from x = 1.
        if (x + b->w + 1 > width) {
            x = 1;
            y += shelf + 1;
            shelf = 0;
        }
        placed[static_cast<std::size_t>(b - bitmaps.data())] = {x, y};
        x += b->w + 1;
        shelf = std::max(shelf, b->h);
    }
    // Doubles until the last shelf and a bottom margin fit: y 200 and shelf 40 need 241 rows and
    // get 256.
    int height = 1;
    while (height < y + shelf + 1) height *= 2;

    // Zero is also the field's far-outside value, so the gaps between glyphs read as empty.
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * height, 0);
    for (std::size_t i = 0; i < bitmaps.size(); ++i) {
        Bitmap& b = bitmaps[i];
        if (b.pixels && b.w + 2 <= width) {
            auto [px, py] = placed[i];
            for (int row = 0; row < b.h; ++row)
                std::copy_n(b.pixels + row * b.w, b.w,
                            pixels.begin() + static_cast<long>((py + row) * width + px));
            // yoff counts down from the baseline to the top row, so the sign flips for y-up quads:
            // yoff -30 and h 40 at pixelHeight 50 give y from -0.2 to 0.6. The box includes the
            // padding.
            b.glyph.quadMin = {static_cast<float>(b.xoff) * pxToFont,
                               -static_cast<float>(b.yoff + b.h) * pxToFont};
            b.glyph.quadMax = {static_cast<float>(b.xoff + b.w) * pxToFont,
                               -static_cast<float>(b.yoff) * pxToFont};
            // v grows down the image, so uvMin pairs with the quad's upper edge, quadMax.y.
            b.glyph.uvMin = {static_cast<float>(px) / static_cast<float>(width),
                             static_cast<float>(py) / static_cast<float>(height)};
            b.glyph.uvMax = {static_cast<float>(px + b.w) / static_cast<float>(width),
                             static_cast<float>(py + b.h) / static_cast<float>(height)};
        }
        if (b.pixels) stbtt_FreeSDF(b.pixels, nullptr);
        atlas->AddGlyph(b.codepoint, b.glyph);
    }
    atlas->SetImage(width, height, std::move(pixels));
    // Kerning reads the font file later, so the atlas takes ownership of it.
    atlas->font_ = std::move(font);
    return atlas;
}

bool SdfFontAtlas::Save(const std::string& path, std::string& error) const {
    std::string out;
    // Load reads these fields in the same order; a layout change needs both sides changed, and a
    // new kMagic so that older files are refused.
    for (float f : {ascent_, descent_, lineGap_, fieldReach_}) PutF32(out, f);
    PutU32(out, static_cast<std::uint32_t>(width_));
    PutU32(out, static_cast<std::uint32_t>(height_));
    // In the baked order, so the same atlas always gives the same bytes.
    std::vector<char32_t> present;
    for (char32_t cp : BakedCodepoints())
        if (glyphs_.count(cp)) present.push_back(cp);
    PutU32(out, static_cast<std::uint32_t>(present.size()));
    for (char32_t cp : present) {
        const GlyphInfo& g = glyphs_.at(cp);
        PutU32(out, static_cast<std::uint32_t>(cp));
        // With the code point these make ten 4-byte fields, the 40 bytes a glyph that Load counts
        // on.
        for (float f : {g.advance, g.quadMin.x, g.quadMin.y, g.quadMax.x, g.quadMax.y, g.uvMin.x,
                        g.uvMin.y, g.uvMax.x, g.uvMax.y})
            PutF32(out, f);
    }
    // The count stands before the pairs but is known only after the loop, so the pairs gather in a
    // buffer of their own. Zero pairs are left out because Kerning returns 0 for a pair it cannot
    // find.
    std::string pairs;
    std::uint32_t pairCount = 0;
    for (char32_t a : present)
        for (char32_t b : present)
            if (float k = Kerning(a, b); k != 0) {
                PutU32(pairs, static_cast<std::uint32_t>(a));
                PutU32(pairs, static_cast<std::uint32_t>(b));
                PutF32(pairs, k);
                ++pairCount;
            }
    PutU32(out, pairCount);
    out += pairs;
    out.append(reinterpret_cast<const char*>(pixels_.data()), pixels_.size());
    // compressBound gives the worst case, so the buffer is large enough. compress2 then sets
    // packedSize to the bytes used, and the second resize cuts off the rest.
    uLongf packedSize = compressBound(static_cast<uLong>(out.size()));
    std::string packed(kMagic, sizeof kMagic);
    PutU32(packed, static_cast<std::uint32_t>(out.size()));
    const std::size_t head = packed.size();
    packed.resize(head + packedSize);
    if (compress2(reinterpret_cast<Bytef*>(packed.data() + head), &packedSize,
                  reinterpret_cast<const Bytef*>(out.data()), static_cast<uLong>(out.size()),
                  Z_BEST_COMPRESSION) != Z_OK) {
        error = "cannot pack " + path;
        return false;
    }
    packed.resize(head + packedSize);
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(packed.data(), static_cast<std::streamsize>(packed.size()));
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}

// Returns null with error set on failure, which lets FontLibrary fall back to baking.
std::unique_ptr<SdfFontAtlas> SdfFontAtlas::Load(const std::string& path, std::string& error) {
    std::string why;
    const std::vector<unsigned char> file = ReadFile(path, why);
    if (file.size() < sizeof kMagic || std::memcmp(file.data(), kMagic, sizeof kMagic) != 0) {
        error = path + (file.empty() ? " " + why : " is not a baked font");
        return nullptr;
    }
    Reader header{file, sizeof kMagic};
    const std::uint32_t bodySize = header.U32();
    // A short header or a size over the limit leaves the vector empty, to be refused below, so a
    // damaged size field cannot cause a huge allocation.
    std::vector<unsigned char> bytes(header.ok && bodySize <= kLargestBody ? bodySize : 0);
    uLongf unpacked = bytes.size();
    // uncompress fails when the data outgrows the buffer; the size comparison catches data that
    // falls short of it.
    if (bytes.empty() ||
        uncompress(bytes.data(), &unpacked, file.data() + header.at,
                   static_cast<uLong>(file.size() - header.at)) != Z_OK ||
        unpacked != bytes.size()) {
        error = path + " is truncated or damaged";
        return nullptr;
    }
    Reader in{bytes, 0};
    auto atlas = std::make_unique<SdfFontAtlas>();
    // Separate declarators run in order, so the reads follow the file; as arguments of a single
    // call their order would be unspecified.
    const float ascent = in.F32(), descent = in.F32(), lineGap = in.F32(), reach = in.F32();
    atlas->SetMetrics(ascent, descent, lineGap, reach);
    const std::uint32_t width = in.U32(), height = in.U32();
    const std::uint32_t glyphs = in.U32();
    // 40 bytes a glyph and 12 a pair: counts the file cannot hold are refused before any work.
    if (!in.Has(std::size_t(glyphs) * 40)) in.ok = false;
    for (std::uint32_t i = 0; in.ok && i < glyphs; ++i) {
        const auto cp = static_cast<char32_t>(in.U32());
        GlyphInfo g;
        g.advance = in.F32();
        // Braces evaluate left to right, so x is read before y.
        g.quadMin = {in.F32(), in.F32()};
        g.quadMax = {in.F32(), in.F32()};
        g.uvMin = {in.F32(), in.F32()};
        g.uvMax = {in.F32(), in.F32()};
        atlas->AddGlyph(cp, g);
    }
    const std::uint32_t pairs = in.U32();
    if (!in.Has(std::size_t(pairs) * 12)) in.ok = false;
    for (std::uint32_t i = 0; in.ok && i < pairs; ++i) {
        const auto a = static_cast<char32_t>(in.U32());
        const auto b = static_cast<char32_t>(in.U32());
        atlas->AddKerning(a, b, in.F32());
    }
    const std::size_t image = std::size_t(width) * height;
    // One test covers all the reads above, since ok stays false once a read runs short. Requiring
    // the exact image size also refuses trailing bytes.
    if (!in.ok || width == 0 || width > 8192 || height > 8192 || bytes.size() - in.at != image) {
        error = path + " is truncated or damaged";
        return nullptr;
    }
    atlas->SetImage(
        static_cast<int>(width), static_cast<int>(height),
        std::vector<std::uint8_t>(bytes.begin() + static_cast<long>(in.at), bytes.end()));
    return atlas;
}

const GlyphInfo* SdfFontAtlas::Find(char32_t codepoint) const {
    auto it = glyphs_.find(codepoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

// Stored pairs come first, then the font file. Bake stores no pairs and Load keeps no font file,
// so each kind of atlas answers from its own source, in the same units.
float SdfFontAtlas::Kerning(char32_t left, char32_t right) const {
    auto it = kerning_.find(PairKey(left, right));
    if (it != kerning_.end()) return it->second;
    if (!font_) return 0;
    int kern = stbtt_GetCodepointKernAdvance(&font_->info, static_cast<int>(left),
                                             static_cast<int>(right));
    return static_cast<float>(kern) * font_->unitsToFont;
}

void SdfFontAtlas::SetMetrics(float ascent, float descent, float lineGap, float fieldReach) {
    ascent_ = ascent;
    descent_ = descent;
    lineGap_ = lineGap;
    fieldReach_ = fieldReach;
}

void SdfFontAtlas::AddGlyph(char32_t codepoint, const GlyphInfo& glyph) {
    // A repeated code point replaces the earlier glyph.
    glyphs_[codepoint] = glyph;
}

void SdfFontAtlas::AddKerning(char32_t left, char32_t right, float amount) {
    kerning_[PairKey(left, right)] = amount;
}

// Expects width * height bytes, one per pixel, top row first, as Bake and Load both pass.
void SdfFontAtlas::SetImage(int width, int height, std::vector<std::uint8_t> pixels) {
    width_ = width;
    height_ = height;
    pixels_ = std::move(pixels);
}
