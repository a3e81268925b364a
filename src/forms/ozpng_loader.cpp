/*
 * Serves numbered sprites and their recorded sizes out of sprite container files. Both public
 * methods go through Cached, which finds and reads a container on first use and afterwards answers
 * from memory. Sprites and bare records have separate caches, so a container asked for both is
 * read once for each. The caches are shared by all callers and take no lock, so calls must not
 * overlap on several threads. A number that is not in its container is logged, while a file that
 * cannot be read or repeats a number throws.
 */
#include "forms/ozpng_loader.h"

#include <filesystem>
#include <fstream>
#include <unordered_map>
#include <vector>

#include "forms/ozpng_reader.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"

namespace trio {
namespace {

using platform::ResourceError;
using platform::Sprite;
using Selection = OZPNGReader::Selection;

template <class Value>
using Table = std::unordered_map<std::int32_t, Value>;
template <class Value>
using Cache = std::unordered_map<std::string, Table<Value>>;

// Built on the first call and kept until the program ends; nothing here removes an entry, so
// sprites once loaded stay alive.
Cache<std::shared_ptr<const Sprite>>& Layouts() {
    static Cache<std::shared_ptr<const Sprite>> layouts;
    return layouts;
}

Cache<Selection>& SelectionLayouts() {
    static Cache<Selection> selectionLayouts;
    return selectionLayouts;
}

std::string ResourcePathOf(const std::string& layoutName) {
    return "Sprites/" + layoutName;
}

std::ifstream Open(const std::string& resourcePath, const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        throw ResourceError(resourcePath, "resource \"" + resourcePath +
                                              "\" could not be read from " + file.string());
    }
    return in;
}

// Pairs each selection's number with the value at the same position.
template <class Value>
Table<Value> TableOf(const std::vector<Selection>& selections, const std::vector<Value>& values,
                     const std::string& resourcePath) {
    Table<Value> table;
    std::unordered_map<std::int32_t, std::size_t> firstRecord;
    for (std::size_t i = 0; i < selections.size(); ++i) {
        const std::int32_t num = selections[i].num;
        // When the number is already there, emplace changes nothing and returns the earlier entry,
        // which gives the message both positions. Numbers 5, 7, 5 are reported as records 0 and 2,
        // counted from 0.
        if (const auto [first, added] = firstRecord.emplace(num, i); !added) {
            throw ResourceError(resourcePath, "sprite container \"" + resourcePath +
                                                  "\" has two records numbered " +
                                                  std::to_string(num) + ": records " +
                                                  std::to_string(first->second) + " and " +
                                                  std::to_string(i));
        }
        // There must be at least as many values as selections; values beyond them are never
        // reached.
        table.emplace(num, values[i]);
    }
    return table;
}

// The table of a container, read by `read` from its file into `cache` on first use. A container is
// known by its resources folder too: a run from another folder reads its own.
template <class Value, class Read>
const Table<Value>& Cached(Cache<Value>& cache, const std::string& layoutName, Read read) {
    // The newline keeps folder and layout apart, so that "a" with "bc" and "ab" with "c" do not
    // share a key.
    const std::string key = platform::Resources::Root().string() + '\n' + layoutName;
    // The returned reference outlives later insertions, as an unordered_map does not move its
    // elements when it grows.
    if (const auto found = cache.find(key); found != cache.end()) {
        return found->second;
    }
    const std::string resourcePath = ResourcePathOf(layoutName);
    const auto file = platform::Resources::Find(resourcePath, {".bytes"});
    std::ifstream in = Open(resourcePath, file);
    // The container is read before anything is inserted, so a read that throws leaves no entry
    // behind and the next call tries again.
    return cache.emplace(key, read(in, resourcePath, file)).first->second;
}

void ReportMissing(std::int32_t idx, const std::string& layoutName, std::string_view user) {
    platform::Log::Error((user.empty() ? std::string() : std::string(user) + ": ") + "index " +
                         std::to_string(idx) + " is not present at layout " + layoutName + ".");
}

// A record that reaches past its picture's edges is drawn from the whole picture, as recorded:
// most likely not what its screen meant to show.
void ReportOutside(const Sprite& sprite, std::string_view user) {
    const platform::Rect& rect = sprite.rect;
    const auto width = static_cast<float>(sprite.texture->width());
    const auto height = static_cast<float>(sprite.texture->height());
    // Touching an edge still counts as inside. In a picture 120 wide, a sprite at x 90 with width
    // 30 passes, and one at x 100 reaches 130 and is reported.
    if (rect.x >= 0 && rect.y >= 0 && rect.x + rect.width <= width &&
        rect.y + rect.height <= height) {
        return;
    }
    platform::Log::Warning((user.empty() ? std::string() : std::string(user) + ": ") + "sprite " +
                           sprite.name + " reaches outside its " +
                           std::to_string(static_cast<int>(width)) + " x " +
                           std::to_string(static_cast<int>(height)) + " picture");
}

}  // namespace

std::shared_ptr<const Sprite> OZPNGLoader::LoadOZPNG(const std::string& layoutName,
                                                     std::int32_t idx, std::string_view user) {
    const auto& table = Cached(
        Layouts(), layoutName,
        [](std::istream& in, const std::string& resourcePath, const std::filesystem::path& file) {
            // A container without records gets an empty table: its whole-image sprite
            // has no number.
            const auto [selections, sprites] = OZPNGReader::ReadOZPNG(in, resourcePath, file);
            return TableOf(selections, sprites, resourcePath);
        });
    if (const auto found = table.find(idx); found != table.end()) {
        // Checked on every request rather than when the container is read, so each user of such a
        // sprite is named in the log.
        ReportOutside(*found->second, user);
        return found->second;
    }
    ReportMissing(idx, layoutName, user);
    return nullptr;
}

platform::Vec2 OZPNGLoader::LoadOriginalSize(const std::string& layoutName, std::int32_t idx,
                                             std::string_view user) {
    // Goes through ReadSelections and keeps only the records, so no sprite objects are made for a
    // caller that needs just a size.
    const auto& table =
        Cached(SelectionLayouts(), layoutName,
               [](std::istream& in, const std::string& resourcePath, const std::filesystem::path&) {
                   const auto selections = OZPNGReader::ReadSelections(in, resourcePath);
                   // The records serve as both the numbers and the values, so each number leads to
                   // its own record.
                   return TableOf(selections, selections, resourcePath);
               });
    if (const auto found = table.find(idx); found != table.end()) {
        return {static_cast<float>(found->second.w), static_cast<float>(found->second.h)};
    }
    ReportMissing(idx, layoutName, user);
    // A negative size marks the missing number, where LoadOZPNG returns null.
    return {-1, -1};
}

}  // namespace trio
