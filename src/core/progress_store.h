#pragma once

namespace platform {
class KeyValueStore;
}

namespace trio {

// Where the player's progress is kept: the app's store, handed over at start-up (tests hand over
// one in memory). The game reads and writes it at every call and never owns it.
class ProgressStore {
  public:
    ProgressStore() = delete;

    // The store to use from now on; null lets go of it, as must happen before it is destroyed.
    static void Use(platform::KeyValueStore* store);
    // Throws std::logic_error when no store was handed over.
    static platform::KeyValueStore& Get();
    static bool InUse();
};

}  // namespace trio
