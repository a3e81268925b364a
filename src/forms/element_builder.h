#pragma once

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "forms/form_build.h"
#include "forms/interface_element.h"
#include "platform/render/color.h"
#include "platform/scene/vector.h"
#include "platform/ui/aspect_ratio_fitter.h"

namespace platform {
class Button;
class GameObject;
class Image;
class RectTransform;
class Text;
}  // namespace platform

namespace trio {

class Form;

// Where the next element of a parent goes when its kind does not place it: its top-left corner,
// in reference units from the parent's top-left corner, y up. Columns move it right, rows down.
struct FlowCursor {
    float x = 0;
    float y = 0;
};

// The screen being generated, as the builders of its elements see it.
struct ScreenDraft {
    Form& form;
    // "Forms.Lobby": the screen's class, whose click handlers buttons call.
    const std::string& className;
    // The description's resource, which log lines name.
    const std::string& resource;
    // The screen's objects so far, in description order.
    std::vector<platform::GameObject*>& objects;
    FormBuild& build;
    // Every fitter generated so far, of this screen and the earlier ones, with its mode.
    std::vector<std::pair<platform::AspectRatioFitter*, platform::AspectMode>>& fitters;
};

// One element on its way to a scene object, with what its kind has given it so far.
struct ElementDraft {
    const InterfaceElement& element;
    platform::GameObject& parent;
    platform::GameObject& object;
    platform::RectTransform& rect;
    // The element's computed size in reference units.
    platform::Vec2 size;
    platform::Image* image = nullptr;
    platform::Text* text = nullptr;
    platform::Button* button = nullptr;
    // Placed by its kind, so the flow leaves it where it is.
    bool positioned = false;

    bool Has(const char* key) const { return element.ContainsAttribute(key); }
};

// Builds the object of one element of a description. Build runs the steps every element shares,
// in a fixed order in which a later step overrides an earlier one; each kind of element (a
// subclass per tag) adds its own at the points below. The defaults build a plain rectangle,
// which draws nothing and sits at the flow position.
// A value that is not valid throws std::invalid_argument naming the attribute; the generation
// names the element and the description.
class ElementBuilder {
  public:
    // What Build leaves: the object, its size, and where the next sibling flows to.
    struct Built {
        platform::GameObject& object;
        platform::Vec2 size;
        FlowCursor next;
    };

    virtual ~ElementBuilder() = default;

    // The element's object under `parent`, which is `parentSize` large in reference units.
    Built Build(ScreenDraft& screen, const InterfaceElement& element, platform::GameObject& parent,
                platform::Vec2 parentSize, FlowCursor cursor) const;

  protected:
    // Its drawing components, the first behaviours it gets.
    virtual void AddDrawing(ElementDraft&) const {}
    // Its shape and wiring, which the behaviours the description names see as they wake.
    virtual void Shape(ScreenDraft&, ElementDraft&) const {}
    // Its looks (background, text, colour, material), once those behaviours are attached.
    virtual void Dress(ElementDraft& draft) const;
    // By default its pivot goes on the flow position, unless its kind has positioned it.
    virtual void Place(ElementDraft& draft, FlowCursor cursor) const;
    // How it follows its parent when the parent is resized, from where its lower-left corner is.
    virtual void Anchor(ElementDraft& draft, platform::Vec2 parentSize,
                        platform::Vec2 lowerLeft) const;
    // Where its next sibling flows to.
    virtual FlowCursor Advance(FlowCursor cursor, platform::Vec2) const { return cursor; }

    static std::int32_t IntegerOf(const InterfaceElement& element, const std::string& key);
    // The element's "color", if it has one.
    static std::optional<platform::Color> ColorOf(const InterfaceElement& element);
    template <class T>
    static T Required(std::optional<T> value, const InterfaceElement& element,
                      const std::string& key) {
        if (!value) {
            throw std::invalid_argument("the " + key + " " + element.GetText(key) +
                                        " is not valid");
        }
        return *value;
    }
};

}  // namespace trio
