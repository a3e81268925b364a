/*
 * Plays OGG Vorbis data from memory by pulling it through libvorbisfile and then an SDL audio
 * stream, which converts it to the device's format. Read drives the work: it calls DecodePiece
 * until the converter holds enough bytes, then copies them out. Two flags mark the end: ended_
 * says the decoder has no more to give, while finished_ says the listener has also run out of
 * converted samples. A silent device skips decoding and only counts bytes down.
 */
#include "platform/audio/ogg_stream.h"

// The library's ready-made callbacks read files; ours read memory.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <stdexcept>
#include <string>

namespace platform {
namespace {

// Bytes decoded at a time: a few milliseconds of sound.
constexpr int kPieceBytes = 4096;
// Goes to ov_read as its word size, so it must agree with the AUDIO_S16SYS the converter is told
// to expect.
constexpr int kBytesPerSample = 2;

struct MemoryReader {
    std::span<const std::uint8_t> bytes;
    std::size_t at = 0;
};

// There is no close callback, since the reader does not own the bytes.
const ov_callbacks kFromMemory = {
    [](void* out, std::size_t size, std::size_t count, void* source) -> std::size_t {
        auto& from = *static_cast<MemoryReader*>(source);
        // The subtraction cannot wrap, because the seek below keeps `at` between 0 and the size.
        // At the end it gives 0, which the library takes as the end of the file.
        const std::size_t taken = std::min(size * count, from.bytes.size() - from.at);
        std::memcpy(out, from.bytes.data() + from.at, taken);
        from.at += taken;
        return size == 0 ? 0 : taken / size;
    },
    [](void* source, ogg_int64_t offset, int whence) -> int {
        auto& from = *static_cast<MemoryReader*>(source);
        const auto size = static_cast<ogg_int64_t>(from.bytes.size());
        const ogg_int64_t base = whence == SEEK_SET   ? 0
                                 : whence == SEEK_CUR ? static_cast<ogg_int64_t>(from.at)
                                                      : size;
        // Standing exactly at the end is allowed, as the library seeks there to find the length:
        // in 1000 bytes, SEEK_END with offset 0 gives 1000, and with offset 1 fails.
        if (base + offset < 0 || base + offset > size) {
            return -1;
        }
        from.at = static_cast<std::size_t>(base + offset);
        return 0;
    },
    nullptr,
    [](void* source) -> long { return static_cast<long>(static_cast<MemoryReader*>(source)->at); },
};

}  // namespace

// The decoder reads through the reader, so both stay where they were opened.
struct OggStream::File {
    MemoryReader reader;
    OggVorbis_File vorbis;
};

OggStream::OggStream(std::shared_ptr<const OggBytes> bytes, bool loop, const DeviceFormat& device)
    : bytes_(std::move(bytes)),
      file_(std::make_unique<File>()),
      loop_(loop),
      silent_(device.silent) {
    file_->reader.bytes = *bytes_;
    if (ov_open_callbacks(&file_->reader, &file_->vorbis, nullptr, 0, kFromMemory) != 0) {
        throw std::runtime_error("not decoded: not an OGG Vorbis file");
    }
    const vorbis_info* info = ov_info(&file_->vorbis, -1);
    if (info) {
        converter_ = SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels),
                                        static_cast<int>(info->rate), device.format,
                                        static_cast<Uint8>(device.channels), device.frequency);
    }
    if (!converter_) {
        const std::string why = info ? SDL_GetError() : "no stream information";
        // The destructor does not run when a constructor throws, so the decoder is cleared here.
        ov_clear(&file_->vorbis);
        throw std::runtime_error("not decoded: " + why);
    }
    if (silent_) {
        // An unknown length comes back negative and counts as 0, so a play without a loop finishes
        // at its first Read.
        const std::int64_t frames = std::max<ogg_int64_t>(0, ov_pcm_total(&file_->vorbis, -1));
        // Multiplying before dividing keeps the fraction. For 44100 frames at 22050 Hz on a 44100
        // Hz, 16-bit stereo device: 88200 frames, times 2 channels, times 2 bytes, is 352800.
        silentBytesLeft_ = frames * device.frequency / std::max(1L, info->rate) * device.channels *
                           static_cast<std::int64_t>(SDL_AUDIO_BITSIZE(device.format) / 8);
    }
}

OggStream::~OggStream() {
    SDL_FreeAudioStream(converter_);
    ov_clear(&file_->vorbis);
}

std::optional<double> OggStream::Length(std::span<const std::uint8_t> bytes) {
    MemoryReader reader{bytes};
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, kFromMemory) != 0) {
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&file, -1);
    // Copied out now, because `info` points into what ov_clear frees.
    const long rate = info ? info->rate : 0;
    const ogg_int64_t frames = ov_pcm_total(&file, -1);
    ov_clear(&file);
    if (rate <= 0 || frames < 0) {
        return std::nullopt;
    }
    return static_cast<double>(frames) / static_cast<double>(rate);
}

void OggStream::Read(std::uint8_t* out, int size) {
    if (silent_) {
        std::memset(out, 0, static_cast<std::size_t>(size));
        // A looping play stops at the first test, so its count never falls and it never finishes.
        if (!loop_ && (silentBytesLeft_ -= size) <= 0) {
            finished_.store(true, std::memory_order_release);
        }
        return;
    }
    // A piece may add nothing, as after a damaged page or a rewind, so the amount is asked again
    // each time.
    while (SDL_AudioStreamAvailable(converter_) < size && DecodePiece()) {
    }
    const int got = std::max(0, SDL_AudioStreamGet(converter_, out, size));
    if (got < size) {
        // The device's formats are signed, whose silence is zero.
        std::memset(out + got, 0, static_cast<std::size_t>(size - got));
        // With 1000 bytes left and 4096 asked, 3096 are zeroed and the play finishes. If the last
        // bytes fill a buffer exactly, the next Read finishes it.
        if (ended_) {
            finished_.store(true, std::memory_order_release);
        }
    }
}

bool OggStream::DecodePiece() {
    if (ended_) {
        return false;
    }
    char piece[kPieceBytes];
    int link = 0;
    constexpr int kBigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
    constexpr int kSigned = 1;
    const long decoded =
        ov_read(&file_->vorbis, piece, kPieceBytes, kBigEndian, kBytesPerSample, kSigned, &link);
    if (decoded > 0) {
        decodedThisTurn_ = true;
        SDL_AudioStreamPut(converter_, piece, static_cast<int>(decoded));
        return true;
    }
    // A damaged page is skipped; the samples after it still play.
    if (decoded == OV_HOLE) {
        return true;
    }
    // The converter is not flushed on a rewind, so the file's last samples run straight into its
    // first.
    if (decoded == 0 && loop_ && decodedThisTurn_ && ov_pcm_seek(&file_->vorbis, 0) == 0) {
        decodedThisTurn_ = false;
        return true;
    }
    // The end of the file, or a fault past repair: what the converter holds back still plays.
    ended_ = true;
    SDL_AudioStreamFlush(converter_);
    return false;
}

}  // namespace platform
