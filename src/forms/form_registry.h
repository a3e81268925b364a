#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

#include "forms/form.h"
#include "forms/pictures_ahead.h"
#include "platform/scene/game_object.h"

namespace trio {

// What form descriptions name: screen classes ("Forms." + the form's "name"), the behaviours of
// "components", and each screen class's click handlers of "onClick". Screens register themselves
// before the form engine starts, from a static Register() of their own, which can name their
// private handlers:
//   FormRegistry::RegisterForm<Lobby>("Lobby", {{"OnClickPlay", &Lobby::OnClickPlay}});
// Registering a name again replaces what it named.
class FormRegistry {
  public:
    using FormFactory = std::function<Form&(platform::GameObject&)>;
    using BehaviourFactory = std::function<platform::Behaviour&(platform::GameObject&)>;
    using ClickHandler = std::function<void(Form&)>;

    FormRegistry() = delete;

    // The screen class `Screen` as "Forms." + `name`, with its click handlers by method name.
    template <class Screen>
    static void RegisterForm(
        const std::string& name,
        std::initializer_list<std::pair<std::string, void (Screen::*)()>> handlers = {}) {
        static_assert(std::is_base_of_v<Form, Screen>);
        const std::string className = "Forms." + name;
        RegisterFormFactory(className, [](platform::GameObject& object) -> Form& {
            object.AddBehaviour<PicturesAhead>();
            return object.AddBehaviour<Screen>();
        });
        for (const auto& entry : handlers) {
            const auto handler = entry.second;
            RegisterHandler(className, entry.first,
                            [handler](Form& form) { (static_cast<Screen&>(form).*handler)(); });
        }
    }

    // A behaviour that "components" attaches by `name`: a game class by its plain name, a
    // platform one by its library and name ("UI.Outline").
    template <class T>
    static void RegisterBehaviour(const std::string& name) {
        static_assert(std::is_base_of_v<platform::Behaviour, T>);
        RegisterBehaviourFactory(name, [](platform::GameObject& object) -> platform::Behaviour& {
            return object.AddBehaviour<T>();
        });
    }

    static void RegisterFormFactory(const std::string& className, FormFactory factory);
    static void RegisterBehaviourFactory(const std::string& name, BehaviourFactory factory);
    static void RegisterHandler(const std::string& className, const std::string& method,
                                ClickHandler handler);

    // Attaches the screen class or behaviour of that name; null when none is registered.
    static Form* AttachForm(std::string_view className, platform::GameObject& object);
    static platform::Behaviour* AttachBehaviour(std::string_view name,
                                                platform::GameObject& object);
    // The click handler `method` of the screen class; null when it has none of that name.
    static const ClickHandler* FindHandler(std::string_view className, std::string_view method);
};

}  // namespace trio
