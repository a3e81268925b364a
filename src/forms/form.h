#pragma once

#include <map>
#include <stdexcept>
#include <string>
#include <string_view>

#include "core/subscriber.h"
#include "platform/scene/game_object.h"
#include "platform/ui/screen_root.h"

namespace trio {

// The base of every screen: its named elements, its bus subscriptions (made when it wakes, gone
// when it is destroyed), and the flag with which it tells the form engine that its start step is
// done (the layout pass waits for every screen).
class Form : public Subscriber, public platform::ScreenRoot {
  public:
    // Set by the screen as the last thing of its start step.
    bool Started = false;
    // Set by the form engine once the screen is laid out for the real screen; until then its
    // rectangles are in reference units.
    bool laidOut = false;

    // Registers an element under its name; a name that is already taken throws
    // std::invalid_argument.
    void AddObject(const std::string& key, platform::GameObject& object);
    // The element of that name; a name the description does not define throws std::out_of_range.
    platform::GameObject& GetObject(const std::string& key) const;
    bool Contains(const std::string& key) const { return objects.contains(key); }
    // The behaviour T of the element of that name; an element without one throws
    // std::logic_error, as a name the description does not define throws std::out_of_range.
    template <class T>
    T& GetElement(const std::string& key) const {
        platform::GameObject& object = GetObject(key);
        if (T* behaviour = object.GetBehaviour<T>()) {
            return *behaviour;
        }
        throw std::logic_error(gameObject().name() + ": the element " + key +
                               " lacks a component the screen needs");
    }

  protected:
    // Gives every element whose name begins with "txt" and that shows a text the string table's
    // text of that name under `formKey`; texts the table lacks are left as they are.
    void RelabelTexts(std::string_view formKey);

    std::map<std::string, platform::GameObject*> objects;
};

// Whether `screen` was built and is shown now.
inline bool Shown(const Form* screen) {
    return screen && screen->gameObject().activeSelf();
}

// The single instance `I` of a screen class. A screen whose description could not be built has
// none, and asking for it throws std::logic_error naming the screen.
template <class Screen>
Screen& Built() {
    if (!Screen::I) {
        throw std::logic_error(std::string(Screen::className) + " was not built");
    }
    return *Screen::I;
}

}  // namespace trio
