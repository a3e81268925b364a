#pragma once

#include <SDL.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

namespace platform {

// An OGG Vorbis file's bytes, kept whole and decoded only while they play.
using OggBytes = std::vector<std::uint8_t>;

// The sound format of the open device that a stream decodes for.
struct DeviceFormat {
    int frequency = 0;
    SDL_AudioFormat format = 0;
    int channels = 0;
    // The device plays to no one (SDL's "dummy" driver): a stream counts its samples and decodes
    // none, since nobody hears them.
    bool silent = false;
};

// One play of an OGG Vorbis file, decoded a piece at a time as the device asks for samples, so
// that a track costs its file's bytes and a few pieces rather than all its samples. Made and
// destroyed on the game's thread; Read runs on SDL's audio thread, while the mixer's lock keeps
// the game's thread away.
class OggStream {
  public:
    // Throws std::runtime_error when the bytes are not an OGG Vorbis file.
    OggStream(std::shared_ptr<const OggBytes> bytes, bool loop, const DeviceFormat& device);
    ~OggStream();
    OggStream(const OggStream&) = delete;
    OggStream& operator=(const OggStream&) = delete;

    // Seconds of the file, from its headers and its last page; none when they do not read.
    static std::optional<double> Length(std::span<const std::uint8_t> bytes);

    // Fills `out` with the next samples in the device's format; silence once a play that does
    // not loop has ended (and always, on a silent device). A looping play goes on from the
    // file's first sample with no gap.
    void Read(std::uint8_t* out, int size);
    // Every sample of a play that does not loop has been read (or the file broke off).
    bool finished() const { return finished_.load(std::memory_order_acquire); }

  private:
    struct File;

    // Puts the next decoded piece into the converter; false once the file has no more.
    bool DecodePiece();

    std::shared_ptr<const OggBytes> bytes_;
    std::unique_ptr<File> file_;
    SDL_AudioStream* converter_ = nullptr;
    bool loop_;
    // Whether this turn through the file gave any samples: a file of none must not loop forever.
    bool decodedThisTurn_ = false;
    bool ended_ = false;
    bool silent_;
    // On a silent device: the bytes of the device's format that the play has left to read.
    std::int64_t silentBytesLeft_ = 0;
    std::atomic<bool> finished_ = false;
};

}  // namespace platform
