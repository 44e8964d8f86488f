/*
 * Encodes a whole SoundBuffer to Ogg Vorbis in memory, then writes the bytes to disk in one go.
 * Write feeds samples to libvorbis in chunks; after each chunk Drain turns finished blocks into
 * packets and packets into pages, which WritePage appends to one string. The file is opened last,
 * so a refused buffer or format leaves an existing file as it was.
 */
#include "OggWriter.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <fstream>

namespace {

// Owns the encoder state, so every way out of Write frees it.
struct Encoder {
    vorbis_info info{};
    vorbis_comment comment{};
    vorbis_dsp_state dsp{};
    vorbis_block block{};
    ogg_stream_state stream{};
    // Set once dsp, block and stream are initialised; a refused format returns before that, and
    // the destructor must then leave those three alone.
    bool analysing = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        // Torn down in reverse order of set-up, because the block points to the dsp state and that
        // points to info.
        if (analysing) {
            ogg_stream_clear(&stream);
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
    // A copy would share libvorbis' inner pointers and free them twice.
    Encoder(const Encoder&) = delete;
    Encoder& operator=(const Encoder&) = delete;
};

void WritePage(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header),
               static_cast<std::size_t>(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), static_cast<std::size_t>(page.body_len));
}

// Hands the analysed blocks to the stream and collects every page it fills.
void Drain(Encoder& e, std::string& out) {
    while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
        // No packet is taken here: the bitrate calls below hand them out instead.
        vorbis_analysis(&e.block, nullptr);
        vorbis_bitrate_addblock(&e.block);
        ogg_packet packet;
        while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
            ogg_stream_packetin(&e.stream, &packet);
            ogg_page page;
            while (ogg_stream_pageout(&e.stream, &page)) WritePage(out, page);
        }
    }
}

}  // namespace

bool OggWriter::Write(const std::string& path, const SoundBuffer& sound, float quality,
                      std::string& error) {
    // The channel test comes first, so the modulo cannot divide by zero; a remainder means a
    // cut-off last frame.
    if (sound.channels < 1 || sound.channels > 2 || sound.sampleRate <= 0 ||
        sound.samples.size() % static_cast<std::size_t>(sound.channels) != 0) {
        error = "malformed sound buffer for " + path;
        return false;
    }
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, sound.channels, sound.sampleRate, quality) != 0) {
        error = "the Vorbis encoder refuses this format for " + path;
        return false;
    }
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    ogg_stream_init(&e.stream, 0x7a11ca75);
    e.analysing = true;

    std::string out;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &header, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &header);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    // The headers get pages of their own, as decoders expect.
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page)) WritePage(out, page);

    const std::size_t frames = sound.Frames();
    constexpr std::size_t kChunk = 4096;
    for (std::size_t at = 0; at < frames; at += kChunk) {
        // 10000 frames go in as 4096, 4096 and 1808.
        const std::size_t n = std::min(kChunk, frames - at);
        float** planes = vorbis_analysis_buffer(&e.dsp, static_cast<int>(n));
        // Turns interleaved samples into one plane per channel.
        for (std::size_t i = 0; i < n; ++i)
            for (int ch = 0; ch < sound.channels; ++ch)
                planes[ch][i] =
                    std::clamp(sound.samples[(at + i) * static_cast<std::size_t>(sound.channels) +
                                             static_cast<std::size_t>(ch)],
                               -1.0f, 1.0f);
        vorbis_analysis_wrote(&e.dsp, static_cast<int>(n));
        Drain(e, out);
    }
    // Zero frames marks the end; without it the encoder keeps back its last blocks.
    vorbis_analysis_wrote(&e.dsp, 0);  // end of stream
    Drain(e, out);
    while (ogg_stream_flush(&e.stream, &page)) WritePage(out, page);

    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(out.data(), static_cast<std::streamsize>(out.size()));
    // A failed open makes the write fail too, so one check covers both.
    if (!file) {
        error = "cannot write " + path;
        return false;
    }
    return true;
}
