#pragma once

namespace trio {

// Fixed numbers of the game's rules.
struct GameConstants {
    // Keys of a fresh install.
    static constexpr int DefaultBalance = 5;

    // A looped track of the playlist repeats until it has filled from about one minute to about
    // three before the next track comes.
    static constexpr int MinLoopedAudioSeconds = 60;
    static constexpr int MaxLoopedAudioSeconds = 180;

    struct Spara {
        // The score a run begins with.
        static constexpr int Score = 1000;
    };

    struct SudokuConst {
        // What the first correct drop of a level earns, and the step a wrong drop falls back to.
        static constexpr int BonusForStep = 100;
    };

    struct Surviv {
        // The score a run begins with.
        static constexpr int Score = 0;
        // Emoji per row at the start of a run, and the most a row ever gets.
        static constexpr int StartedSmiles = 5;
    };
};

}  // namespace trio
