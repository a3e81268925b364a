/*
 * Plays one armature on a scene object and draws its slots as textured quads in a single call.
 * Each picture is matched to its atlas region before construction, so drawing needs just a lookup
 * by string address. Every frame moves the player on and sets a wake-up for the next whole
 * animation frame. Drawing poses the last whole frame and carries each visible slot through its
 * bone and the object into the world, reusing the pose and vertex buffers of earlier draws.
 */
#include "platform/animation/armature_component.h"

#include <cmath>

#include "platform/render/sorting_layers.h"
#include "platform/resources/data_error.h"
#include "platform/scene/frame_wakeups.h"
#include "platform/scene/log.h"
#include "platform/scene/time.h"
#include "platform/scene/transform.h"

namespace platform {

ArmatureComponent::Parts ArmatureComponent::Resolve(std::shared_ptr<const SkeletonData> skeleton,
                                                    const ArmatureData& armature,
                                                    std::shared_ptr<const TextureAtlasData> atlas) {
    Parts parts{std::move(skeleton), &armature, std::move(atlas), {}};
    const auto resolve = [&parts, &armature](const std::string& picture, const std::string& where) {
        // An empty picture shows nothing and needs no region; Draw skips it before its own lookup.
        if (picture.empty()) {
            return;
        }
        const AtlasRegion* region = parts.atlas->FindRegion(picture);
        if (!region) {
            throw DataError(parts.atlas->resourcePath, "regions",
                            "armature \"" + armature.name + "\" shows \"" + picture + "\" in " +
                                where + ", which the atlas does not hold");
        }
        // The key is the address of the string inside the skeleton data. It stays valid because
        // parts shares ownership of the skeleton, and moving parts does not move the data. Equal
        // names in two places get an entry each.
        parts.regions[&picture] = region;
    };
    for (const SlotData& slot : armature.slots) {
        resolve(slot.picture, "slot \"" + slot.name + "\"");
    }
    for (const AnimationData& animation : armature.animations) {
        for (const SlotTimeline& timeline : animation.slots) {
            for (const Keyframe<std::string>& key : timeline.picture) {
                resolve(key.value, "animation \"" + animation.name + "\"");
            }
        }
    }
    return parts;
}

// parts_ must be initialised first, since the raw pointers and the player after it are taken from
// it and rely on it to keep the data alive.
ArmatureComponent::ArmatureComponent(Parts parts)
    : parts_(std::move(parts)),
      armature_(parts_.armature),
      atlas_(parts_.atlas.get()),
      player_(*armature_) {}

void ArmatureComponent::Play(std::string_view name, int playTimes) {
    if (!player_.Play(name, playTimes)) {
        player_.Stop();
        Log::Error("armature \"" + armature_->name + "\" has no animation \"" + std::string(name) +
                   "\"");
    }
}

std::optional<SortKey> ArmatureComponent::OwnSortKey() const {
    // Worked out from the public sorting fields on every call, so a change to them counts from the
    // next call.
    return SortKey{SortingLayers::Index(sortingLayerName),
                   sortingMode == ArmatureSorting::ByOrder ? sortingOrder : 0};
}

void ArmatureComponent::Frame() {
    player_.Advance(Time::deltaTime());
    // The next whole frame of the animation is the next change drawn (see Draw).
    const float rate = armature_->frameRate * player_.timeScale;
    // A rate of 0 holds the animation still, so no change is due and the division below must not
    // be reached.
    if (player_.isPlaying() && !player_.isCompleted() && rate > 0) {
        const float frame = player_.currentFrame();
        // At frame 7.25 and a rate of 30, the next whole frame is 0.75 / 30 = 0.025 seconds away.
        FrameWakeups::In((std::floor(frame) + 1 - frame) / rate);
    }
}

void ArmatureComponent::Draw(Renderer& renderer) {
    if (!atlas_->texture) {
        return;
    }
    // The pose of the data's last whole frame: an idle emoji changes at the rate its animation
    // was made at (30 frames a second), and the frames between paint nothing new.
    SamplePose(*armature_, player_.animation(), std::floor(player_.currentFrame()), pose_);
    const Affine toWorld = transform().LocalToWorld();
    // Armature units per picture pixel: with an armature scale of 0.01 and an atlas scale of 2, a
    // region 200 pixels wide is drawn 1 unit wide.
    const float pictureScale = armature_->scale / atlas_->scale;
    const float width = static_cast<float>(atlas_->width);
    const float height = static_cast<float>(atlas_->height);
    vertices_.clear();
    indices_.clear();
    for (std::size_t index = 0; index < armature_->slots.size(); ++index) {
        const SlotData& slot = armature_->slots[index];
        const Pose::Slot& shown = pose_.slots[index];
        // The picture pointer is set by SamplePose for every slot, so it is not null here.
        if (shown.picture->empty() || shown.color.a <= 0) {
            continue;
        }
        // SamplePose yields only rest pictures and keyframe pictures, and Resolve has entered the
        // address of each one that is not empty.
        const AtlasRegion& region = *parts_.regions.at(shown.picture);
        // Applied from right to left: the slot's offset on its bone, the bone within the armature,
        // then the object in the world.
        const Affine toScreen =
            toWorld * pose_.boneToArmature[slot.bone] *
            Affine::FromTranslationRotationScale(slot.position, slot.rotation, slot.scale);
        const Vec2 half = region.pixels.size() * (pictureScale / 2);
        const float u0 = region.pixels.x / width;
        const float u1 = (region.pixels.x + region.pixels.width) / width;
        const float v0 = region.pixels.y / height;
        const float v1 = (region.pixels.y + region.pixels.height) / height;
        const int first = static_cast<int>(vertices_.size());
        // The corners at -half.y take v1, the region's bottom edge, because region pixels count
        // downwards from the top of the picture.
        vertices_.push_back({toScreen.Apply({-half.x, -half.y}), {u0, v1}, shown.color});
        vertices_.push_back({toScreen.Apply({half.x, -half.y}), {u1, v1}, shown.color});
        vertices_.push_back({toScreen.Apply({half.x, half.y}), {u1, v0}, shown.color});
        vertices_.push_back({toScreen.Apply({-half.x, half.y}), {u0, v0}, shown.color});
        // Two triangles share corners 0 and 2 of the quad. The second quad starts at vertex 4 and
        // adds 4, 5, 6, 4, 6, 7.
        for (const int corner : {0, 1, 2, 0, 2, 3}) {
            indices_.push_back(first + corner);
        }
    }
    if (!indices_.empty()) {
        // Slots were added in their order, so later ones paint over earlier ones within this one
        // call.
        renderer.Draw(*atlas_->texture, vertices_, indices_);
    }
}

}  // namespace platform
