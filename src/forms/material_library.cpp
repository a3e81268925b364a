/*
 * Builds a new material from its JSON definition, choosing the class by "kind" and turning
 * failures into a log line and a null result.
 */
#include "forms/material_library.h"

#include <nlohmann/json.hpp>

#include "forms/blur_material.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"
#include "platform/ui/material.h"

namespace trio {

std::shared_ptr<platform::Material> LoadMaterial(const std::string& name) {
    const std::string path = "Materials/" + name;
    try {
        const nlohmann::json definition =
            nlohmann::json::parse(platform::Resources::LoadText(path));
        const std::string kind = definition.at("kind").get<std::string>();
        if (kind == "plain") {
            return std::make_shared<platform::Material>(name);
        }
        if (kind == "blur") {
            return std::make_shared<BlurMaterial>(name, definition.at("radius").get<int>(),
                                                  definition.at("downscale").get<int>());
        }
        // An unknown kind does not throw; it is logged here and falls through to the null return.
        platform::Log::Error(path + ": no material is of the kind " + kind);
    } catch (const std::exception& error) {
        // Malformed JSON, an absent key or a value of the wrong type throws and ends here.
        platform::Log::Error("material " + path + " not loaded: " + error.what());
    }
    return nullptr;
}

}  // namespace trio
