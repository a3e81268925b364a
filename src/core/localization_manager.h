#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace trio {

// The texts the player reads, from the string table of the player's language,
// "Strings/<Helper::GetLangCode()>/strings": for every screen (form key) its texts by name.
class LocalizationManager {
  public:
    LocalizationManager() = delete;

    // Replaces the table with the one of the player's language. A missing resource throws
    // platform::ResourceError and leaves the table empty; text that is not JSON, a form that is
    // not an array of objects, a key or value that is missing or not a string, or a key given
    // twice in one form throws platform::DataError naming the place, and the table keeps the forms
    // read before the fault.
    static void InitLocalization();
    // The same from a table's text; `resourcePath` names it in errors.
    static void LoadLocalization(std::string_view json, const std::string& resourcePath);

    // The text of `name` on the screen `form`, or nothing when the table lacks either: never the
    // other language's text, never the key. A text the loaded table lacks is logged as an error
    // the first time it is asked for.
    static std::optional<std::string> GetString(std::string_view form, std::string_view name);
};

}  // namespace trio
