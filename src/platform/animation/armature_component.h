#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/animation/animation_player.h"
#include "platform/animation/skeleton_data.h"
#include "platform/animation/texture_atlas.h"
#include "platform/render/drawable.h"
#include "platform/render/renderer.h"
#include "platform/scene/behaviour.h"

namespace platform {

// How an armature takes its place among the drawings of its sorting layer.
enum class ArmatureSorting {
    ByHierarchy,  // at order 0: by its place in the hierarchy among drawings of that order
    ByOrder,      // at sortingOrder
};

// One armature on an object: plays its animation as the frames pass and draws its slots'
// pictures through their bones, outside any canvas, at the object's transform (an armature unit
// is a local unit of the object). Made by AnimationFactory::BuildArmatureComponent.
class ArmatureComponent : public Behaviour, public Drawable {
  public:
    // What a component draws from: an armature of a skeleton and the atlas regions of every
    // picture its data shows.
    struct Parts {
        std::shared_ptr<const SkeletonData> skeleton;
        const ArmatureData* armature = nullptr;
        std::shared_ptr<const TextureAtlasData> atlas;
        std::unordered_map<const std::string*, const AtlasRegion*> regions;
    };

    // Throws DataError naming the atlas when a picture the armature shows is not one of
    // its regions.
    static Parts Resolve(std::shared_ptr<const SkeletonData> skeleton, const ArmatureData& armature,
                         std::shared_ptr<const TextureAtlasData> atlas);

    explicit ArmatureComponent(Parts parts);

    const ArmatureData& armature() const { return *armature_; }
    const TextureAtlasData& atlas() const { return *atlas_; }
    AnimationPlayer& animation() { return player_; }
    const AnimationPlayer& animation() const { return player_; }

    // Starts the animation `name` from its beginning, `playTimes` times (0 for ever, -1 as its
    // data says). An unknown name is logged as an error and stops what was playing.
    void Play(std::string_view name, int playTimes = -1);

    ArmatureSorting sortingMode = ArmatureSorting::ByHierarchy;
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    std::optional<SortKey> OwnSortKey() const override;
    void Draw(Renderer& renderer) override;

  protected:
    void Frame() override;

  private:
    Parts parts_;
    const ArmatureData* armature_;
    const TextureAtlasData* atlas_;
    AnimationPlayer player_;
    Pose pose_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
};

}  // namespace platform
