/*
 * Reads an atlas description into a list of named pixel rectangles and finds a region by name. The
 * size and scale are checked before the regions, because each rectangle is tested against the
 * picture's size. The texture pointer is left null for the caller to fill.
 */
#include "platform/animation/texture_atlas.h"

#include "platform/animation/json_fields.h"

namespace platform {

// The result points into the regions vector, so adding regions can leave it dangling.
const AtlasRegion* TextureAtlasData::FindRegion(std::string_view region) const {
    for (const AtlasRegion& candidate : regions) {
        if (candidate.name == region) {
            return &candidate;
        }
    }
    return nullptr;
}

TextureAtlasData ReadTextureAtlas(std::string_view text, const std::string& resourcePath,
                                  std::string name, float scale) {
    const JsonFields fields(resourcePath);
    const JsonFields::Json top = fields.Parse(text);
    TextureAtlasData atlas;
    atlas.name = std::move(name);
    atlas.resourcePath = resourcePath;
    atlas.imagePath = fields.Text(top, "imagePath", "");
    // A missing size reads as 0 and so fails the same test as a size given as 0 or less.
    atlas.width = fields.Integer(top, "width", "", 0);
    atlas.height = fields.Integer(top, "height", "", 0);
    if (atlas.width <= 0 || atlas.height <= 0) {
        fields.Fail("width, height", "the picture's size must be given, above 0");
    }
    // A larger scale shows pictures smaller: 2 in the file and a load scale of 0.5 give 1, so a
    // 64-pixel region is 64 units wide, where 2 alone would make it 32. The check applies to the
    // product, so a load scale of 0 fails too.
    atlas.scale = fields.Number(top, "scale", "", 1) * scale;
    if (!(atlas.scale > 0)) {
        fields.Fail("scale", "must be above 0");
    }
    const JsonFields::Json& regions = fields.Array(top, "regions", "");
    for (std::size_t index = 0; index < regions.size(); ++index) {
        const std::string at = JsonFields::At("regions", index);
        AtlasRegion region;
        region.name = fields.Text(regions[index], "name", at);
        if (atlas.FindRegion(region.name)) {
            fields.Fail(JsonFields::At(at, "name"),
                        "a region \"" + region.name + "\" comes before");
        }
        const int x = fields.Integer(regions[index], "x", at, 0);
        const int y = fields.Integer(regions[index], "y", at, 0);
        const int width = fields.Integer(regions[index], "width", at, 0);
        const int height = fields.Integer(regions[index], "height", at, 0);
        // Written as a subtraction because x + width could overflow an int; the tests before it
        // ensure that width is above 0. In a picture 256 wide, a region 64 wide may start at 192
        // but not at 193.
        if (x < 0 || y < 0 || width <= 0 || height <= 0 || x > atlas.width - width ||
            y > atlas.height - height) {
            fields.Fail(at, "the region " + std::to_string(width) + " x " + std::to_string(height) +
                                " at (" + std::to_string(x) + ", " + std::to_string(y) +
                                ") is not inside the picture of " + std::to_string(atlas.width) +
                                " x " + std::to_string(atlas.height));
        }
        region.pixels = {static_cast<float>(x), static_cast<float>(y), static_cast<float>(width),
                         static_cast<float>(height)};
        atlas.regions.push_back(std::move(region));
    }
    return atlas;
}

}  // namespace platform
