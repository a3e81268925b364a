/*
 * Keeps a screen's elements in one name-ordered map of raw pointers that it does not own:
 * AddObject fills it, GetObject reads it, and RelabelTexts walks it to fetch localized strings.
 */
#include "forms/form.h"

#include <stdexcept>

#include "core/localization_manager.h"
#include "platform/scene/game_object.h"
#include "platform/ui/text.h"

namespace trio {

void Form::AddObject(const std::string& key, platform::GameObject& object) {
    // emplace leaves the first entry in place when the name is taken, so the map is unchanged
    // after the throw.
    if (!objects.emplace(key, &object).second) {
        throw std::invalid_argument("two elements are named " + key);
    }
}

platform::GameObject& Form::GetObject(const std::string& key) const {
    const auto found = objects.find(key);
    if (found == objects.end()) {
        throw std::out_of_range(gameObject().name() + " has no element named " + key);
    }
    return *found->second;
}

void Form::RelabelTexts(std::string_view formKey) {
    for (const auto& [name, object] : objects) {
        // The prefix is case-sensitive: "txtTitle" is relabelled, "TxtTitle" is not.
        if (!name.starts_with("txt")) {
            continue;
        }
        if (auto* text = object->GetBehaviour<platform::Text>()) {
            if (auto localized = LocalizationManager::GetString(formKey, name)) {
                text->SetText(*std::move(localized));
            }
        }
    }
}

}  // namespace trio
