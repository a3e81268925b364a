#include "app/state_file.h"

#include <fstream>

#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/store/key_value_store.h"
#include "platform/ui/screen_root.h"
#include "platform/ui/text.h"

namespace app {
namespace {

void CollectTexts(const platform::GameObject& object, nlohmann::ordered_json& texts) {
    if (!object.activeSelf()) {
        return;
    }
    if (const auto* text = object.GetBehaviour<platform::Text>()) {
        texts[object.Path().substr(1)] = text->text();
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        CollectTexts(object.Child(i), texts);
    }
}

}  // namespace

nlohmann::ordered_json DescribeState(const platform::Scene& scene,
                                     const platform::KeyValueStore& store) {
    nlohmann::ordered_json state;
    state["shown"] = nlohmann::ordered_json::array();
    for (const platform::GameObject* screen : platform::ShownScreens(scene)) {
        state["shown"].push_back(screen->name());
    }
    state["texts"] = nlohmann::ordered_json::object();
    for (std::size_t i = 0; i < scene.RootCount(); ++i) {
        CollectTexts(scene.Root(i), state["texts"]);
    }
    state["store"] = nlohmann::ordered_json::object();
    for (const auto& entry : store.Entries()) {
        state["store"][entry.key] = entry.value;
    }
    state["errors"] = platform::Log::Errors();
    return state;
}

bool WriteState(const std::filesystem::path& path, const platform::Scene& scene,
                const platform::KeyValueStore& store) {
    std::ofstream file(path);
    // Texts come from data files: a broken byte must not stop the state from being written.
    file
        << DescribeState(scene, store).dump(2, ' ', false, nlohmann::json::error_handler_t::replace)
        << '\n';
    if (!file) {
        platform::Log::Error("Cannot write the state file " + path.string());
        return false;
    }
    return true;
}

}  // namespace app
