#include "platform/audio/mixer_backend.h"

#include <SDL.h>
#include <SDL_mixer.h>
// The library's ready-made callbacks read files; ours read memory.
#define OV_EXCLUDE_STATIC_CALLBACKS
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <future>
#include <optional>
#include <stdexcept>

#include "platform/audio/audio_clip.h"
#include "platform/scene/log.h"

namespace platform {
namespace {

constexpr int kFrequency = 44100;
constexpr int kChannels = 2;
// Samples per mix: about 23 ms, short enough for a click to follow the tap.
constexpr int kChunkSamples = 1024;

}  // namespace

// A sound's samples, decoding on a worker thread until first needed; the plays waiting for them
// share them with their sound.
class MixerSamples {
  public:
    struct Decoded {
        Mix_Chunk* chunk = nullptr;
        std::string error;
    };

    explicit MixerSamples(Mix_Chunk* chunk) : chunk_(chunk) {}
    explicit MixerSamples(std::future<Decoded> decoding) : decoding_(std::move(decoding)) {}
    ~MixerSamples() {
        if (decoding_.valid()) {
            Mix_FreeChunk(decoding_.get().chunk);
        }
        Mix_FreeChunk(chunk_);
    }
    MixerSamples(const MixerSamples&) = delete;
    MixerSamples& operator=(const MixerSamples&) = delete;

    bool ready() const {
        return !decoding_.valid() ||
               decoding_.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
    }
    void Wait() const {
        if (decoding_.valid()) {
            decoding_.wait();
        }
    }
    // Waits for the samples; null when they did not decode, which the log says the first time,
    // naming the clip at `path`.
    Mix_Chunk* chunk(const std::string& path) {
        if (decoding_.valid()) {
            Decoded decoded = decoding_.get();
            chunk_ = decoded.chunk;
            if (!chunk_) {
                Log::Error("audio clip \"" + path + "\" not played: " + decoded.error);
            }
        }
        return chunk_;
    }

  private:
    std::future<Decoded> decoding_;
    Mix_Chunk* chunk_ = nullptr;
};

namespace {

class MixerSound : public Sound {
  public:
    MixerSound(std::shared_ptr<MixerSamples> samples, double length)
        : Sound(length), samples_(std::move(samples)) {}

    const std::shared_ptr<MixerSamples>& samples() const { return samples_; }

  private:
    std::shared_ptr<MixerSamples> samples_;
};

[[noreturn]] void ThrowSdlError(const std::string& what) {
    throw std::runtime_error(what + ": " + SDL_GetError());
}

void StartDriver(const std::string& driver) {
    if (driver.empty()) {
        SDL_ResetHint(SDL_HINT_AUDIODRIVER);
    } else {
        // Above SDL_AUDIODRIVER from the environment, which otherwise wins.
        SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, driver.c_str(), SDL_HINT_OVERRIDE);
    }
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        ThrowSdlError("audio driver not started");
    }
    // Audio started elsewhere (SDL_Init with every subsystem) kept the driver it had.
    const char* current = SDL_GetCurrentAudioDriver();
    if (!driver.empty() && (!current || driver != current) && SDL_AudioInit(driver.c_str()) != 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        ThrowSdlError("audio driver \"" + driver + "\" not started");
    }
}

bool HasChannel(int channel) {
    return channel >= 0 && channel < Mix_AllocateChannels(-1);
}

int MixerVolume(float volume) {
    return static_cast<int>(std::lround(volume * MIX_MAX_VOLUME));
}

// Decodes and converts to the device's format, which the mixer alone knows how to do.
MixerSamples::Decoded DecodeSamples(std::span<const std::uint8_t> bytes) {
    Mix_Chunk* chunk =
        Mix_LoadWAV_RW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1);
    return {chunk, chunk ? std::string() : std::string("not decoded: ") + SDL_GetError()};
}

// On a worker thread, with a copy of the file's bytes of its own, let go once decoded.
MixerSamples::Decoded DecodeOnWorker(std::vector<std::uint8_t> bytes) {
    MixerSamples::Decoded decoded = DecodeSamples(bytes);
    // SDL lets go of a thread's error text by itself only on threads it started.
    SDL_TLSCleanup();
    return decoded;
}

// Seconds of an OGG Vorbis file, from its headers and its last page.
std::optional<double> OggLength(std::span<const std::uint8_t> bytes) {
    struct Reader {
        std::span<const std::uint8_t> bytes;
        std::size_t at = 0;
    } reader{bytes};
    const ov_callbacks fromMemory = {
        [](void* out, std::size_t size, std::size_t count, void* source) -> std::size_t {
            auto& from = *static_cast<Reader*>(source);
            const std::size_t taken = std::min(size * count, from.bytes.size() - from.at);
            std::memcpy(out, from.bytes.data() + from.at, taken);
            from.at += taken;
            return size == 0 ? 0 : taken / size;
        },
        [](void* source, ogg_int64_t offset, int whence) -> int {
            auto& from = *static_cast<Reader*>(source);
            const auto size = static_cast<ogg_int64_t>(from.bytes.size());
            const ogg_int64_t base = whence == SEEK_SET   ? 0
                                     : whence == SEEK_CUR ? static_cast<ogg_int64_t>(from.at)
                                                          : size;
            if (base + offset < 0 || base + offset > size) {
                return -1;
            }
            from.at = static_cast<std::size_t>(base + offset);
            return 0;
        },
        nullptr,
        [](void* source) -> long { return static_cast<long>(static_cast<Reader*>(source)->at); },
    };
    OggVorbis_File file;
    if (ov_open_callbacks(&reader, &file, nullptr, 0, fromMemory) != 0) {
        return std::nullopt;
    }
    const vorbis_info* info = ov_info(&file, -1);
    const long rate = info ? info->rate : 0;
    const ogg_int64_t frames = ov_pcm_total(&file, -1);
    ov_clear(&file);
    if (rate <= 0 || frames < 0) {
        return std::nullopt;
    }
    return static_cast<double>(frames) / static_cast<double>(rate);
}

// Seconds of a WAV file, from its format and data chunks. Only formats of a fixed size a frame
// are read: the others' length is known from their samples alone.
std::optional<double> WavLength(std::span<const std::uint8_t> bytes) {
    constexpr std::uint32_t kFixedFrameFormats[] = {1, 3, 6, 7, 0xfffe};  // PCM, float, A/µ-law
    const auto isId = [&](std::size_t at, const char* id) {
        return at + 4 <= bytes.size() && std::memcmp(bytes.data() + at, id, 4) == 0;
    };
    const auto littleEndian = [&](std::size_t at, int size) {
        std::uint32_t value = 0;
        for (int i = 0; i < size; ++i) {
            value |= std::uint32_t{bytes[at + i]} << (8 * i);
        }
        return value;
    };
    if (!isId(0, "RIFF") || !isId(8, "WAVE")) {
        return std::nullopt;
    }
    std::uint32_t rate = 0;
    std::uint32_t frameBytes = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::uint32_t size = littleEndian(at + 4, 4);
        const std::size_t body = at + 8;
        if (isId(at, "fmt ") && size >= 16 && body + 16 <= bytes.size()) {
            if (std::ranges::find(kFixedFrameFormats, littleEndian(body, 2)) ==
                std::end(kFixedFrameFormats)) {
                return std::nullopt;
            }
            rate = littleEndian(body + 4, 4);
            frameBytes = littleEndian(body + 12, 2);
        } else if (isId(at, "data")) {
            if (rate == 0 || frameBytes == 0) {
                return std::nullopt;
            }
            // A file cut short plays the whole frames it has.
            const std::size_t kept = std::min<std::size_t>(size, bytes.size() - body);
            return static_cast<double>(kept / frameBytes) / rate;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1);
    }
    return std::nullopt;
}

}  // namespace

MixerBackend::MixerBackend(const std::string& driver) {
    StartDriver(driver);
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(kFrequency, MIX_DEFAULT_FORMAT, kChannels, kChunkSamples) != 0) {
        const std::string why = Mix_GetError();
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        throw std::runtime_error(why);
    }
    int frequency = 0;
    Uint16 format = 0;
    int channels = 0;
    Mix_QuerySpec(&frequency, &format, &channels);
    bytesPerSecond_ = frequency * channels * static_cast<int>(SDL_AUDIO_BITSIZE(format) / 8);
}

MixerBackend::~MixerBackend() {
    requests_.clear();
    for (const auto& decoding : decodings_) {
        if (const auto samples = decoding.lock()) {
            samples->Wait();
        }
    }
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

std::unique_ptr<Sound> MixerBackend::Decode(std::span<const std::uint8_t> bytes) {
    const auto startsWith = [&](const char* magic) {
        return bytes.size() >= 4 && std::memcmp(bytes.data(), magic, 4) == 0;
    };
    const std::optional<double> length = startsWith("OggS")   ? OggLength(bytes)
                                         : startsWith("RIFF") ? WavLength(bytes)
                                                              : std::nullopt;
    if (!length) {
        // Decoded here, so that bytes that are no sound throw at once.
        MixerSamples::Decoded decoded = DecodeSamples(bytes);
        if (!decoded.chunk) {
            throw std::runtime_error(decoded.error);
        }
        const double seconds = static_cast<double>(decoded.chunk->alen) / bytesPerSecond_;
        return std::make_unique<MixerSound>(std::make_shared<MixerSamples>(decoded.chunk), seconds);
    }
    std::erase_if(decodings_, [](const std::weak_ptr<MixerSamples>& decoding) {
        const auto samples = decoding.lock();
        return !samples || samples->ready();
    });
    auto samples = std::make_shared<MixerSamples>(std::async(
        std::launch::async, DecodeOnWorker, std::vector<std::uint8_t>(bytes.begin(), bytes.end())));
    decodings_.push_back(samples);
    return std::make_unique<MixerSound>(std::move(samples), *length);
}

void MixerBackend::Play(int channel, const AudioClip& clip, bool loop, float volume) {
    // A clip decoded before this backend opened has no chunk of its own here.
    const auto* sound = dynamic_cast<const MixerSound*>(&clip.sound());
    // The mixer's channel -1 is every channel.
    if (!sound || channel < 0) {
        return;
    }
    if (channel >= Mix_AllocateChannels(-1)) {
        Mix_AllocateChannels(channel + 1);
    }
    requests_[channel] = {sound->samples(), clip.path(), loop, volume};
    if (Waiting(channel)) {
        // What the channel played stops now, not when the new sound is ready.
        Mix_HaltChannel(channel);
    }
}

void MixerBackend::SetVolume(int channel, float volume) {
    if (Request* request = Waiting(channel)) {
        request->volume = volume;
    } else if (HasChannel(channel)) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

void MixerBackend::Stop(int channel) {
    requests_.erase(channel);
    if (HasChannel(channel)) {
        Mix_HaltChannel(channel);
    }
}

bool MixerBackend::IsPlaying(int channel) const {
    return Waiting(channel) || (HasChannel(channel) && Mix_Playing(channel) != 0);
}

void MixerBackend::Update() {
    for (auto request = requests_.begin(); request != requests_.end();) {
        const int channel = (request++)->first;
        Waiting(channel);
    }
}

MixerBackend::Request* MixerBackend::Waiting(int channel) const {
    const auto found = requests_.find(channel);
    if (found == requests_.end()) {
        return nullptr;
    }
    const std::shared_ptr<MixerSamples> samples = found->second.samples.lock();
    if (samples && !samples->ready()) {
        return &found->second;
    }
    const Request request = std::move(found->second);
    requests_.erase(found);
    Mix_Chunk* chunk = samples ? samples->chunk(request.path) : nullptr;
    if (!chunk) {
        Mix_HaltChannel(channel);
        return nullptr;
    }
    Mix_Volume(channel, MixerVolume(request.volume));
    if (Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) {
        Log::Error("audio clip \"" + request.path + "\" not played: " + Mix_GetError());
    }
    return nullptr;
}

}  // namespace platform
