#pragma once

#include <map>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace trio {

// An attribute of a form description element: text as written, a size ("width", "height") or a
// flag ("relativeWidth", "relativeHeight", only ever stored as true).
using AttributeValue = std::variant<std::string, float, bool>;

// One element of a form description, its attributes already normalised by the parser.
class InterfaceElement {
  public:
    explicit InterfaceElement(std::string tag) : Tag(std::move(tag)) {}
    // Sets the parent link only; the parent's Children are appended to by AddChild.
    InterfaceElement(InterfaceElement* parent, std::string tag)
        : Parent(parent), Tag(std::move(tag)) {}

    void SetAttribute(const std::string& key, AttributeValue value);
    bool ContainsAttribute(const std::string& key) const { return attrs.contains(key); }
    // The value of a key that must be present; std::out_of_range otherwise.
    const AttributeValue& GetAttribute(const std::string& key) const;
    // The value as text or as a size; std::bad_variant_access when it is of the other kind.
    const std::string& GetText(const std::string& key) const;
    float GetNumber(const std::string& key) const;

    void AddChild(std::unique_ptr<InterfaceElement> child);

    InterfaceElement* Parent = nullptr;
    std::string Tag;
    std::map<std::string, AttributeValue> attrs;
    std::vector<std::unique_ptr<InterfaceElement>> Children;
};

// "Form/Layer/Row[2]/btnPlay": each element by its name, or by its tag and its place among its
// parent's elements.
std::string ElementPath(const InterfaceElement& element);

}  // namespace trio
