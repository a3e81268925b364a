#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// A resource that is missing or unreadable, or a resource path that is refused.
class ResourceError : public std::runtime_error {
  public:
    ResourceError(std::string resourcePath, const std::string& message)
        : std::runtime_error(message), resourcePath_(std::move(resourcePath)) {}

    const std::string& ResourcePath() const { return resourcePath_; }

  private:
    std::string resourcePath_;
};

// The game's resources, named by resource paths relative to one root folder for the process:
// "Configs/config" is <root>/Configs/config.json. The last segment names a file of its folder
// without its extension; which extensions count is up to the loader (text, sprite, ...), tried
// in the order given. A path ending in a whole file name works as well. Resource paths come
// partly from data files, so absolute paths and ".." segments are refused.
class Resources {
  public:
    using Extensions = std::initializer_list<std::string_view>;

    Resources() = delete;

    // The folder `resources` beside the executable until SetRoot (e.g. from --resources DIR); an
    // installed program, with none beside it, has <prefix>/share/emoji-trio/resources.
    static const std::filesystem::path& Root();
    static void SetRoot(std::filesystem::path root);
    static std::filesystem::path DefaultRoot();

    // The file a resource path names. With no extensions any file whose name without its
    // extension matches counts, the first in byte order of names winning.
    static std::filesystem::path Find(std::string_view path, Extensions extensions = {});
    static bool Exists(std::string_view path, Extensions extensions = {});

    static std::string LoadText(std::string_view path,
                                Extensions extensions = {".json", ".xml", ".txt"});
    static std::vector<std::uint8_t> LoadBytes(std::string_view path, Extensions extensions = {});

    // The resource paths of the files of a folder (not its subfolders) that have one of the
    // extensions, without the extension, in byte order: "Forms/5625/Lobby".
    static std::vector<std::string> ListText(std::string_view folder,
                                             Extensions extensions = {".json", ".xml", ".txt"});
};

}  // namespace platform
