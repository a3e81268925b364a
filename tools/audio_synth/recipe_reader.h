#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace audio_synth {

// A recipe that cannot be read. The message names the recipe and where in it: the line and
// column of a syntax error, or the member ("/sections/verse/parts/bass") of any other.
class RecipeError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

// One value of a parsed recipe with the path that leads to it, so that every complaint about it
// can say where it is.
class Member {
  public:
    Member(const nlohmann::ordered_json& value, std::string path, const std::string& recipe)
        : value_(&value), path_(std::move(path)), recipe_(&recipe) {}

    const std::string& path() const { return path_; }

    // Objects.
    bool Has(std::string_view key) const;
    // A member that must be there.
    Member operator[](std::string_view key) const;
    // Refuses members that are not listed, which catches misspelt names.
    void Allow(std::initializer_list<std::string_view> keys) const;
    std::vector<std::pair<std::string, Member>> Members() const;

    // Arrays.
    std::vector<Member> Elements() const;

    double Number(double min, double max) const;
    int Integer(int min, int max) const;
    bool Boolean() const;
    const std::string& Text() const;
    bool IsText() const { return value_->is_string(); }

    // A member read as a number, or `fallback` when it is absent.
    double Number(std::string_view key, double fallback, double min, double max) const;

    [[noreturn]] void Fail(const std::string& message) const;

  private:
    const nlohmann::ordered_json& Expect(nlohmann::ordered_json::value_t type,
                                         const char* what) const;

    const nlohmann::ordered_json* value_;
    std::string path_;
    const std::string* recipe_;
};

// Parses recipe text, turning a syntax error into a RecipeError with its line and column.
nlohmann::ordered_json ParseRecipeJson(std::string_view text, const std::string& recipe);

}  // namespace audio_synth
