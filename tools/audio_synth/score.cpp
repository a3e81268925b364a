/*
 * Lays a recipe out in time as one list of notes per instrument, in seconds and sorted by start.
 * Sequence walks the form section by section and turns the steps of each pattern into beats and
 * then seconds, adding swing and random spread. For notes with pitches it looks up the chord
 * sounding at that beat, and AddPitches resolves each reference against the key, the instrument's
 * octave or the voiced chord. The random generators run on through the whole form, so changing the
 * order of the walk changes the draws later notes get.
 */
#include "audio_synth/score.h"

#include <algorithm>
#include <cmath>

#include "audio_synth/prng.h"

namespace audio_synth {
namespace {

// Where degree 1 of the key lies for an instrument.
int RootPitch(const Instrument& instrument, const Key& key) {
    // With a key root of 0, octave 4 gives 12 * 5 = 60, the MIDI number of C4.
    return 12 * (instrument.octave + 1) + key.root;
}

const Chord* ChordAt(const Section& section, double beat) {
    for (const TimedChord& timed : section.chords) {
        // Both edges shift by the same tiny amount, so a beat rounded to just under 4 belongs to
        // the chord starting at 4, not to the one ending there.
        if (beat >= timed.beat - 1e-9 && beat < timed.beat + timed.beats - 1e-9) {
            return &timed.chord;
        }
    }
    return nullptr;
}

void AddPitches(const PitchRef& pitch, const Instrument& instrument, const Recipe& recipe,
                const Chord* chord, std::vector<int>& pitches) {
    const int octaves = 12 * pitch.octaves;
    switch (pitch.kind) {
        case PitchRef::Kind::Degree:
            pitches.push_back(RootPitch(instrument, recipe.key) +
                              DegreeSemitones(recipe.key, pitch.value, pitch.accidental) + octaves);
            return;
        case PitchRef::Kind::Note:
            // An absolute pitch: neither the key nor the instrument's octave moves it.
            pitches.push_back(pitch.value + octaves);
            return;
        case PitchRef::Kind::ChordTone: {
            // The recipe reader lets chord tones only into sections with chords.
            const auto tones = VoiceChord(*chord, instrument, recipe.key);
            const auto count = static_cast<int>(tones.size());
            // Chord tones count from 1 and climb past the chord: tone 4 of three has index 3, so
            // it is the lowest tone (3 % 3 = 0) raised by 12 * (3 / 3).
            const int index = pitch.value - 1;
            pitches.push_back(tones[static_cast<std::size_t>(index % count)] +
                              12 * (index / count) + octaves);
            return;
        }
        case PitchRef::Kind::Chord:
            for (const int tone : VoiceChord(*chord, instrument, recipe.key)) {
                pitches.push_back(tone + octaves);
            }
            return;
    }
}

}  // namespace

std::vector<int> VoiceChord(const Chord& chord, const Instrument& instrument, const Key& key) {
    const int base = RootPitch(instrument, key);
    std::vector<int> pitches;
    // Take a base of 60 and a chord on 7 with tones 0, 4, 7. Root voicing starts from 60 - 5 and
    // gives 55, 59, 62; close voicing wraps each tone into the octave and gives 62, 67, 71.
    if (instrument.voicing == Voicing::Root) {
        // The root within a fifth below or a fifth above the instrument's root.
        const int root = base + (chord.root >= 7 ? chord.root - 12 : chord.root);
        for (const int tone : chord.tones) {
            pitches.push_back(root + tone);
        }
    } else {
        for (const int tone : chord.tones) {
            pitches.push_back(base + (chord.root + tone) % 12);
        }
    }
    // Wrapping leaves tones out of order and can make two equal, such as 2 and 14. Sorting must
    // come first because unique drops only neighbours; chord tone 1 is therefore the lowest pitch,
    // not always the root.
    std::sort(pitches.begin(), pitches.end());
    pitches.erase(std::unique(pitches.begin(), pitches.end()), pitches.end());
    return pitches;
}

Score Sequence(const Recipe& recipe) {
    Score score;
    // Same indices as the recipe's instruments; one that never plays keeps an empty list.
    score.notes.resize(recipe.instruments.size());
    std::vector<Prng> feel;
    for (const Instrument& instrument : recipe.instruments) {
        feel.emplace_back(instrument.name);
    }
    const double beatSeconds = recipe.BeatSeconds();
    double sectionStart = 0;
    for (const std::size_t index : recipe.form) {
        const Section& section = recipe.sections[index];
        for (const Part& part : section.parts) {
            const Instrument& instrument = recipe.instruments[part.instrument];
            const double stepBeats = 1.0 / instrument.grid;
            for (const PatternNote& patternNote : part.pattern.notes) {
                const double beat = patternNote.step * stepBeats;
                // Swing holds back the second step of every pair on its grid.
                const double swingSteps = beat * recipe.swingGrid;
                // At a swing grid of 4, beat 0.75 is step 3 and comes late, beat 0.5 is step 2 and
                // stays, and beat 0.125 falls between steps and stays. The tolerance absorbs
                // rounding from grids such as 3.
                const bool offStep = std::abs(swingSteps - std::round(swingSteps)) < 1e-9 &&
                                     static_cast<long>(std::round(swingSteps)) % 2 == 1;
                double start = sectionStart + beat * beatSeconds +
                               (offStep ? recipe.swing * beatSeconds / recipe.swingGrid : 0);
                double velocity = patternNote.velocity;
                if (instrument.humanize > 0) {
                    // Drawn once per pattern note, so the pitches of a chord share their loudness
                    // and lateness.
                    Prng& random = feel[part.instrument];
                    velocity *= 1 + instrument.humanize * random.Signed();
                    start += instrument.humanize * 0.02 * random.Unit();
                }
                ScoreNote scored;
                scored.start = start;
                // Two steps at grid 4, 0.5 seconds a beat and legato 0.5 sound for 2 * 0.25 * 0.5
                // * 0.5 = 0.125 seconds.
                scored.note.gate = patternNote.steps * stepBeats * beatSeconds * instrument.legato;
                scored.note.velocity = std::clamp(velocity, 0.0, 1.0);
                // A note without pitches still gives one entry, with no chord lookup or
                // transposition.
                if (patternNote.pitches.empty()) {
                    score.notes[part.instrument].push_back(scored);
                    continue;
                }
                std::vector<int> pitches;
                // Looks up the written beat, so swing and lateness cannot push a note into the
                // next chord.
                const Chord* chord = ChordAt(section, beat);
                for (const PitchRef& pitch : patternNote.pitches) {
                    AddPitches(pitch, instrument, recipe, chord, pitches);
                }
                for (const int pitch : pitches) {
                    // Transposing after voicing moves the chord as a block, absolute notes
                    // included.
                    scored.note.pitch = pitch + section.transpose;
                    score.notes[part.instrument].push_back(scored);
                }
            }
        }
        // Advances by the bars, not by the notes, which may ring on into the next section.
        sectionStart += section.bars * recipe.meter * beatSeconds;
    }
    score.seconds = sectionStart;
    for (auto& notes : score.notes) {
        // Parts are appended one after another and lateness can reorder notes; a stable sort keeps
        // simultaneous ones in the order they were added.
        std::stable_sort(notes.begin(), notes.end(),
                         [](const ScoreNote& a, const ScoreNote& b) { return a.start < b.start; });
    }
    return score;
}

}  // namespace audio_synth
