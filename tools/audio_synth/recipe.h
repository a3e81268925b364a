#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "audio_synth/pattern.h"
#include "audio_synth/pitch.h"

namespace audio_synth {

// Attack, decay and release in seconds (decay and release to -60 dB), sustain as a level.
struct Adsr {
    double attack = 0.005;
    double decay = 0.3;
    double sustain = 0.7;
    double release = 0.2;
};

enum class Wave { Sine, Triangle, Saw, Square, Noise };

// Band-limited oscillators, a few of them detuned against each other for width.
struct Oscillator {
    Wave wave = Wave::Sine;
    // Of the square: the share of the period spent high.
    double width = 0.5;
    int unison = 1;
    // Cents between the outermost voices of the unison.
    double detune = 0;
    // Levels of a sine an octave down and of white noise mixed in.
    double sub = 0;
    double noise = 0;
};

// Two-operator FM: a sine modulating a sine, for bells, marimbas and electric pianos.
struct Fm {
    double ratio = 1;
    double index = 1;
    // Seconds for the index to fall by 60 dB of the way to its sustained share.
    double indexDecay = 0.3;
    double indexSustain = 0;
};

// A plucked string.
struct Pluck {
    double brightness = 0.5;
    // Seconds for the string to ring down by 60 dB.
    double ring = 2;
};

enum class DrumKind { Kick, Snare, Hat, Clap, Shaker };

struct Drum {
    DrumKind kind = DrumKind::Kick;
    // Hertz: the kick's resting pitch, the snare's body, the band of the noisy ones.
    double tone = 0;
    // Seconds to -60 dB.
    double decay = 0;
    // Kick: how far above its tone the pitch starts, and how fast it falls.
    double punch = 3;
    double sweep = 0.04;
    // Kick: the noise on its attack; snare: the share of noise against the body.
    double click = 0.3;
    double snappy = 0.65;
};

using Source = std::variant<Oscillator, Fm, Pluck, Drum>;

// A resonant low-pass whose cutoff an envelope opens.
struct Filter {
    double cutoff = 2000;
    // 0 to 0.9; near 1 the filter rings.
    double resonance = 0;
    // Octaves the envelope opens the cutoff at its peak.
    double amount = 0;
    // 1 moves the cutoff with the pitch, 0 keeps it still.
    double keyTrack = 0;
    Adsr envelope{0.005, 0.3, 0, 0.2};
};

// The pitch glides from `from` to `to` semitones off the note over `time` seconds.
struct Bend {
    double from = 0;
    double to = 0;
    double time = 0;
};

struct Vibrato {
    double rate = 5;
    double cents = 0;
    // Seconds before it fades in.
    double delay = 0.2;
};

enum class Voicing { Close, Root };

struct Instrument {
    std::string name;
    Source source;
    Adsr envelope;
    std::optional<Filter> filter;
    Bend bend;
    Vibrato vibrato;
    // The octave of the key's root for degree 1 ("octave": 4 puts C major's 1 on C4).
    int octave = 4;
    // Steps per beat of its patterns.
    int grid = 4;
    // Chords packed into one octave above the root of the octave, or built up from their root.
    Voicing voicing = Voicing::Close;
    // The share of a note's steps it sounds before its release.
    double legato = 1;
    // Random spread of loudness (a share) and of lateness (seconds), for a human touch.
    double humanize = 0;
    double gain = 0;  // dB
    double pan = 0;   // -1 left to 1 right
    double reverb = 0;
    double delay = 0;

    bool IsDrum() const { return std::holds_alternative<Drum>(source); }
};

// A chord of a section, from a beat of the section for a number of beats.
struct TimedChord {
    double beat = 0;
    double beats = 0;
    Chord chord;
};

struct Part {
    // Index into the recipe's instruments.
    std::size_t instrument = 0;
    Pattern pattern;
};

struct Section {
    std::string name;
    int bars = 1;
    // Semitones the whole section moves up.
    int transpose = 0;
    // Spanning the whole section; empty when it has none.
    std::vector<TimedChord> chords;
    std::vector<Part> parts;
};

struct Reverb {
    // 0 to 1: a small room to a hall.
    double size = 0.5;
    double damping = 0.5;
};

struct Delay {
    double beats = 0.75;
    double feedback = 0.3;
    // Hertz of the low-pass inside the loop: each echo darker than the last.
    double tone = 4000;
};

// How loud a clip ends up: its RMS level (music) or its peak (effects), in dBFS.
struct Loudness {
    enum class Measure { Rms, Peak };
    Measure measure = Measure::Peak;
    double decibels = -2;
};

struct Recipe {
    std::string name;
    double tempo = 120;
    int meter = 4;
    Key key;
    // How late every second step of the swing grid comes, as a share of a step.
    double swing = 0;
    // Steps per beat that swing: 4 swings the sixteenths, 2 the eighths.
    int swingGrid = 4;
    // A loop joins its end to its start; anything else plays once and rings out.
    bool loop = false;
    // Seconds of fade at both ends of a loop.
    double seamFade = 0;
    Loudness loudness;
    Reverb reverb;
    Delay delay;
    std::vector<Instrument> instruments;
    std::vector<Section> sections;
    // Indices into the sections, in playing order.
    std::vector<std::size_t> form;

    double BeatSeconds() const { return 60.0 / tempo; }
};

// Reads a recipe from its text; `name` names it in errors (RecipeError).
Recipe ParseRecipe(std::string_view text, const std::string& name);
Recipe LoadRecipe(const std::filesystem::path& path);

}  // namespace audio_synth
