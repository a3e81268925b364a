/*
 * Reads a sprite manifest into checked entries, line by line. ParseManifest cuts the text into
 * lines, Words splits a line into views of that text, and ParseLine turns the words into an entry,
 * using a LineParser made for that line to check numbers and report errors. The first bad line
 * throws a ManifestError, so callers get either the whole list or none of it.
 */
#include "sprite_packer/manifest.h"

#include <algorithm>
#include <charconv>
#include <limits>
#include <unordered_map>

namespace sprite_packer {
namespace {

// Sheets are at most this wide and high (see shelf_packing.h); so is any picture on them.
constexpr int kMaxSide = 8192;

std::vector<std::string_view> Words(std::string_view line) {
    std::vector<std::string_view> words;
    constexpr std::string_view kSpace = " \t\r";
    // The last word has no space after it, so the npos found there is cut back to the line's
    // length. Counting \r as space keeps Windows line ends out of the last word.
    for (std::size_t start = line.find_first_not_of(kSpace); start != std::string_view::npos;) {
        const std::size_t end = std::min(line.find_first_of(kSpace, start), line.size());
        words.push_back(line.substr(start, end - start));
        start = line.find_first_not_of(kSpace, end);
    }
    return words;
}

// Holds the file name by reference, so it must not outlive the string given to ParseManifest.
class LineParser {
  public:
    LineParser(const std::string& file, int line) : file_(file), line_(line) {}

    [[noreturn]] void Fail(const std::string& why) const {
        throw ManifestError(file_ + ":" + std::to_string(line_) + ": " + why);
    }

    // A whole word of decimal digits within [0, max].
    int Number(std::string_view word, std::string_view what, long max) const {
        long value = 0;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // All the tests are needed: "12px" parses as 12 but stops before the word's end, while a
        // number too big for long leaves `value` at 0, and only the error code shows it.
        if (error != std::errc() || end != word.data() + word.size() || value < 0 || value > max) {
            Fail(std::string(what) + " must be a whole number from 0 to " + std::to_string(max) +
                 ", not \"" + std::string(word) + "\"");
        }
        return static_cast<int>(value);
    }

  private:
    const std::string& file_;
    int line_;
};

ManifestEntry ParseLine(const std::vector<std::string_view>& words, const LineParser& parser) {
    if (words.size() != 4 && words.size() != 8) {
        parser.Fail(
            "expected \"<num> <file.svg> <width> <height> [<left> <bottom> <right> "
            "<top>]\", found " +
            std::to_string(words.size()) + " words");
    }
    ManifestEntry entry;
    entry.num = parser.Number(words[0], "the number", std::numeric_limits<std::int32_t>::max());
    entry.svg = words[1];
    if (!entry.svg.ends_with(".svg") || entry.svg.find('/') != std::string::npos) {
        parser.Fail("\"" + entry.svg + "\" is not an SVG file of the manifest's folder");
    }
    entry.width = parser.Number(words[2], "the width", kMaxSide);
    entry.height = parser.Number(words[3], "the height", kMaxSide);
    // Number accepts 0, which is valid for borders and sprite numbers, so zero sizes are refused
    // here.
    if (entry.width == 0 || entry.height == 0) {
        parser.Fail("a sprite needs a width and a height");
    }
    if (words.size() == 8) {
        entry.left = parser.Number(words[4], "the left border", entry.width);
        entry.bottom = parser.Number(words[5], "the bottom border", entry.height);
        entry.right = parser.Number(words[6], "the right border", entry.width);
        entry.top = parser.Number(words[7], "the top border", entry.height);
        // Each border alone may be as large as the sprite, so the sums are checked too: at width
        // 10, borders of 5 and 5 pass, 6 and 5 do not.
        if (entry.left + entry.right > entry.width || entry.bottom + entry.top > entry.height) {
            parser.Fail("the borders are wider or higher than the sprite");
        }
    }
    return entry;
}

}  // namespace

std::vector<ManifestEntry> ParseManifest(std::string_view text, const std::string& file) {
    std::vector<ManifestEntry> entries;
    std::unordered_map<std::int32_t, int> lineOfNumber;
    int lineNumber = 0;
    for (std::size_t start = 0; start < text.size();) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Counted before blank lines and comments are skipped, so that messages give the line's
        // real place in the file, starting at 1.
        ++lineNumber;
        const auto words = Words(line);
        if (words.empty() || words[0].starts_with('#')) {
            continue;
        }
        const LineParser parser(file, lineNumber);
        ManifestEntry entry = ParseLine(words, parser);
        entry.line = lineNumber;
        // emplace leaves an existing number alone, so `first` still holds the earlier line.
        // Numbers are compared by value: 7 and 007 clash.
        if (const auto [first, added] = lineOfNumber.emplace(entry.num, lineNumber); !added) {
            parser.Fail("number " + std::to_string(entry.num) + " is already used on line " +
                        std::to_string(first->second));
        }
        entries.push_back(std::move(entry));
    }
    return entries;
}

}  // namespace sprite_packer
