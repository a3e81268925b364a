/*
 * Parses JSON text into a value and words values for error messages. ParseJson runs the library's
 * event parser into a PlacedBuilder, which fills the value and notes where a fault lies, then
 * turns a library exception into a DataError.
 */
#include "core/json_text.h"

#include "platform/resources/data_error.h"

namespace trio {
namespace {

constexpr std::size_t kShownLength = 40;

// Builds the value like the plain parser and keeps the byte offset of a fault, which the
// exception of a number too large for a double does not carry.
class PlacedBuilder : public nlohmann::detail::json_sax_dom_parser<Json> {
  public:
    using json_sax_dom_parser::json_sax_dom_parser;

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        // Kept before the base call, because that call throws by default and nothing after it
        // would run.
        position_ = position;
        return json_sax_dom_parser::parse_error(position, token, error);
    }

    std::size_t position() const { return position_; }

  private:
    std::size_t position_ = 0;
};

// The parser's message without its "[json.exception.parse_error.101] " tag.
std::string_view Untagged(std::string_view message) {
    // For example, "[json.exception.out_of_range.406] number overflow" becomes "number overflow";
    // a message without a tag stays whole. The result points into the message, so it must not
    // outlive it.
    const std::size_t tagEnd = message.find("] ");
    return tagEnd == std::string_view::npos ? message : message.substr(tagEnd + 2);
}

}  // namespace

Json ParseJson(std::string_view text, const std::string& resourcePath) {
    Json value;
    // The builder fills `value` by reference, and stands outside the try so that the handler can
    // still ask for its position.
    PlacedBuilder builder(value);
    try {
        Json::sax_parse(text, &builder);
    } catch (const Json::exception& error) {
        throw platform::DataError(resourcePath, "byte " + std::to_string(builder.position()),
                                  "not JSON: " + std::string(Untagged(error.what())));
    }
    return value;
}

std::string_view KindOf(const Json& value) {
    switch (value.type()) {
        case Json::value_t::object:
            return "an object";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::null:
            return "null";
        // Signed, unsigned and floating-point numbers are separate types in the library and all
        // end here.
        default:
            return "a number";
    }
}

std::string Shown(const Json& value) {
    if (value.is_object() || value.is_array()) {
        return std::string(KindOf(value));
    }
    // Without the replace handler, dump would throw on a string that is not valid UTF-8.
    std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
    // The quotes count too: a string of 50 plain letters dumps to 52 bytes and shows its first 40
    // and "...".
    if (text.size() > kShownLength) {
        text = text.substr(0, kShownLength) + "...";
    }
    return text;
}

}  // namespace trio
