/*
 * Stores one element of a form description as typed attributes and owned children, and works out
 * the path that error messages use to name it.
 */
#include "forms/interface_element.h"

#include <algorithm>
#include <stdexcept>

namespace trio {

void InterfaceElement::SetAttribute(const std::string& key, AttributeValue value) {
    attrs.insert_or_assign(key, std::move(value));
}

const AttributeValue& InterfaceElement::GetAttribute(const std::string& key) const {
    const auto found = attrs.find(key);
    if (found == attrs.end()) {
        throw std::out_of_range("the element " + Tag + " has no attribute " + key);
    }
    return found->second;
}

const std::string& InterfaceElement::GetText(const std::string& key) const {
    // std::get throws std::bad_variant_access if the attribute is stored as another type.
    return std::get<std::string>(GetAttribute(key));
}

float InterfaceElement::GetNumber(const std::string& key) const {
    return std::get<float>(GetAttribute(key));
}

void InterfaceElement::AddChild(std::unique_ptr<InterfaceElement> child) {
    // Takes ownership but leaves the child's Parent as it is; ElementPath relies on that link.
    Children.push_back(std::move(child));
}

std::string ElementPath(const InterfaceElement& element) {
    if (!element.Parent) {
        return element.Tag;
    }
    std::string segment;
    if (element.ContainsAttribute("name")) {
        segment = element.GetText("name");
    } else {
        const auto& siblings = element.Parent->Children;
        const auto at = std::find_if(siblings.begin(), siblings.end(), [&](const auto& sibling) {
            return sibling.get() == &element;
        });
        // The position counts from 1 over all siblings, whatever their tag: an unnamed "Row" that
        // is the third child of the root "Form" gives "Form/Row[3]".
        segment = element.Tag + "[" + std::to_string(at - siblings.begin() + 1) + "]";
    }
    return ElementPath(*element.Parent) + "/" + segment;
}

}  // namespace trio
