#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/texture.h"
#include "platform/scene/vector.h"

namespace platform {

// A named picture of an atlas: its rectangle in pixels, x from the left and y down from the top
// of the atlas picture, as the picture is stored.
struct AtlasRegion {
    std::string name;
    Rect pixels;
};

// One picture holding many: the pictures the slots of an armature show.
struct TextureAtlasData {
    std::string name;
    std::string resourcePath;  // the description's
    std::string imagePath;     // the picture's file, beside the description
    int width = 0;
    int height = 0;
    // Pixels per armature unit: a region of w pixels shows w / scale units wide.
    float scale = 1;
    std::vector<AtlasRegion> regions;
    std::shared_ptr<Texture> texture;

    // Null when there is none of that name.
    const AtlasRegion* FindRegion(std::string_view region) const;
};

// The atlas description of a file in the format of docs/animation-format.md, loaded under `name`
// with its scale multiplied by `scale`; the picture is not loaded. Throws DataError
// naming `resourcePath`, the place and the fault: text that is not JSON, a missing or mistyped
// member, a region that reaches outside the picture or repeats a name.
TextureAtlasData ReadTextureAtlas(std::string_view text, const std::string& resourcePath,
                                  std::string name, float scale);

}  // namespace platform
