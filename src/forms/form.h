#pragma once

#include <map>
#include <string>
#include <string_view>

#include "platform/scene/behaviour.h"
#include "platform/ui/screen_root.h"

namespace platform {
class GameObject;
}

namespace trio {

// The base of every screen: its named elements, and the flag with which it tells the form engine
// that its start step is done (the layout pass waits for every screen).
class Form : public platform::Behaviour, public platform::ScreenRoot {
  public:
    // Set by the screen as the last thing of its start step.
    bool Started = false;

    // Registers an element under its name; a name that is already taken throws
    // std::invalid_argument.
    void AddObject(const std::string& key, platform::GameObject& object);
    // The element of that name; a name the description does not define throws std::out_of_range.
    platform::GameObject& GetObject(const std::string& key) const;
    bool Contains(const std::string& key) const { return objects.contains(key); }

  protected:
    // Gives every element whose name begins with "txt" and that shows a text the string table's
    // text of that name under `formKey`; texts the table lacks are left as they are.
    void RelabelTexts(std::string_view formKey);

    std::map<std::string, platform::GameObject*> objects;
};

}  // namespace trio
