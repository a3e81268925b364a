/*
 * Gives checked access to a parsed recipe: ParseRecipeJson turns text into a JSON tree, and a
 * Member wraps one value of that tree with the path leading to it. Stepping into an object or
 * array makes child Members with a longer path, and a failed check ends in Fail, which throws a
 * RecipeError built from that path. Members hold pointers to the tree and to the recipe's name, so
 * both must outlive them.
 */
#include "audio_synth/recipe_reader.h"

#include <algorithm>
#include <cmath>
#include <sstream>

namespace audio_synth {
namespace {

using Json = nlohmann::ordered_json;

// Streams print 0.5 as it stands, where std::to_string would give 0.500000.
std::string Range(double min, double max) {
    std::ostringstream text;
    text << min << " to " << max;
    return text.str();
}

// A member name inside a JSON pointer.
std::string Escaped(std::string_view key) {
    std::string out;
    // One pass per character, so the tilde of a fresh "~1" is not escaped again: "a/b" becomes
    // "a~1b".
    for (const char c : key) {
        out += c == '~' ? "~0" : c == '/' ? "~1" : std::string(1, c);
    }
    return out;
}

}  // namespace

bool Member::Has(std::string_view key) const {
    // A value that is no object fails here instead of answering false.
    return Expect(Json::value_t::object, "an object").contains(key);
}

Member Member::operator[](std::string_view key) const {
    const Json& object = Expect(Json::value_t::object, "an object");
    const auto found = object.find(key);
    if (found == object.end()) {
        Fail("the member \"" + std::string(key) + "\" is missing");
    }
    return Member(*found, path_ + "/" + Escaped(key), *recipe_);
}

void Member::Allow(std::initializer_list<std::string_view> keys) const {
    for (const auto& [key, value] : Expect(Json::value_t::object, "an object").items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            // Fails on the child, so that the message carries the path of the unknown member and
            // not that of its parent.
            Member(value, path_ + "/" + Escaped(key), *recipe_).Fail("unknown member");
        }
    }
}

std::vector<std::pair<std::string, Member>> Member::Members() const {
    std::vector<std::pair<std::string, Member>> members;
    // The ordered JSON type keeps members in the order of the text.
    for (const auto& [key, value] : Expect(Json::value_t::object, "an object").items()) {
        members.emplace_back(key, Member(value, path_ + "/" + Escaped(key), *recipe_));
    }
    return members;
}

std::vector<Member> Member::Elements() const {
    std::vector<Member> elements;
    const Json& array = Expect(Json::value_t::array, "an array");
    for (std::size_t i = 0; i < array.size(); ++i) {
        elements.emplace_back(array[i], path_ + "/" + std::to_string(i), *recipe_);
    }
    return elements;
}

double Member::Number(double min, double max) const {
    if (!value_->is_number()) {
        Fail("must be a number");
    }
    const double number = value_->get<double>();
    // Both bounds are allowed; the negated form also refuses a NaN.
    if (!(number >= min && number <= max)) {
        Fail("must be from " + Range(min, max));
    }
    return number;
}

int Member::Integer(int min, int max) const {
    // Going through double accepts 4.0 as 4, and the range check made first keeps the cast below
    // from overflowing.
    const double number = Number(min, max);
    if (number != std::floor(number)) {
        Fail("must be a whole number");
    }
    return static_cast<int>(number);
}

bool Member::Boolean() const {
    return Expect(Json::value_t::boolean, "true or false").get<bool>();
}

const std::string& Member::Text() const {
    return Expect(Json::value_t::string, "a text").get_ref<const std::string&>();
}

double Member::Number(std::string_view key, double fallback, double min, double max) const {
    // Only an absent member yields the fallback, which is not range-checked; a null or a text
    // still fails.
    return Has(key) ? (*this)[key].Number(min, max) : fallback;
}

void Member::Fail(const std::string& message) const {
    throw RecipeError(*recipe_ + ": " + (path_.empty() ? "" : path_ + ": ") + message);
}

const Json& Member::Expect(Json::value_t type, const char* what) const {
    // The match is exact, and JSON numbers come in several types, which is why Number asks
    // is_number instead.
    if (value_->type() != type) {
        Fail(std::string("must be ") + what);
    }
    return *value_;
}

Json ParseRecipeJson(std::string_view text, const std::string& recipe) {
    try {
        return Json::parse(text);
    } catch (const Json::parse_error& error) {
        // The parser counts bytes; a reader wants the line and column.
        const std::size_t end = std::min<std::size_t>(error.byte, text.size());
        const std::size_t lineStart = text.rfind('\n', end == 0 ? 0 : end - 1);
        const auto line = 1 + std::count(text.begin(), text.begin() + static_cast<long>(end), '\n');
        const std::size_t column =
            end - (lineStart == std::string_view::npos || end == 0 ? 0 : lineStart + 1);
        std::string why = error.what();
        // Cuts the library's own prefix, which ends after its column; if the search finds nothing,
        // the whole message stays.
        const auto colon = why.find(": ", why.find("column"));
        if (colon != std::string::npos) {
            why = why.substr(colon + 2);
        }
        throw RecipeError(recipe + ":" + std::to_string(line) + ":" + std::to_string(column) +
                          ": " + why);
    }
}

}  // namespace audio_synth
