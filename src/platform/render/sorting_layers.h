#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace platform {

// The named sorting layers, drawn in the order configured: a later layer is drawn over an
// earlier one whatever the orders within them.
class SortingLayers {
  public:
    static void Configure(std::vector<std::string> names);
    const static std::vector<std::string>& Names();
    // The position of `name` in the order; an unknown name is logged once and sorts as the first
    // layer.
    static int Index(std::string_view name);
};

}  // namespace platform
