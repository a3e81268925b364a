#pragma once

#include <functional>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "forms/form_build.h"
#include "forms/interface_element.h"
#include "platform/scene/vector.h"
#include "platform/ui/aspect_ratio_fitter.h"

namespace platform {
class GameObject;
}

namespace trio {

class ElementBuilder;
struct ScreenDraft;

// Reads form descriptions into element trees and generates a screen from each. One parser serves
// every description in turn. A description that cannot be built throws FormError, naming the
// resource, the element's path and the problem.
class InterfaceParser {
  public:
    // What Parse reads from the loaded description before generation.
    struct Tree {
        std::string className;  // "Forms." + the form's name
        std::unique_ptr<InterfaceElement> root;
        float width = 0;  // the reference size, 0 where the form declares none
        float height = 0;
    };

    InterfaceParser();

    // Parses the XML text of the description `resourcePath`, which errors name.
    void Load(std::string_view xml, std::string resourcePath = "form description");
    // Reads the loaded description and generates its screen under `canvas`, returning what the
    // layout pass is to finish.
    FormBuild Parse(platform::GameObject& canvas);
    // The reading half of Parse.
    Tree ParseTree();

    // Every element of the description read last, in pre-order, root first.
    const std::vector<InterfaceElement*>& elements() const { return treeInList; }

  private:
    void ParseChildren(const pugi::xml_node& node, InterfaceElement& parent, float width,
                       float height, int depth);
    void ParseNode(const pugi::xml_node& node, InterfaceElement& parent, float width, float height,
                   int depth);
    void ParseAttribute(const pugi::xml_attribute& attr, const pugi::xml_node& node,
                        InterfaceElement& element);
    // Throws FormError for the node, with its place in the text.
    [[noreturn]] void Fail(const pugi::xml_node& node, std::string_view problem) const;

    FormBuild GenerateForms(const std::string& className, const InterfaceElement& root, float width,
                            float height, platform::GameObject& canvas);
    // Builds the children of `element`, whose object `parent` is `size` large.
    void GenerateElements(ScreenDraft& screen, const InterfaceElement& element,
                          platform::GameObject& parent, platform::Vec2 size);

    pugi::xml_document doc;
    std::string text;
    std::string resource;
    std::vector<InterfaceElement*> treeInList;

    // The builder of each tag with a kind of its own; any other tag is a plain rectangle.
    const std::map<std::string, const ElementBuilder*, std::less<>> tagToType;
    // The objects of the screen being generated, the root first and then in pre-order.
    std::vector<platform::GameObject*> treeInArr;
    // Every fitter of every description so far with the mode it is to get.
    std::vector<std::pair<platform::AspectRatioFitter*, platform::AspectMode>> arfs;
};

}  // namespace trio
