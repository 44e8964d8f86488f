/*
 * Lets libvorbisfile read from a span in memory through callbacks that imitate a file. Open hooks
 * State up as the data source and accepts only mono or stereo of known length; Read then pulls
 * samples from the play head and Seek moves it. A decoder that was never opened reads 0 frames and
 * ignores seeks.
 */
#include "engine/openal/VorbisDecoder.h"

#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>

#include "platform/Log.h"

struct VorbisDecoder::State {
    // Only a view: the compressed bytes belong to the caller.
    std::span<const std::uint8_t> bytes;
    // Never exceeds bytes.size(), since both callbacks that move it check the bound; ReadBytes
    // relies on this for its subtraction.
    std::size_t at = 0;
    OggVorbis_File file{};
    bool open = false;

    // Follows fread: the result counts items, not bytes, and 0 marks the end. With 10 bytes left,
    // a request for 1 x 4096 copies 10 and returns 10.
    static size_t ReadBytes(void* into, size_t size, size_t count, void* self) {
        auto& s = *static_cast<State*>(self);
        const std::size_t want = size * count;
        const std::size_t n = std::min(want, s.bytes.size() - s.at);
        std::memcpy(into, s.bytes.data() + s.at, n);
        s.at += n;
        return size ? n / size : 0;
    }
    static int SeekBytes(void* self, ogg_int64_t offset, int whence) {
        auto& s = *static_cast<State*>(self);
        ogg_int64_t base = whence == SEEK_CUR   ? static_cast<ogg_int64_t>(s.at)
                           : whence == SEEK_END ? static_cast<ogg_int64_t>(s.bytes.size())
                                                : 0;
        ogg_int64_t to = base + offset;
        // A position equal to the size is allowed, because the library seeks to the end to find
        // the length.
        if (to < 0 || to > static_cast<ogg_int64_t>(s.bytes.size())) return -1;
        s.at = static_cast<std::size_t>(to);
        return 0;
    }
    static long TellBytes(void* self) { return static_cast<long>(static_cast<State*>(self)->at); }
};

VorbisDecoder::VorbisDecoder() = default;

VorbisDecoder::~VorbisDecoder() {
    if (state_ && state_->open) ov_clear(&state_->file);
}

bool VorbisDecoder::Open(std::span<const std::uint8_t> bytes, std::string& error) {
    if (state_ && state_->open) ov_clear(&state_->file);
    state_ = std::make_unique<State>();
    state_->bytes = bytes;
    // The close callback is null because the decoder does not own the bytes.
    const ov_callbacks callbacks{&State::ReadBytes, &State::SeekBytes, nullptr, &State::TellBytes};
    if (ov_open_callbacks(state_.get(), &state_->file, nullptr, 0, callbacks) != 0) {
        error = "not an Ogg Vorbis stream";
        return false;
    }
    // Set before the checks below, so a stream refused by them is still released by ov_clear.
    state_->open = true;
    const vorbis_info* info = ov_info(&state_->file, -1);
    const ogg_int64_t total = ov_pcm_total(&state_->file, -1);
    if (!info || (info->channels != 1 && info->channels != 2)) {
        error = "Vorbis stream with " + std::to_string(info ? info->channels : 0) +
                " channels (mono or stereo expected)";
        return false;
    }
    if (total <= 0) {
        error = "Vorbis stream of unknown length";
        return false;
    }
    channels_ = info->channels;
    sampleRate_ = static_cast<int>(info->rate);
    frames_ = static_cast<std::size_t>(total);
    return true;
}

std::size_t VorbisDecoder::Read(std::span<std::int16_t> out) {
    if (!state_ || !state_->open || channels_ == 0) return 0;
    const std::size_t frameBytes = 2u * static_cast<std::size_t>(channels_);
    std::size_t bytes = 0;
    // Rounds down to whole frames: 7 stereo samples of room give 3 frames, or 12 bytes, and the
    // last sample stays untouched.
    const std::size_t want = (out.size() / static_cast<std::size_t>(channels_)) * frameBytes;
    auto* into = reinterpret_cast<char*>(out.data());
    // ov_read may return less than asked, often one packet's worth, so it is called until the
    // buffer is full or the stream ends.
    while (bytes < want) {
        int section = 0;
        // Little-endian, 16-bit, signed: what OpenAL takes.
        long got =
            ov_read(&state_->file, into + bytes, static_cast<int>(want - bytes), 0, 2, 1, &section);
        if (got == OV_HOLE) continue;  // a gap in the pages: the next read goes on after it
        if (got <= 0) {
            if (got < 0 && !warned_ && !quiet_)
                Log::Error("audio: a damaged Vorbis page ends the stream");
            // Set even when quiet, since damaged() reads it. Nothing in Seek clears it.
            warned_ = warned_ || got < 0;
            break;
        }
        bytes += static_cast<std::size_t>(got);
    }
    return bytes / frameBytes;
}

void VorbisDecoder::Seek(std::size_t frame) {
    if (!state_ || !state_->open) return;
    ov_pcm_seek(&state_->file, static_cast<ogg_int64_t>(std::min(frame, frames_)));
}
