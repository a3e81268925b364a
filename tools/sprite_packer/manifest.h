#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace sprite_packer {

// One line of a container's manifest, assets/sprites/<container>/sprites.txt:
// `<num> <file.svg> <width> <height> [<left> <bottom> <right> <top>]`.
struct ManifestEntry {
    std::int32_t num = 0;
    std::string svg;  // a drawing in the manifest's folder
    int width = 0;    // the size it is rasterised at, in pixels
    int height = 0;
    // Nine-slice borders in pixels; 0 for none.
    int left = 0;
    int bottom = 0;
    int right = 0;
    int top = 0;
    int line = 0;  // where it stands in the manifest, for messages
};

// "file:line: why", so that a broken manifest fails the build pointing at its line.
class ManifestError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// The entries of a manifest in file order. Lines starting with `#` and blank lines are skipped;
// `file` names the manifest in errors.
std::vector<ManifestEntry> ParseManifest(std::string_view text, const std::string& file);

}  // namespace sprite_packer
