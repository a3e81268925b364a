#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/animation/armature_component.h"
#include "platform/animation/skeleton_data.h"
#include "platform/animation/texture_atlas.h"

namespace platform {

class GameObject;

// Loads skeleton and atlas data from resources under names, once per name, and builds armature
// components from them.
class AnimationFactory {
  public:
    AnimationFactory() = delete;

    // The skeleton data of the resource `path` (<path>.json), every length times `scale`, kept
    // under `name`; data already kept under that name is returned as it is. A missing resource
    // throws ResourceError; data that cannot be used throws DataError.
    static const SkeletonData& LoadSkeletonData(std::string_view path, std::string name,
                                                float scale);
    // The atlas of the resource `path` (<path>.json) and its picture (the file it names, beside
    // it, of the size the atlas gives and no larger than the renderer draws), kept under `name`
    // as LoadSkeletonData. Armatures draw outside canvases whether or not
    // they are `forUi`, which is taken for the callers' sake.
    static const TextureAtlasData& LoadTextureAtlasData(std::string_view path, std::string name,
                                                        float scale, bool forUi = false);

    // The armature `armatureName` on `target`, or on a new root object of the active scene named
    // after it. An empty `dataName` looks in every kept skeleton, the first loaded first; an
    // empty `atlasName` takes the atlas kept under the skeleton's name. There is one skin, so
    // `skinName` picks nothing. Throws std::invalid_argument when the armature or atlas is not
    // kept, DataError when the atlas lacks a picture the armature shows; no object is
    // made then.
    static ArmatureComponent& BuildArmatureComponent(std::string_view armatureName,
                                                     std::string_view dataName = "",
                                                     std::string_view skinName = "",
                                                     std::string_view atlasName = "",
                                                     GameObject* target = nullptr,
                                                     bool forUi = false);

    // Forgets every kept data; components built from them keep theirs.
    static void Clear();
};

}  // namespace platform
