/*
 * Loads skeleton and atlas descriptions from resources, keeps them in one shared store and joins a
 * pair of them into an armature on a scene object. Loading has to come first, because building
 * only searches the store and throws when either half is not there. The store empties when the
 * resources root changes or when it is cleared. Components share ownership of the data they were
 * built from and so outlast that, while the references the loaders return are good only as long as
 * something still owns the data.
 */
#include "platform/animation/animation_factory.h"

#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/animation/skeleton_reader.h"
#include "platform/resources/data_error.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

struct Kept {
    // The resources folder they were read from: a run from another folder reads its own.
    std::filesystem::path root;
    // In load order, so that a search by armature name is repeatable.
    std::vector<std::shared_ptr<const SkeletonData>> skeletons;
    std::vector<std::shared_ptr<const TextureAtlasData>> atlases;
};

// The root is compared on every access, so a changed folder drops all kept data before any search
// can find an entry from the old one.
Kept& State() {
    static Kept kept;
    if (kept.root != Resources::Root()) {
        kept = Kept{Resources::Root(), {}, {}};
    }
    return kept;
}

// The first match in load order wins, and null means the name is not kept. The loaders search
// before they add, so a name occurs at most once in a list.
template <class T>
std::shared_ptr<const T> FindNamed(const std::vector<std::shared_ptr<const T>>& list,
                                   std::string_view name) {
    for (const auto& item : list) {
        if (item->name == name) {
            return item;
        }
    }
    return nullptr;
}

// "Animations/9,1/9,1_tex" -> "Animations/9,1/".
std::string FolderOf(std::string_view path) {
    // The slash stays in the result so that a file name can be appended directly; a path without
    // one gives an empty folder.
    const std::size_t slash = path.rfind('/');
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash + 1));
}

}  // namespace

const SkeletonData& AnimationFactory::LoadSkeletonData(std::string_view path, std::string name,
                                                       float scale) {
    // Only the name is compared. A second load under the same name with another path or scale gets
    // the data of the first.
    if (auto kept = FindNamed(State().skeletons, name)) {
        return *kept;
    }
    const std::string text = Resources::LoadText(path, {".json"});
    auto data =
        std::make_shared<SkeletonData>(ReadSkeletonData(text, std::string(path), name, scale));
    // Added only once reading has succeeded, so a load that throws keeps nothing and can be tried
    // again. The list holds pointers, so its growth does not move data already handed out by
    // reference.
    State().skeletons.push_back(data);
    return *data;
}

const TextureAtlasData& AnimationFactory::LoadTextureAtlasData(std::string_view path,
                                                               std::string name, float scale,
                                                               bool /*forUi*/) {
    if (auto kept = FindNamed(State().atlases, name)) {
        return *kept;
    }
    const std::string text = Resources::LoadText(path, {".json"});
    auto atlas =
        std::make_shared<TextureAtlasData>(ReadTextureAtlas(text, std::string(path), name, scale));
    // The picture is sought beside its description: path "Animations/9,1/9,1_tex" with imagePath
    // "a.png" gives "Animations/9,1/a.png".
    const std::string picturePath = FolderOf(path) + atlas->imagePath;
    atlas->texture = Texture::FromPngFile(Resources::Find(picturePath), 0,
                                          Resources::LoadBytes(picturePath), picturePath);
    if (!atlas->texture) {
        throw DataError(std::string(path), "imagePath",
                        "\"" + picturePath + "\" is not a PNG picture");
    }
    // Drawing divides region pixels by the description's width and height, so a picture of another
    // size would show the wrong parts of itself.
    if (atlas->texture->width() != atlas->width || atlas->texture->height() != atlas->height) {
        throw DataError(std::string(path), "width, height",
                        "the picture is " + std::to_string(atlas->texture->width()) + " x " +
                            std::to_string(atlas->texture->height()) + ", not the size given");
    }
    // Refused from its header, it would show nothing of the emoji.
    if (!Texture::FitsMaxSize(atlas->width, atlas->height)) {
        throw DataError(std::string(path), "width, height",
                        "the picture is " + std::to_string(atlas->width) + " x " +
                            std::to_string(atlas->height) + ", more than the renderer can draw");
    }
    State().atlases.push_back(atlas);
    return *atlas;
}

ArmatureComponent& AnimationFactory::BuildArmatureComponent(std::string_view armatureName,
                                                            std::string_view dataName,
                                                            std::string_view /*skinName*/,
                                                            std::string_view atlasName,
                                                            GameObject* target, bool /*forUi*/) {
    std::shared_ptr<const SkeletonData> skeleton;
    const ArmatureData* armature = nullptr;
    // With an empty dataName the search goes on past skeletons that lack the armature. The
    // skeleton is held together with the armature because the armature pointer leads into it.
    for (const auto& candidate : State().skeletons) {
        if (dataName.empty() || candidate->name == dataName) {
            armature = candidate->FindArmature(armatureName);
            if (armature) {
                skeleton = candidate;
                break;
            }
        }
    }
    if (!armature) {
        throw std::invalid_argument("no loaded skeleton data holds the armature \"" +
                                    std::string(armatureName) + "\"");
    }
    // A skeleton kept under "hero" pairs with the atlas kept under "hero" unless the caller names
    // another.
    const auto atlas = FindNamed(State().atlases,
                                 atlasName.empty() ? std::string_view(skeleton->name) : atlasName);
    if (!atlas) {
        throw std::invalid_argument("no texture atlas is loaded for the armature \"" +
                                    std::string(armatureName) + "\"");
    }
    // Resolved before the object is made, so that a fault leaves nothing behind in the scene.
    ArmatureComponent::Parts parts = ArmatureComponent::Resolve(skeleton, *armature, atlas);
    // An active scene is needed only when no target is given.
    if (!target) {
        Scene* scene = Scene::Active();
        if (!scene) {
            throw std::logic_error("an armature needs a running scene to be built in");
        }
        target = &scene->CreateObject(std::string(armatureName));
    }
    return target->AddBehaviour<ArmatureComponent>(std::move(parts));
}

void AnimationFactory::Clear() {
    // This also resets the root, which the next access fills in again.
    State() = {};
}

}  // namespace platform
