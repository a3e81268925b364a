/*
 * Turns one element of a screen description into a scene object under its parent. Build creates
 * the object, sizes it, attaches its behaviours, places it, and only then ties its edges to the
 * parent's, since the margins are computed from the final place. What concerns the screen as a
 * whole, such as canvas layers, fitters and alignments, is recorded in the draft of the screen. A
 * malformed value is refused, while an unknown behaviour is only logged and left out.
 */
#include "forms/element_builder.h"

#include "forms/form.h"
#include "forms/form_anchors.h"
#include "forms/form_registry.h"
#include "forms/form_values.h"
#include "platform/scene/alignment.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"

namespace trio {
namespace {

// How far "margin-top" puts an element's top edge below its parent's.
constexpr float kMarginTop = 30;

// A side of an element: its own size, a share of its parent's, or the parent's whole size.
float SideOf(const InterfaceElement& element, const char* key, const char* relative,
             float parentSide) {
    // A missing side takes the parent's whole one. The relative key counts by being there, its
    // value is not read: a width of 0.5 in a parent 800 wide gives 400 with it and 0.5 without.
    if (!element.ContainsAttribute(key)) {
        return parentSide;
    }
    const float side = element.GetNumber(key);
    return element.ContainsAttribute(relative) ? side * parentSide : side;
}

}  // namespace

ElementBuilder::Built ElementBuilder::Build(ScreenDraft& screen, const InterfaceElement& element,
                                            platform::GameObject& parent, platform::Vec2 parentSize,
                                            FlowCursor cursor) const {
    const bool named = element.ContainsAttribute("name");
    const std::string name = named ? element.GetText("name") : element.Tag;
    // Checked before the object is created, so a duplicate leaves no object behind. Elements
    // without a name share their tag freely, as they are not registered with the form.
    if (named && screen.form.Contains(name)) {
        throw std::invalid_argument("another element of the screen is named " + name);
    }
    platform::GameObject& object = parent.scene().CreateObject(name, &parent);
    screen.objects.push_back(&object);
    ElementDraft draft{element, parent, object, object.MakeRect(), {}};
    AddDrawing(draft);

    draft.size = {SideOf(element, "width", "relativeWidth", parentSize.x),
                  SideOf(element, "height", "relativeHeight", parentSize.y)};
    if (draft.Has("sortingOrder")) {
        const std::int32_t order = IntegerOf(element, "sortingOrder");
        auto& layer = object.AddBehaviour<platform::Canvas>();
        layer.hitTesting = true;
        layer.overrideSorting = true;
        layer.sortingOrder = order;
        screen.build.canvasLayers.emplace_back(&layer, screen.className);
    }
    draft.rect.SetSizeDelta(draft.size);
    Shape(screen, draft);

    if (draft.Has("components")) {
        for (const std::string& behaviour : SplitNonEmpty(element.GetText("components"), '/')) {
            if (!FormRegistry::AttachBehaviour(behaviour, object)) {
                platform::Log::Warning(screen.resource + ": " + ElementPath(element) +
                                       ": no behaviour " + behaviour + "; left out");
            }
        }
    }
    Dress(draft);
    Place(draft, cursor);

    if (draft.Has("margin-top")) {
        // The element keeps its left edge where it is: only the top edge moves.
        const float left = LowerLeftInParent(draft.rect, draft.size).x;
        draft.rect.SetAnchorMin({0, 1});
        draft.rect.SetAnchorMax({0, 1});
        draft.rect.SetPivot({0, 1});
        draft.rect.SetAnchoredPosition({left, -kMarginTop});
    }
    // Comes after Place and the top margin, as it freezes the position they gave into margins.
    Anchor(draft, parent.MakeRect().size(), LowerLeftInParent(draft.rect, draft.size));

    if (draft.Has("aspectRatioFitter")) {
        const platform::AspectMode mode = Required(
            ParseFitterMode(element.GetText("aspectRatioFitter")), element, "aspectRatioFitter");
        auto& fitter = object.AddBehaviour<platform::AspectRatioFitter>();
        const platform::Vec2 size = draft.rect.size();
        // The ratio is that of the described size, so 200 by 100 gives 2. The mode is not set here
        // but kept beside the fitter in the screen's draft.
        fitter.SetAspectRatio(size.x / size.y);
        screen.fitters.emplace_back(&fitter, mode);
    }
    if (draft.Has("aligment")) {
        // The parsed result is dropped: the call is there to refuse a bad value now, while the
        // text itself is what gets recorded.
        Required(platform::ParseAlignment(element.GetText("aligment")), element, "aligment");
        screen.build.aligments.emplace_back(element.GetText("aligment"), &object);
    }
    if (named) {
        screen.form.AddObject(name, object);
    }
    return {object, draft.size, Advance(cursor, draft.size)};
}

void ElementBuilder::Dress(ElementDraft& draft) const {
    // Nothing here shows a colour, but a broken one is refused all the same.
    ColorOf(draft.element);
}

void ElementBuilder::Place(ElementDraft& draft, FlowCursor cursor) const {
    // A draft already marked as positioned keeps its place; any other goes to the cursor.
    if (!draft.positioned) {
        draft.rect.SetLocalPosition({cursor.x, cursor.y, 0});
    }
}

void ElementBuilder::Anchor(ElementDraft& draft, platform::Vec2 parentSize,
                            platform::Vec2 lowerLeft) const {
    // Fixed margins to the parent's edges.
    const platform::Vec2 size = draft.size;
    // An element 200 wide at x 100 in a parent 800 wide gets the margins 100 and -500. Should the
    // parent grow to 1000, the element stretches to 400, as both margins stay fixed.
    trio::Anchor(draft.rect, {0, 1, lowerLeft.x, -(parentSize.x - lowerLeft.x - size.x)},
                 {0, 1, lowerLeft.y, -(parentSize.y - lowerLeft.y - size.y)});
}

std::int32_t ElementBuilder::IntegerOf(const InterfaceElement& element, const std::string& key) {
    const std::string& text = element.GetText(key);
    const auto value = ParseFormInteger(text);
    if (!value) {
        throw std::invalid_argument("the " + key + " " + text + " is no integer");
    }
    return *value;
}

std::optional<platform::Color> ElementBuilder::ColorOf(const InterfaceElement& element) {
    // No colour given is a normal case and returns nothing, unlike a colour that cannot be parsed.
    if (!element.ContainsAttribute("color")) {
        return std::nullopt;
    }
    return Required(ParseFormColor(element.GetText("color")), element, "color");
}

}  // namespace trio
