#include "platform/audio/mixer_backend.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstring>
#include <optional>
#include <stdexcept>

#include "platform/audio/audio_clip.h"
#include "platform/scene/log.h"

namespace platform {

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
    // naming the clip at `path`, or were not decoded for a device that nobody hears.
    Mix_Chunk* chunk(const std::string& path) {
        if (decoding_.valid()) {
            Decoded decoded = decoding_.get();
            chunk_ = decoded.chunk;
            if (!chunk_ && !decoded.error.empty()) {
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

// Samples decoded whole, or an OGG file's bytes that stream as they play.
class MixerSound : public Sound {
  public:
    MixerSound(std::shared_ptr<MixerSamples> samples, double length)
        : Sound(length), samples_(std::move(samples)) {}
    MixerSound(std::shared_ptr<const OggBytes> music, double length)
        : Sound(length), music_(std::move(music)) {}

    const std::shared_ptr<MixerSamples>& samples() const { return samples_; }
    const std::shared_ptr<const OggBytes>& music() const { return music_; }

  private:
    std::shared_ptr<MixerSamples> samples_;
    std::shared_ptr<const OggBytes> music_;
};

constexpr char kNotOpen[] = "audio is not open";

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

// On a worker thread once the device is open, with a copy of the file's bytes of its own, let go
// once decoded. A device that plays to no one gets no samples: the clip plays as silence.
MixerSamples::Decoded DecodeOnWorker(std::vector<std::uint8_t> bytes,
                                     std::shared_future<MixerDevice> device) {
    const MixerDevice& opened = device.get();
    MixerSamples::Decoded decoded = !opened.open ? MixerSamples::Decoded{nullptr, kNotOpen}
                                    : opened.format.silent ? MixerSamples::Decoded{}
                                                           : DecodeSamples(bytes);
    // SDL lets go of a thread's error text by itself only on threads it started.
    SDL_TLSCleanup();
    return decoded;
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

int BytesPerSecond(const DeviceFormat& format) {
    return format.frequency * format.channels *
           static_cast<int>(SDL_AUDIO_BITSIZE(format.format) / 8);
}

// The mixer's effect callback of a streaming channel: the stream's samples in place of the
// carrier's silence, before the channel's volume.
void FeedStream(int, void* samples, int size, void* stream) {
    static_cast<OggStream*>(stream)->Read(static_cast<std::uint8_t*>(samples), size);
}

}  // namespace

MixerBackend::MixerBackend(const std::string& driver, std::function<void()> beforeOpening)
    : device_(OpenMixerDevice(driver, std::move(beforeOpening))) {}

MixerBackend::~MixerBackend() {
    requests_.clear();
    const bool open = device_.get().open;
    for (const auto& decoding : decodings_) {
        if (const auto samples = decoding.lock()) {
            samples->Wait();
        }
    }
    if (open) {
        Mix_HaltChannel(-1);
        streams_.clear();
        Mix_FreeChunk(carrier_);
        CloseMixerDevice();
    }
}

std::unique_ptr<Sound> MixerBackend::Decode(std::span<const std::uint8_t> bytes) {
    const auto startsWith = [&](const char* magic) {
        return bytes.size() >= 4 && std::memcmp(bytes.data(), magic, 4) == 0;
    };
    if (startsWith("OggS")) {
        if (const std::optional<double> length = OggStream::Length(bytes)) {
            return std::make_unique<MixerSound>(
                std::make_shared<const OggBytes>(bytes.begin(), bytes.end()), *length);
        }
    } else if (const std::optional<double> length =
                   startsWith("RIFF") ? WavLength(bytes) : std::nullopt) {
        std::erase_if(decodings_, [](const std::weak_ptr<MixerSamples>& decoding) {
            const auto samples = decoding.lock();
            return !samples || samples->ready();
        });
        auto samples = std::make_shared<MixerSamples>(
            std::async(std::launch::async, DecodeOnWorker,
                       std::vector<std::uint8_t>(bytes.begin(), bytes.end()), device_));
        decodings_.push_back(samples);
        return std::make_unique<MixerSound>(std::move(samples), *length);
    }
    // Decoded here, so that bytes that are no sound throw at once; only the device knows how.
    WaitUntilOpen();
    if (!IsOpen()) {
        throw std::runtime_error(kNotOpen);
    }
    MixerSamples::Decoded decoded = DecodeSamples(bytes);
    if (!decoded.chunk) {
        throw std::runtime_error(decoded.error);
    }
    const double seconds =
        static_cast<double>(decoded.chunk->alen) / BytesPerSecond(device_.get().format);
    return std::make_unique<MixerSound>(std::make_shared<MixerSamples>(decoded.chunk), seconds);
}

void MixerBackend::Play(int channel, const AudioClip& clip, bool loop, float volume) {
    // A clip decoded before this backend opened has no sound of its own here.
    const auto* sound = dynamic_cast<const MixerSound*>(&clip.sound());
    // The mixer's channel -1 is every channel.
    if (!sound || channel < 0) {
        return;
    }
    requests_[channel] = {sound->samples(),
                          sound->music(),
                          sound->music() != nullptr,
                          clip.path(),
                          sound->length(),
                          loop,
                          volume};
    if (Waiting(channel) && IsOpen()) {
        // What the channel played stops now, not when the new sound is ready.
        Halt(channel);
    }
}

void MixerBackend::SetVolume(int channel, float volume) {
    if (Request* request = Waiting(channel)) {
        request->volume = volume;
    } else if (IsOpen() && HasChannel(channel)) {
        Mix_Volume(channel, MixerVolume(volume));
    }
}

void MixerBackend::Stop(int channel) {
    requests_.erase(channel);
    if (IsOpen()) {
        Halt(channel);
    }
}

bool MixerBackend::IsPlaying(int channel) const {
    if (Waiting(channel)) {
        return true;
    }
    if (!IsOpen() || !HasChannel(channel) || Mix_Playing(channel) == 0) {
        return false;
    }
    const auto stream = streams_.find(channel);
    return stream == streams_.end() || !stream->second->finished();
}

void MixerBackend::Update() {
    for (auto request = requests_.begin(); request != requests_.end();) {
        const int channel = (request++)->first;
        Waiting(channel);
    }
    // A stream that ended leaves its channel mixing silence until it is stopped.
    for (auto stream = streams_.begin(); stream != streams_.end();) {
        const int channel = stream->first;
        const bool finished = (stream++)->second->finished();
        if (finished) {
            Halt(channel);
        }
    }
}

void MixerBackend::WaitUntilOpen() {
    device_.wait();
    Opened();
}

const MixerDevice* MixerBackend::Opened() const {
    if (device_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
        return nullptr;
    }
    const MixerDevice& device = device_.get();
    if (!deviceLogged_) {
        deviceLogged_ = true;
        if (!device.info.empty()) {
            Log::Info(device.info);
        }
        if (!device.error.empty()) {
            Log::Error(device.error);
        }
    }
    return &device;
}

bool MixerBackend::IsOpen() const {
    const MixerDevice* device = Opened();
    return device && device->open;
}

MixerBackend::Request* MixerBackend::Waiting(int channel) const {
    const auto found = requests_.find(channel);
    if (found == requests_.end()) {
        return nullptr;
    }
    const MixerDevice* device = Opened();
    const std::shared_ptr<MixerSamples> samples = found->second.samples.lock();
    if (!device || (samples && !samples->ready())) {
        return &found->second;
    }
    const Request request = std::move(found->second);
    requests_.erase(found);
    if (device->open) {
        Start(channel, request, samples, *device);
    }
    return nullptr;
}

void MixerBackend::Start(int channel, const Request& request,
                         const std::shared_ptr<MixerSamples>& samples,
                         const MixerDevice& device) const {
    Halt(channel);
    if (channel >= Mix_AllocateChannels(-1)) {
        Mix_AllocateChannels(channel + 1);
    }
    Mix_Volume(channel, MixerVolume(request.volume));
    if (request.streamed) {
        if (auto music = request.music.lock()) {
            StartStream(channel, request, std::move(music), device);
        }
        return;
    }
    Mix_Chunk* chunk = samples ? samples->chunk(request.path) : nullptr;
    if (!chunk && samples && device.format.silent) {
        // Its channel plays silence for the clip's length, as the samples would have lasted.
        const int milliseconds =
            request.loop ? -1 : std::max(1, static_cast<int>(std::lround(request.seconds * 1000)));
        chunk = Carrier(device);
        if (Mix_PlayChannelTimed(channel, chunk, -1, milliseconds) < 0) {
            Log::Error("audio clip \"" + request.path + "\" not played: " + Mix_GetError());
        }
        return;
    }
    if (chunk && Mix_PlayChannel(channel, chunk, request.loop ? -1 : 0) < 0) {
        Log::Error("audio clip \"" + request.path + "\" not played: " + Mix_GetError());
    }
}

Mix_Chunk* MixerBackend::Carrier(const MixerDevice& device) const {
    if (!carrier_) {
        constexpr int kCarrierFrames = 1024;
        carrierSilence_.assign(static_cast<std::size_t>(kCarrierFrames) * device.format.channels *
                                   (SDL_AUDIO_BITSIZE(device.format.format) / 8),
                               0);
        carrier_ =
            Mix_QuickLoad_RAW(carrierSilence_.data(), static_cast<Uint32>(carrierSilence_.size()));
    }
    return carrier_;
}

void MixerBackend::StartStream(int channel, const Request& request,
                               std::shared_ptr<const OggBytes> music,
                               const MixerDevice& device) const {
    std::unique_ptr<OggStream> stream;
    try {
        stream = std::make_unique<OggStream>(std::move(music), request.loop, device.format);
    } catch (const std::runtime_error& error) {
        Log::Error("audio clip \"" + request.path + "\" not played: " + error.what());
        return;
    }
    // The channel is quiet after Halt, so the feed stays until the channel is halted again.
    Mix_RegisterEffect(channel, FeedStream, nullptr, stream.get());
    if (Mix_PlayChannel(channel, Carrier(device), -1) < 0) {
        Mix_UnregisterAllEffects(channel);
        Log::Error("audio clip \"" + request.path + "\" not played: " + Mix_GetError());
        return;
    }
    streams_[channel] = std::move(stream);
}

void MixerBackend::Halt(int channel) const {
    if (HasChannel(channel)) {
        Mix_HaltChannel(channel);
    }
    streams_.erase(channel);
}

}  // namespace platform
