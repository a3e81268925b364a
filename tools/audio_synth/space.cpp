/*
 * Adds two effects, a room and a left-right echo, to a stereo buffer, both fed by one mono send.
 * The objects hold only settings: each Process call builds its delay lines afresh, so nothing
 * rings over from one call to the next. Neither effect lengthens the output, so a caller has to
 * leave space for the decay, which TailSeconds estimates from the same settings.
 */
#include "audio_synth/space.h"

#include <algorithm>
#include <cmath>

#include "audio_synth/dsp.h"

namespace audio_synth {
namespace {

// Delay lengths in frames. Keep the longest last, since TailSeconds reads the final entry as the
// slowest comb to decay.
constexpr std::size_t kCombs[] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::size_t kAllpasses[] = {556, 441, 341, 225};
constexpr std::size_t kStereoSpread = 23;
constexpr double kInputGain = 0.015;
constexpr double kWetGain = 3.0;

class Comb {
  public:
    Comb(std::size_t frames, double feedback, double damping)
        : line_(frames), feedback_(feedback), damping_(damping) {}

    double Process(double input) {
        // Reading the slot before overwriting it makes the delay exactly as long as the line.
        const double out = line_[position_];
        // A low-pass inside the loop: more damping keeps more of the previous value, so highs fade
        // faster on each round while a steady level passes unchanged. The feedback alone therefore
        // sets the slowest decay.
        stored_ = out * (1 - damping_) + stored_ * damping_;
        line_[position_] = input + stored_ * feedback_;
        position_ = (position_ + 1) % line_.size();
        return out;
    }

  private:
    std::vector<double> line_;
    std::size_t position_ = 0;
    double stored_ = 0;
    double feedback_;
    double damping_;
};

class Allpass {
  public:
    explicit Allpass(std::size_t frames) : line_(frames) {}

    double Process(double input) {
        const double delayed = line_[position_];
        line_[position_] = input + delayed * 0.5;
        position_ = (position_ + 1) % line_.size();
        return delayed - input;
    }

  private:
    std::vector<double> line_;
    std::size_t position_ = 0;
};

void ReverbSide(const std::vector<float>& send, std::size_t spread, double feedback, double damping,
                std::vector<float>& out) {
    std::vector<Comb> combs;
    for (const std::size_t frames : kCombs) {
        combs.emplace_back(frames + spread, feedback, damping);
    }
    std::vector<Allpass> allpasses;
    for (const std::size_t frames : kAllpasses) {
        allpasses.emplace_back(frames + spread);
    }
    // The room keeps the bass out, which would only make it boom.
    OnePole bass(180);
    // Stops with the shorter buffer, so the tail sounds only as far as the send itself runs on in
    // silence.
    for (std::size_t i = 0; i < send.size() && i < out.size(); ++i) {
        const double input = send[i] - bass.Process(send[i]);
        double wet = 0;
        for (Comb& comb : combs) {
            wet += comb.Process(input * kInputGain);
        }
        for (Allpass& allpass : allpasses) {
            wet = allpass.Process(wet);
        }
        out[i] += static_cast<float>(kWetGain * wet);
    }
}

}  // namespace

// A size of 0 gives a feedback of 0.7 and a size of 1 gives 0.95. It has to stay below 1, or the
// combs would not decay and the logarithm in TailSeconds would not be negative.
RoomReverb::RoomReverb(const Reverb& settings)
    : feedback_(0.7 + 0.25 * settings.size), damping_(0.1 + 0.5 * settings.damping) {}

void RoomReverb::Process(const std::vector<float>& send, Stereo& out) const {
    ReverbSide(send, 0, feedback_, damping_, out.left);
    ReverbSide(send, kStereoSpread, feedback_, damping_, out.right);
}

double RoomReverb::TailSeconds() const {
    const double longest = static_cast<double>(kCombs[std::size(kCombs) - 1] + kStereoSpread);
    // 80 dB is a factor of 10^-4, and every round of the comb multiplies by the feedback. At 0.95
    // that takes about 180 rounds of 1640 frames, some 6.7 seconds.
    return -4 * longest / std::log10(feedback_) / kSampleRate;
}

// At least one frame, so that the lines are never empty and the modulo in Process never divides by
// zero.
PingPongDelay::PingPongDelay(const Delay& settings, double beatSeconds)
    : settings_(settings),
      frames_(std::max<std::size_t>(1, SecondsToFrames(settings.beats * beatSeconds))) {}

void PingPongDelay::Process(const std::vector<float>& send, Stereo& out) const {
    std::vector<double> left(frames_);
    std::vector<double> right(frames_);
    OnePole leftTone(settings_.tone);
    OnePole rightTone(settings_.tone);
    std::size_t position = 0;
    for (std::size_t i = 0; i < out.frames(); ++i) {
        // Both lines are read before either is written, because each feeds the other. With a delay
        // of D frames, an impulse is heard left at D, right at 2D times the feedback, and left at
        // 3D times its square.
        const double fromLeft = left[position];
        const double fromRight = right[position];
        const double input = i < send.size() ? send[i] : 0;
        // The first echo comes from the left, the next from the right, and so on.
        left[position] = leftTone.Process(input + settings_.feedback * fromRight);
        right[position] = rightTone.Process(settings_.feedback * fromLeft);
        position = (position + 1) % frames_;
        out.left[i] += static_cast<float>(fromLeft);
        out.right[i] += static_cast<float>(fromRight);
    }
}

double PingPongDelay::TailSeconds() const {
    // Without feedback there is one echo, a single delay after the input, and the logarithm below
    // would have no usable value.
    if (settings_.feedback <= 0) {
        return static_cast<double>(frames_) / kSampleRate;
    }
    // The first echo carries no feedback, hence the extra one. At 0.5, 13.3 halvings round up to
    // 14, which makes 15 echoes.
    const double echoes = std::ceil(-4 / std::log10(settings_.feedback)) + 1;
    return echoes * static_cast<double>(frames_) / kSampleRate;
}

}  // namespace audio_synth
