#pragma once

#include <memory>
#include <string>

namespace platform {
class Material;
}

namespace trio {

// The material resource "Materials/<name>", a JSON object whose "kind" is "plain" (draws the
// image as it is) or "blur" (shows a blurred copy of what lies behind the image, with the
// integers "radius" and "downscale"). Every call makes a material of its own, since a blur keeps
// the copy for its one image. A material that is missing or broken is logged and gives null: the
// image keeps its default material.
std::shared_ptr<platform::Material> LoadMaterial(const std::string& name);

}  // namespace trio
