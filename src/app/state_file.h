#pragma once

#include <filesystem>
#include <nlohmann/json.hpp>

namespace platform {
class KeyValueStore;
class Scene;
}  // namespace platform

namespace app {

// What a run shows and keeps, for tests and bots: the shown screens topmost first, every shown
// text by its object's path, every stored key, while a game screen is shown the level's clock
// ("timer"), and every error line logged so far.
nlohmann::ordered_json DescribeState(const platform::Scene& scene,
                                     const platform::KeyValueStore& store);

// Writes DescribeState as JSON; false, with an error line, when the file cannot be written.
bool WriteState(const std::filesystem::path& path, const platform::Scene& scene,
                const platform::KeyValueStore& store);

}  // namespace app
