/*
 * Turns the names used in form descriptions into code through three process-wide tables: screen
 * factories, behaviour factories and click handlers. The Register functions write the tables and
 * the Attach and Find functions read them, so a name has to be registered before a description
 * that uses it is built.
 */
#include "forms/form_registry.h"

#include <map>

#include "forms/no_optimization.h"
#include "platform/ui/outline.h"

namespace trio {
namespace {

struct Tables {
    // The transparent comparator std::less<> lets the lookups search by string_view without
    // building a string.
    std::map<std::string, FormRegistry::FormFactory, std::less<>> forms;
    std::map<std::string, FormRegistry::BehaviourFactory, std::less<>> behaviours;
    std::map<std::string, std::map<std::string, FormRegistry::ClickHandler, std::less<>>,
             std::less<>>
        handlers;
};

// Filled on first use, with the behaviours of the form engine and the toolkit that descriptions
// may name.
Tables& Registry() {
    // A function-local static is created on the first call, so registering works even during the
    // start-up of other static objects.
    static Tables tables = [] {
        Tables built;
        built.behaviours["NoOptimization"] =
            [](platform::GameObject& object) -> platform::Behaviour& {
            return object.AddBehaviour<NoOptimization>();
        };
        built.behaviours["UI.Outline"] = [](platform::GameObject& object) -> platform::Behaviour& {
            return object.AddBehaviour<platform::Outline>();
        };
        return built;
    }();
    return tables;
}

}  // namespace

void FormRegistry::RegisterFormFactory(const std::string& className, FormFactory factory) {
    Registry().forms.insert_or_assign(className, std::move(factory));
}

void FormRegistry::RegisterBehaviourFactory(const std::string& name, BehaviourFactory factory) {
    Registry().behaviours.insert_or_assign(name, std::move(factory));
}

void FormRegistry::RegisterHandler(const std::string& className, const std::string& method,
                                   ClickHandler handler) {
    // The inner map appears with a class's first handler; a class registered without handlers has
    // none, which FindHandler answers with null.
    Registry().handlers[className].insert_or_assign(method, std::move(handler));
}

Form* FormRegistry::AttachForm(std::string_view className, platform::GameObject& object) {
    const auto& forms = Registry().forms;
    const auto found = forms.find(className);
    // Calling the factory adds the component to the object, so every successful call attaches
    // another one.
    return found == forms.end() ? nullptr : &found->second(object);
}

platform::Behaviour* FormRegistry::AttachBehaviour(std::string_view name,
                                                   platform::GameObject& object) {
    const auto& behaviours = Registry().behaviours;
    const auto found = behaviours.find(name);
    return found == behaviours.end() ? nullptr : &found->second(object);
}

const FormRegistry::ClickHandler* FormRegistry::FindHandler(std::string_view className,
                                                            std::string_view method) {
    const auto& handlers = Registry().handlers;
    const auto screen = handlers.find(className);
    if (screen == handlers.end()) {
        return nullptr;
    }
    const auto found = screen->second.find(method);
    // The pointer leads into the map and survives later insertions; registering the same method
    // again changes the handler it points to.
    return found == screen->second.end() ? nullptr : &found->second;
}

}  // namespace trio
