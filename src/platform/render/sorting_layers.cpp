/*
 * Keeps one process-wide list of layer names and turns a name into its position there, which
 * sprites use as the first part of their sort key. Configure replaces the whole list, so positions
 * taken before it may no longer match.
 */
#include "platform/render/sorting_layers.h"

#include <algorithm>
#include <set>

#include "platform/scene/log.h"

namespace platform {
namespace {

// Built on first use, so even another file's static initialiser finds it ready.
std::vector<std::string>& Layers() {
    static std::vector<std::string> layers{"Default"};
    return layers;
}

}  // namespace

void SortingLayers::Configure(std::vector<std::string> names) {
    Layers() = std::move(names);
}

const std::vector<std::string>& SortingLayers::Names() {
    return Layers();
}

int SortingLayers::Index(std::string_view name) {
    const auto& layers = Layers();
    const auto found = std::find(layers.begin(), layers.end(), name);
    if (found != layers.end()) {
        return static_cast<int>(found - layers.begin());
    }
    // Outlives Configure, so a name looked up every frame is still reported once a run.
    static std::set<std::string, std::less<>> reported;
    if (reported.insert(std::string(name)).second) {
        Log::Warning("Unknown sorting layer \"" + std::string(name) +
                     "\"; drawn in the first layer");
    }
    return 0;
}

}  // namespace platform
