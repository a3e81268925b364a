/*
 * Keeps one pointer for the whole program, null until Use sets it and not owned here, which Get
 * checks for null before it hands out a reference.
 */
#include "core/progress_store.h"

#include <stdexcept>

#include "platform/store/key_value_store.h"

namespace trio {
namespace {

// Returned by reference, so that Use can assign through it.
platform::KeyValueStore*& Current() {
    static platform::KeyValueStore* store = nullptr;
    return store;
}

}  // namespace

void ProgressStore::Use(platform::KeyValueStore* store) {
    Current() = store;
}

bool ProgressStore::InUse() {
    return Current() != nullptr;
}

platform::KeyValueStore& ProgressStore::Get() {
    if (!Current()) {
        throw std::logic_error(
            "the progress store was not handed to the game (ProgressStore::Use)");
    }
    return *Current();
}

}  // namespace trio
