/*
 * Turns the JSON text of a recipe into a Recipe, checking ranges and names as it goes and
 * reporting a fault through the member it was found in. ParseRecipe works in an order the later
 * steps depend on: meter and key before chords, instruments before the sections that play them,
 * sections before the form that lists them. Names of instruments and sections become indices, and
 * chord lines and patterns shorter than their section are repeated to fill it. The code relies on
 * Member::Fail not returning.
 */
#include "audio_synth/recipe.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "audio_synth/master.h"
#include "audio_synth/recipe_reader.h"

namespace audio_synth {
namespace {

// What an instrument may carry whatever its voice; ReadInstrument adds the members of the voice to
// these.
constexpr std::string_view kMixMembers[] = {"voice", "gain",     "pan", "reverb",
                                            "delay", "humanize", "grid"};

// A pattern or a chord line: one text, or an array of texts read as one, a line per phrase.
std::string JoinedText(const Member& member) {
    if (member.IsText()) {
        return member.Text();
    }
    std::string joined;
    for (const Member& line : member.Elements()) {
        // The space keeps the last word of one line from running into the first word of the next.
        joined += line.Text() + " ";
    }
    return joined;
}

// The four values go by position. Sustain is a level from 0 to 1; the other three are times and
// have a floor above zero.
Adsr ReadAdsr(const Member& member) {
    const auto values = member.Elements();
    if (values.size() != 4) {
        member.Fail("must be [attack, decay, sustain, release]");
    }
    return Adsr{values[0].Number(0.001, 10), values[1].Number(0.001, 30), values[2].Number(0, 1),
                values[3].Number(0.005, 10)};
}

Wave ReadWave(const Member& member) {
    const std::string& name = member.Text();
    constexpr std::pair<std::string_view, Wave> kWaves[] = {{"sine", Wave::Sine},
                                                            {"triangle", Wave::Triangle},
                                                            {"saw", Wave::Saw},
                                                            {"square", Wave::Square},
                                                            {"noise", Wave::Noise}};
    for (const auto& [waveName, wave] : kWaves) {
        if (name == waveName) {
            return wave;
        }
    }
    // Ends the function without a return value, as Fail does not come back.
    member.Fail("unknown wave \"" + name + "\" (sine, triangle, saw, square, noise)");
}

Oscillator ReadOscillator(const Member& member) {
    Oscillator oscillator;
    if (member.Has("wave")) {
        oscillator.wave = ReadWave(member["wave"]);
    }
    // The default from the Oscillator itself serves as the fallback, so a member left out changes
    // nothing. The other readers below do the same.
    oscillator.width = member.Number("width", oscillator.width, 0.05, 0.95);
    if (member.Has("unison")) {
        const auto unison = member["unison"].Elements();
        if (unison.size() != 2) {
            member["unison"].Fail("must be [voices, cents of detune]");
        }
        // The number of voices is a whole number from 1 to 7; the detune may be a fraction.
        oscillator.unison = unison[0].Integer(1, 7);
        oscillator.detune = unison[1].Number(0, 100);
    }
    oscillator.sub = member.Number("sub", 0, 0, 2);
    oscillator.noise = member.Number("noise", 0, 0, 2);
    return oscillator;
}

Fm ReadFm(const Member& member) {
    Fm fm;
    fm.ratio = member.Number("ratio", fm.ratio, 0.125, 16);
    fm.index = member.Number("index", fm.index, 0, 20);
    fm.indexDecay = member.Number("indexDecay", fm.indexDecay, 0.001, 30);
    fm.indexSustain = member.Number("indexSustain", fm.indexSustain, 0, 1);
    return fm;
}

Pluck ReadPluck(const Member& member) {
    Pluck pluck;
    pluck.brightness = member.Number("brightness", pluck.brightness, 0, 1);
    pluck.ring = member.Number("ring", pluck.ring, 0.05, 20);
    return pluck;
}

Drum ReadDrum(const Member& member, DrumKind kind) {
    // Each drum's own tone and length unless the recipe says otherwise.
    struct Defaults {
        double tone;
        double decay;
    };
    constexpr Defaults kDefaults[] = {
        {50, 0.45}, {190, 0.2}, {7500, 0.06}, {1300, 0.2}, {6000, 0.09}};
    // The row is picked by the number of the kind, so the rows must stay in the order of DrumKind.
    const Defaults defaults = kDefaults[static_cast<int>(kind)];
    Drum drum;
    drum.kind = kind;
    drum.tone = member.Number("tone", defaults.tone, 20, 16000);
    drum.decay = member.Number("decay", defaults.decay, 0.005, 5);
    // This and the next three are read for any drum, but ReadInstrument refuses them where they do
    // not belong, so other drums end up with the defaults.
    drum.punch = member.Number("punch", drum.punch, 1, 10);
    drum.sweep = member.Number("sweep", drum.sweep, 0.001, 1);
    drum.click = member.Number("click", drum.click, 0, 1);
    drum.snappy = member.Number("snappy", drum.snappy, 0, 1);
    return drum;
}

Filter ReadFilter(const Member& member) {
    // The check in ReadInstrument sees only the instrument's own members, so this nested object
    // has to check its own.
    member.Allow({"cutoff", "resonance", "amount", "keyTrack", "envelope"});
    Filter filter;
    filter.cutoff = member.Number("cutoff", filter.cutoff, 20, 20000);
    filter.resonance = member.Number("resonance", filter.resonance, 0, 0.9);
    filter.amount = member.Number("amount", filter.amount, -8, 8);
    filter.keyTrack = member.Number("keyTrack", filter.keyTrack, 0, 1);
    if (member.Has("envelope")) {
        filter.envelope = ReadAdsr(member["envelope"]);
    }
    return filter;
}

// Reads what synth, fm and pluck voices share. It does not ask which voice it has: a "bend" or
// "vibrato" on a pluck must have been refused before, which is why ReadInstrument checks the
// member names first.
void ReadTonal(const Member& member, Instrument& instrument) {
    if (member.Has("envelope")) {
        instrument.envelope = ReadAdsr(member["envelope"]);
    }
    if (member.Has("filter")) {
        instrument.filter = ReadFilter(member["filter"]);
    }
    if (member.Has("bend")) {
        const auto bend = member["bend"].Elements();
        if (bend.size() != 3) {
            member["bend"].Fail("must be [from, to, seconds]");
        }
        // The order is start, end and duration; both ends may lie up to 48 above or below zero.
        instrument.bend = {bend[0].Number(-48, 48), bend[1].Number(-48, 48),
                           bend[2].Number(0.001, 10)};
    }
    if (member.Has("vibrato")) {
        const auto vibrato = member["vibrato"].Elements();
        if (vibrato.size() != 3) {
            member["vibrato"].Fail("must be [rate, cents, delay]");
        }
        instrument.vibrato = {vibrato[0].Number(0.1, 20), vibrato[1].Number(0, 200),
                              vibrato[2].Number(0, 10)};
    }
    instrument.octave = member.Has("octave") ? member["octave"].Integer(0, 8) : 4;
    if (member.Has("voicing")) {
        const std::string& voicing = member["voicing"].Text();
        if (voicing != "close" && voicing != "root") {
            member["voicing"].Fail("must be \"close\" or \"root\"");
        }
        // Just two words pass the check above, so anything but "root" is "close" here.
        instrument.voicing = voicing == "root" ? Voicing::Root : Voicing::Close;
    }
    instrument.legato = member.Number("legato", 1, 0.05, 4);
}

// The voice decides three things together: which source is read, which members are allowed and
// whether ReadTonal runs. A new voice needs a branch that fills in the source and the allowed
// list, and a place in the message for unknown voices.
Instrument ReadInstrument(const std::string& name, const Member& member) {
    Instrument instrument;
    instrument.name = name;
    const Member voice = member["voice"];
    const std::string& kind = voice.Text();
    const std::initializer_list<std::string_view> kTonal = {"envelope", "filter", "octave",
                                                            "voicing", "legato"};
    // A string's pitch is its length; it neither bends nor wavers.
    const std::initializer_list<std::string_view> kPitchMotion = {"bend", "vibrato"};
    // Holds views of string literals, which last as long as the program.
    std::vector<std::string_view> allowed(std::begin(kMixMembers), std::end(kMixMembers));
    const auto allow = [&](std::initializer_list<std::string_view> keys) {
        allowed.insert(allowed.end(), keys.begin(), keys.end());
    };
    constexpr std::pair<std::string_view, DrumKind> kDrums[] = {{"kick", DrumKind::Kick},
                                                                {"snare", DrumKind::Snare},
                                                                {"hat", DrumKind::Hat},
                                                                {"clap", DrumKind::Clap},
                                                                {"shaker", DrumKind::Shaker}};
    if (kind == "synth") {
        instrument.source = ReadOscillator(member);
        allow(kTonal);
        allow(kPitchMotion);
        allow({"wave", "width", "unison", "sub", "noise"});
    } else if (kind == "fm") {
        instrument.source = ReadFm(member);
        allow(kTonal);
        allow(kPitchMotion);
        allow({"ratio", "index", "indexDecay", "indexSustain"});
    } else if (kind == "pluck") {
        // Gets the tonal members without the pitch motion, so "bend" or "vibrato" on a pluck is
        // reported as unknown.
        instrument.source = ReadPluck(member);
        allow(kTonal);
        allow({"brightness", "ring"});
    } else {
        // An unknown voice matches no row and leaves the source as it was.
        for (const auto& [drumName, drumKind] : kDrums) {
            if (kind == drumName) {
                instrument.source = ReadDrum(member, drumKind);
                allow({"tone", "decay"});
                if (drumKind == DrumKind::Kick) {
                    allow({"punch", "sweep", "click"});
                } else if (drumKind == DrumKind::Snare) {
                    allow({"snappy"});
                }
            }
        }
        // Relies on a new Instrument not counting as a drum, so that this still holds when no drum
        // name matched.
        if (!instrument.IsDrum()) {
            voice.Fail("unknown voice \"" + kind +
                       "\" (synth, fm, pluck, kick, snare, hat, clap, shaker)");
        }
    }
    // Catches misspelt members, which would otherwise be silently replaced by their defaults.
    // Source members are read before this point, so a value out of range there is reported ahead
    // of an unknown name.
    for (const auto& [key, value] : member.Members()) {
        if (std::find(allowed.begin(), allowed.end(), key) == allowed.end()) {
            value.Fail("unknown member for a " + kind);
        }
    }
    if (!instrument.IsDrum()) {
        ReadTonal(member, instrument);
    }
    // Steps per beat: ReadPart multiplies it by the meter, so a grid of 4 in a meter of 4 gives
    // bars of 16 steps.
    instrument.grid = member.Has("grid") ? member["grid"].Integer(1, 12) : 4;
    instrument.gain = member.Number("gain", 0, -60, 24);
    instrument.pan = member.Number("pan", 0, -1, 1);
    instrument.reverb = member.Number("reverb", 0, 0, 1);
    instrument.delay = member.Number("delay", 0, 0, 1);
    instrument.humanize = member.Number("humanize", 0, 0, 0.5);
    return instrument;
}

// How many times a line of `length` bars repeats to fill a section, or a failure.
int Repeats(const Member& member, int length, int sectionBars, const char* what) {
    // A line of 4 bars fills 8 twice; one of 3 bars fails, and so does one longer than the
    // section, as 8 % 16 is 8. `length` must not be zero: both callers have turned away empty
    // lines by then.
    if (sectionBars % length != 0) {
        member.Fail(std::string(what) + " " + std::to_string(length) +
                    " bars, which do not fill the section's " + std::to_string(sectionBars));
    }
    return sectionBars / length;
}

// Sorts the words into bars, shares the beats of each bar equally among its chords, then repeats
// the whole line until the section is full. Beats are counted from the start of the section.
std::vector<TimedChord> ReadChords(const Member& member, const Recipe& recipe, int bars) {
    // Starts with one open bar; each bar line opens another.
    std::vector<std::vector<std::string_view>> lines(1);
    // Needs a name of its own, as the words kept in `lines` are views into it until the chords are
    // parsed.
    const std::string text = JoinedText(member);
    for (const std::string_view word : PatternWords(text)) {
        if (word == "|") {
            lines.emplace_back();
        } else {
            lines.back().push_back(word);
        }
    }
    // A closing bar line leaves one empty bar behind, which is dropped. Just one is, so an empty
    // bar anywhere else is reported below. Empty text loses its single bar here and ends at "has
    // no chords".
    if (lines.back().empty()) {
        lines.pop_back();
    }
    std::vector<TimedChord> chords;
    for (std::size_t bar = 0; bar < lines.size(); ++bar) {
        if (lines[bar].empty()) {
            member.Fail("bar " + std::to_string(bar + 1) + " has no chord");
        }
        const double beats = static_cast<double>(recipe.meter) / lines[bar].size();
        for (std::size_t i = 0; i < lines[bar].size(); ++i) {
            try {
                chords.push_back({static_cast<double>(bar) * recipe.meter + i * beats, beats,
                                  ParseChord(recipe.key, lines[bar][i])});
            } catch (const std::invalid_argument& error) {
                // ParseChord knows nothing of bars, so the bar number is added here.
                member.Fail("bar " + std::to_string(bar + 1) + ": " + error.what());
            }
        }
    }
    if (chords.empty()) {
        member.Fail("has no chords");
    }
    const int length = static_cast<int>(lines.size());
    const int repeats = Repeats(member, length, bars, "the chords fill");
    // Fixed before the loop, since `chords` grows while it is being copied from.
    const std::size_t once = chords.size();
    for (int repeat = 1; repeat < repeats; ++repeat) {
        for (std::size_t i = 0; i < once; ++i) {
            TimedChord chord = chords[i];
            // A line of 2 bars in a meter of 4 moves by 8 beats with each repeat.
            chord.beat += static_cast<double>(repeat) * length * recipe.meter;
            chords.push_back(chord);
        }
    }
    return chords;
}

// Finds the instrument, parses its pattern on a grid that depends on that instrument, then repeats
// the notes until the section is full. `section` must already have its bars and chords, and
// `recipe` its instruments and meter.
Part ReadPart(const std::string& name, const Member& member, const Recipe& recipe,
              const Section& section) {
    Part part;
    const auto found = std::find_if(recipe.instruments.begin(), recipe.instruments.end(),
                                    [&](const Instrument& i) { return i.name == name; });
    if (found == recipe.instruments.end()) {
        member.Fail("no instrument \"" + name + "\"");
    }
    // An index into the recipe's instruments, so their order must not change once sections have
    // been read.
    part.instrument = static_cast<std::size_t>(found - recipe.instruments.begin());
    const int stepsPerBar = recipe.meter * found->grid;
    try {
        // The joined text lives only for this call, which is enough because a Pattern keeps no
        // views into it. Whether the instrument is a drum decides if the words are read as hits or
        // as pitches.
        part.pattern = ParsePattern(JoinedText(member), stepsPerBar, found->IsDrum());
    } catch (const PatternError& error) {
        member.Fail(error.what());
    }
    // Degrees and plain notes get by without chords; a chord tone or a whole chord has nothing to
    // refer to in a section without them.
    if (part.pattern.UsesChords() && section.chords.empty()) {
        member.Fail("plays chord tones, but the section has no chords");
    }
    // Whole bars, at least one: ParsePattern refuses patterns that are empty or end within a bar.
    const int length = part.pattern.steps / stepsPerBar;
    const int repeats = Repeats(member, length, section.bars, "the pattern fills");
    const std::size_t once = part.pattern.notes.size();
    for (int repeat = 1; repeat < repeats; ++repeat) {
        for (std::size_t i = 0; i < once; ++i) {
            // A copy, because adding to the vector may move its elements and leave a reference
            // dangling.
            PatternNote note = part.pattern.notes[i];
            // Uses the length of a single round, so the total may be multiplied only after the
            // loop. A note on step 3 of a 16-step pattern played four times falls on 3, 19, 35 and
            // 51, in 64 steps.
            note.step += repeat * part.pattern.steps;
            part.pattern.notes.push_back(std::move(note));
        }
    }
    part.pattern.steps *= repeats;
    return part;
}

Section ReadSection(const std::string& name, const Member& member, const Recipe& recipe) {
    member.Allow({"bars", "chords", "transpose", "parts"});
    Section section;
    section.name = name;
    // Read first, as the chords and the parts are both measured against it.
    section.bars = member["bars"].Integer(1, 256);
    section.transpose = member.Has("transpose") ? member["transpose"].Integer(-24, 24) : 0;
    // Has to come before the parts, since ReadPart looks at the section's chords.
    if (member.Has("chords")) {
        section.chords = ReadChords(member["chords"], recipe, section.bars);
    }
    for (const auto& [partName, part] : member["parts"].Members()) {
        section.parts.push_back(ReadPart(partName, part, recipe, section));
    }
    return section;
}

Loudness ReadLoudness(const Member& root) {
    // The two answers are equal when both members are there or neither is, so this demands exactly
    // one.
    if (root.Has("rms") == root.Has("peak")) {
        root.Fail("needs one of \"rms\" (music) or \"peak\" (effects)");
    }
    if (root.Has("rms")) {
        return {Loudness::Measure::Rms, root["rms"].Number(-40, -6)};
    }
    // The ceiling is the upper bound because SetLoudness only scales a clip measured by its peak
    // and does not limit it.
    return {Loudness::Measure::Peak, root["peak"].Number(-30, kCeilingDecibels)};
}

}  // namespace

// `name` becomes the recipe's name and is also handed to the JSON reader and the root member. The
// recipe is filled step by step and passed half built to ReadSection, which is why the order of
// the blocks below matters.
Recipe ParseRecipe(std::string_view text, const std::string& name) {
    const auto json = ParseRecipeJson(text, name);
    const Member root(json, "", name);
    root.Allow({"about", "tempo", "meter", "key", "swing", "swingGrid", "loop", "seamFade", "rms",
                "peak", "reverb", "delay", "instruments", "sections", "form"});
    Recipe recipe;
    recipe.name = name;
    recipe.tempo = root["tempo"].Number(40, 240);
    recipe.meter = root.Has("meter") ? root["meter"].Integer(1, 12) : 4;
    // Without a key the default of Key stands, C major.
    if (root.Has("key")) {
        try {
            recipe.key = ParseKey(root["key"].Text());
        } catch (const std::invalid_argument& error) {
            // ParseKey's message is passed on through the member that holds the text.
            root["key"].Fail(error.what());
        }
    }
    recipe.swing = root.Number("swing", 0, 0, 0.5);
    if (root.Has("swingGrid")) {
        recipe.swingGrid = root["swingGrid"].Integer(2, 4);
        // The range check lets 3 through, so it is refused by hand.
        if (recipe.swingGrid == 3) {
            root["swingGrid"].Fail("must be 2 or 4");
        }
    }
    // A recipe that does not mention "loop" is not one.
    recipe.loop = root.Has("loop") && root["loop"].Boolean();
    recipe.seamFade = root.Number("seamFade", 0, 0, 0.05);
    // A fade of 0 passes on any clip, so writing the default out is no error.
    if (recipe.seamFade > 0 && !recipe.loop) {
        root["seamFade"].Fail("only a loop has a seam");
    }
    recipe.loudness = ReadLoudness(root);
    if (root.Has("reverb")) {
        const Member reverb = root["reverb"];
        reverb.Allow({"size", "damping"});
        recipe.reverb.size = reverb.Number("size", recipe.reverb.size, 0, 1);
        recipe.reverb.damping = reverb.Number("damping", recipe.reverb.damping, 0, 1);
    }
    if (root.Has("delay")) {
        const Member delay = root["delay"];
        delay.Allow({"beats", "feedback", "tone"});
        recipe.delay.beats = delay.Number("beats", recipe.delay.beats, 0.0625, 4);
        recipe.delay.feedback = delay.Number("feedback", recipe.delay.feedback, 0, 0.9);
        recipe.delay.tone = delay.Number("tone", recipe.delay.tone, 200, 16000);
    }
    for (const auto& [instrumentName, instrument] : root["instruments"].Members()) {
        recipe.instruments.push_back(ReadInstrument(instrumentName, instrument));
    }
    for (const auto& [sectionName, section] : root["sections"].Members()) {
        // Sees the instruments read above; a part that names any other fails.
        recipe.sections.push_back(ReadSection(sectionName, section, recipe));
    }
    if (recipe.sections.empty()) {
        root["sections"].Fail("has no sections");
    }
    // The form lists sections by name in playing order and may repeat them: with sections A and B,
    // the form A, B, A becomes 0, 1, 0.
    if (root.Has("form")) {
        for (const Member& entry : root["form"].Elements()) {
            const std::string& sectionName = entry.Text();
            const auto found =
                std::find_if(recipe.sections.begin(), recipe.sections.end(),
                             [&](const Section& s) { return s.name == sectionName; });
            if (found == recipe.sections.end()) {
                entry.Fail("no section \"" + sectionName + "\"");
            }
            recipe.form.push_back(static_cast<std::size_t>(found - recipe.sections.begin()));
        }
        if (recipe.form.empty()) {
            root["form"].Fail("is empty");
        }
    } else {
        // Without a form each section plays once, in the order they were read.
        for (std::size_t i = 0; i < recipe.sections.size(); ++i) {
            recipe.form.push_back(i);
        }
    }
    return recipe;
}

// Reads the file as raw bytes, with no line-end conversion, and uses the path as the recipe's
// name.
Recipe LoadRecipe(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw RecipeError(path.string() + ": cannot be read");
    }
    std::ostringstream text;
    text << file.rdbuf();
    return ParseRecipe(text.str(), path.string());
}

}  // namespace audio_synth
