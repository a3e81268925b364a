#pragma once

namespace trio {

// The size, in reference units, that the screens are described in, as the form engine read it
// last. The form engine sets it (XmlRenderer's RequiredReference pair); it is kept here so that
// the game's code below the form engine can scale reference units to screen pixels by it.
struct ReferenceSize {
    static inline float width = 0;
    static inline float height = 0;
};

}  // namespace trio
