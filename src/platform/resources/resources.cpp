/*
 * Turns resource paths into files under one root folder, then lists or reads them. A lookup goes
 * through PlaceOf, which refuses paths that leave the root and splits off the file name, and then
 * Search, which tries the extensions. Find turns an empty result into a ResourceError, Exists into
 * false. The loaders run Find and then ReadFile, so a missing file and an unreadable one raise the
 * same exception type. The root is one value for the whole process: paths found before SetRoot
 * still point into the old folder.
 */
#include "platform/resources/resources.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <system_error>
#include <utility>

namespace platform {
namespace {

namespace fs = std::filesystem;

// A local static, so DefaultRoot runs at the first use of the root and not again.
fs::path& CurrentRoot() {
    static fs::path root = Resources::DefaultRoot();
    return root;
}

std::string Quoted(std::string_view path) {
    return "\"" + std::string(path) + "\"";
}

// Resource paths partly come from data files; none may lead outside the root.
void CheckInsideRoot(std::string_view path) {
    // Stays empty as long as the path is acceptable; the loop below stops once a reason is set.
    std::string_view why;
    if (path.starts_with('/')) {
        why = "it is absolute";
    }
    // Takes the path segment by segment. For "a/../b" the starts are 0 and 2, and the segment at 2
    // is "..", so the path is refused. At the last segment find returns npos, min makes that the
    // path's end, and start becomes size + 1, which ends the loop. Whole segments are compared, so
    // "a..b" passes.
    for (std::size_t start = 0; why.empty() && start <= path.size();) {
        const std::size_t end = std::min(path.find('/', start), path.size());
        if (path.substr(start, end - start) == "..") {
            why = "it has a \"..\" segment";
        }
        start = end + 1;
    }
    if (!why.empty()) {
        throw ResourceError(std::string(path),
                            "resource path " + Quoted(path) + " refused: " + std::string(why) +
                                " (resources stay in " + Resources::Root().string() + ")");
    }
}

// Lets callers write "json" or ".json" for the same extension.
std::string Dotted(std::string_view extension) {
    return extension.starts_with('.') ? std::string(extension) : "." + std::string(extension);
}

std::string Described(Resources::Extensions extensions) {
    if (extensions.size() == 0) {
        return "any extension";
    }
    std::string text;
    for (const auto extension : extensions) {
        text += (text.empty() ? "" : ", ") + Dotted(extension);
    }
    return text;
}

bool IsFile(const fs::path& file) {
    // With an error code, a file that is missing or cannot be examined counts as no file, and
    // Search goes on to its next candidate instead of throwing.
    std::error_code error;
    return fs::is_regular_file(file, error);
}

bool HasExtension(const fs::path& file, Resources::Extensions extensions) {
    return extensions.size() == 0 ||
           std::any_of(extensions.begin(), extensions.end(), [&](std::string_view extension) {
               // extension() includes the dot and covers the last part only: "a.b.json" has
               // ".json".
               return file.extension() == Dotted(extension);
           });
}

// Where a resource path points: the folder and the name its file must have.
struct Place {
    fs::path folder;
    // Empty when the path is empty or ends in a slash; Search finds nothing for it.
    std::string name;
};

Place PlaceOf(std::string_view path) {
    // Must come before the paths are joined: operator/ drops its left side when the right one is
    // absolute, which would lose the root.
    CheckInsideRoot(path);
    const std::size_t slash = path.rfind('/');
    if (slash == std::string_view::npos) {
        return {Resources::Root(), std::string(path)};
    }
    return {Resources::Root() / path.substr(0, slash), std::string(path.substr(slash + 1))};
}

std::optional<fs::path> Search(const Place& place, Resources::Extensions extensions) {
    const auto& [folder, name] = place;
    if (name.empty()) {
        return std::nullopt;
    }
    for (const auto extension : extensions) {
        // The extension is appended, not replaced, so a name with a dot keeps it: "level.1"
        // becomes "level.1.json".
        const fs::path file = folder / (name + Dotted(extension));
        if (IsFile(file)) {
            return file;
        }
    }
    // The path may already be a whole file name. This is tried last, so "config.json" is looked
    // for as "config.json.json" first.
    if (extensions.size() != 0) {
        const fs::path exact = folder / name;
        return IsFile(exact) ? std::optional(exact) : std::nullopt;
    }
    // Any extension: the directory order is arbitrary, so the smallest name wins.
    std::optional<std::string> best;
    std::error_code error;
    // A folder that cannot be opened gives the end iterator, so the loop is skipped and nothing is
    // found.
    for (const auto& entry : fs::directory_iterator(folder, error)) {
        const fs::path& file = entry.path();
        const std::string fileName = file.filename().string();
        // stem() takes off only the last extension: "a" matches "a", "a.json" and "a.png", but not
        // "a.b.png". Of those three "a" wins, being the smallest.
        if ((fileName == name || file.stem() == name) && (!best || fileName < *best) &&
            entry.is_regular_file(error)) {
            best = fileName;
        }
    }
    return best ? std::optional(folder / *best) : std::nullopt;
}

template <class Buffer>
Buffer ReadFile(std::string_view path, const fs::path& file) {
    std::error_code error;
    const auto size = fs::file_size(file, error);
    // On failure file_size returns the largest value of its type, so the size is used only when
    // there was no error.
    Buffer data(error ? 0 : size, typename Buffer::value_type{});
    std::ifstream in(file, std::ios::binary);
    // read fails when fewer bytes arrive than were asked for, so a file that shrank after it was
    // measured is an error and not data padded with zeros. An empty file asks for no bytes and
    // gives an empty buffer.
    if (error || !in.read(reinterpret_cast<char*>(data.data()), std::ssize(data))) {
        throw ResourceError(std::string(path), "resource " + Quoted(path) +
                                                   " could not be read from " + file.string());
    }
    return data;
}

}  // namespace

const fs::path& Resources::Root() {
    return CurrentRoot();
}

void Resources::SetRoot(fs::path root) {
    std::error_code error;
    // An absolute root stays put when the working directory changes later. If it cannot be worked
    // out, the path is kept as given.
    fs::path absolute = fs::absolute(root, error);
    CurrentRoot() = error ? std::move(root) : std::move(absolute);
}

fs::path Resources::DefaultRoot() {
    std::error_code error;
    // The link through which Linux names the running program's file. Without it the root falls
    // back to a folder relative to the working directory.
    const fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (error) {
        return "resources";
    }
    const fs::path beside = executable.parent_path() / "resources";
    // Installed, the program is in <prefix>/bin and its resources in <prefix>/share.
    const fs::path installed =
        executable.parent_path().parent_path() / "share" / "emoji-trio" / "resources";
    // The folder beside the program wins whenever it exists. It is also the answer when neither
    // exists, so later "not found" messages name it.
    return !fs::is_directory(beside, error) && fs::is_directory(installed, error) ? installed
                                                                                  : beside;
}

fs::path Resources::Find(std::string_view path, Extensions extensions) {
    const Place place = PlaceOf(path);
    if (auto file = Search(place, extensions)) {
        return *std::move(file);
    }
    throw ResourceError(std::string(path), "resource " + Quoted(path) + " not found: looked in " +
                                               place.folder.string() + " for " +
                                               Quoted(place.name) + " with " +
                                               Described(extensions));
}

// A missing file gives false, but a refused path throws here just as it does in Find.
bool Resources::Exists(std::string_view path, Extensions extensions) {
    return Search(PlaceOf(path), extensions).has_value();
}

std::string Resources::LoadText(std::string_view path, Extensions extensions) {
    return ReadFile<std::string>(path, Find(path, extensions));
}

std::vector<std::uint8_t> Resources::LoadBytes(std::string_view path, Extensions extensions) {
    return ReadFile<std::vector<std::uint8_t>>(path, Find(path, extensions));
}

std::vector<std::string> Resources::ListText(std::string_view folder, Extensions extensions) {
    // Checked before the slashes are stripped: "/" would otherwise become empty and list the root.
    CheckInsideRoot(folder);
    while (folder.ends_with('/')) {
        folder.remove_suffix(1);
    }
    const fs::path directory = folder.empty() ? Root() : Root() / folder;
    std::error_code error;
    // Opened outside the loop so that a folder that cannot be opened throws, while an empty one
    // gives an empty list.
    fs::directory_iterator entries(directory, error);
    if (error) {
        throw ResourceError(
            std::string(folder),
            "resource folder " + Quoted(folder) + " not found: looked for " + directory.string());
    }
    // Puts the folder back in front, so each result is again a path from the root that Find and
    // the loaders accept.
    const std::string prefix = folder.empty() ? "" : std::string(folder) + "/";
    std::vector<std::string> paths;
    for (const auto& entry : entries) {
        if (entry.is_regular_file(error) && HasExtension(entry.path(), extensions)) {
            paths.push_back(prefix + entry.path().stem().string());
        }
    }
    // Two files of one name and different extensions are one resource.
    std::sort(paths.begin(), paths.end());
    // unique drops only neighbouring duplicates, so it depends on the sort before it.
    paths.erase(std::unique(paths.begin(), paths.end()), paths.end());
    return paths;
}

}  // namespace platform
