/*
 * Loads one language's texts into a static table of forms and answers lookups from it.
 * InitLocalization picks the resource by language and passes its text to LoadLocalization, which
 * parses it and adds the forms one by one through ReadForm. A second static holds the resource's
 * path and the misses already logged; loading resets it together with the table, so the log names
 * the table in use.
 */
#include "core/localization_manager.h"

#include <functional>
#include <map>
#include <set>

#include "core/helper.h"
#include "core/json_text.h"
#include "platform/resources/data_error.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"

namespace trio {
namespace {

using Texts = std::map<std::string, std::string, std::less<>>;
using Table = std::map<std::string, Texts, std::less<>>;

Table& Localization() {
    static Table localization;
    return localization;
}

// The texts asked for that the loaded table lacks: each is logged the first time only, as the
// screens ask for their texts again at every relabelling.
struct MissingTexts {
    std::string resourcePath;
    std::set<std::string, std::less<>> reported;
};

MissingTexts& Missing() {
    static MissingTexts missing;
    return missing;
}

// A form "menu" and a name "title" are logged as "menu.title". The insert succeeds only for a text
// not yet in the set, which keeps repeats out of the log.
void ReportMissing(std::string_view form, std::string_view name) {
    MissingTexts& missing = Missing();
    const std::string text = std::string(form) + "." + std::string(name);
    if (missing.reported.insert(text).second) {
        platform::Log::Error(missing.resourcePath + ": no text " + text);
    }
}

// The reference points into `entry`, so it is good only while the parsed JSON lives; ReadForm
// copies the text into its map in time.
const std::string& TextMember(const Json& entry, std::string_view name,
                              const std::string& resourcePath, const std::string& path) {
    const auto member = entry.find(name);
    if (member == entry.end()) {
        throw platform::DataError(resourcePath, path, "no member \"" + std::string(name) + "\"");
    }
    if (!member->is_string()) {
        throw platform::DataError(resourcePath, path + "." + std::string(name),
                                  std::string(KindOf(*member)) + " where a string belongs");
    }
    return member->get_ref<const std::string&>();
}

// The form is built apart and returned only when complete, so a fault in its third entry keeps its
// first two out of the table as well.
Texts ReadForm(const Json& form, const std::string& resourcePath, const std::string& formKey) {
    if (!form.is_array()) {
        throw platform::DataError(resourcePath, formKey,
                                  std::string(KindOf(form)) + " where an array of texts belongs");
    }
    Texts texts;
    for (std::size_t i = 0; i < form.size(); ++i) {
        // Places count from 0: the second entry of "menu" is "menu[1]", and a bad value in it is
        // reported at "menu[1].value".
        const std::string path = formKey + "[" + std::to_string(i) + "]";
        const Json& entry = form[i];
        if (!entry.is_object()) {
            throw platform::DataError(resourcePath, path,
                                      std::string(KindOf(entry)) + " where a key and value belong");
        }
        const std::string& key = TextMember(entry, "key", resourcePath, path);
        const std::string& value = TextMember(entry, "value", resourcePath, path);
        // emplace does not overwrite: for a key already present it returns false, which reveals
        // the duplicate.
        if (!texts.emplace(key, value).second) {
            throw platform::DataError(resourcePath, path + ".key",
                                      "\"" + key + "\" is given twice");
        }
    }
    return texts;
}

}  // namespace

void LocalizationManager::InitLocalization() {
    // Cleared before the resource is read, since LoadText may throw and the former language's
    // texts must not remain.
    Localization().clear();
    const std::string resourcePath = "Strings/" + Helper::GetLangCode() + "/strings";
    // Starting with an empty set lets a text that was missing before the switch be logged again,
    // under the new path.
    Missing() = {resourcePath, {}};
    LoadLocalization(platform::Resources::LoadText(resourcePath), resourcePath);
}

void LocalizationManager::LoadLocalization(std::string_view json, const std::string& resourcePath) {
    Table& table = Localization();
    // Needed here too, as this method can be called directly. It comes before parsing, so text
    // that is not JSON leaves the table empty.
    table.clear();
    Missing() = {resourcePath, {}};
    const Json forms = ParseJson(json, resourcePath);
    // A bare array or number is valid JSON but has no form keys; an empty object passes and gives
    // an empty table.
    if (!forms.is_object()) {
        throw platform::DataError(resourcePath, "top level",
                                  std::string(KindOf(forms)) + " where an object of forms belongs");
    }
    for (const auto& [formKey, form] : forms.items()) {
        table.insert_or_assign(formKey, ReadForm(form, resourcePath, formKey));
    }
}

std::optional<std::string> LocalizationManager::GetString(std::string_view form,
                                                          std::string_view name) {
    const Table& table = Localization();
    const auto texts = table.find(form);
    if (texts == table.end()) {
        ReportMissing(form, name);
        return std::nullopt;
    }
    const auto text = texts->second.find(name);
    if (text == texts->second.end()) {
        ReportMissing(form, name);
        return std::nullopt;
    }
    // Returns a copy, so the caller's text survives a later reload of the table.
    return text->second;
}

}  // namespace trio
