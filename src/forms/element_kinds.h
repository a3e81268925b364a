#pragma once

#include <functional>
#include <map>
#include <string>

namespace trio {

class ElementBuilder;

// The builder of each tag with a kind of its own: "Layer", "Row", "Col", "Image", "Button" and
// "Text". The builders keep no state of their own and live for the whole run.
std::map<std::string, const ElementBuilder*, std::less<>> ElementKinds();
// The builder of any other tag: a plain rectangle.
const ElementBuilder& PlainRectangle();

}  // namespace trio
