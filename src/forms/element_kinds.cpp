// The kinds of element of a form description, each with what it adds to the shared steps.
#include "forms/element_kinds.h"

#include <algorithm>

#include "forms/element_builder.h"
#include "forms/form_anchors.h"
#include "forms/form_registry.h"
#include "forms/form_values.h"
#include "forms/material_library.h"
#include "forms/ozpng_loader.h"
#include "forms/xml_renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/log.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace trio {
namespace {

// Screen pixels per reference unit, by the side that fits the description on the screen.
float ScreenPerReferenceUnit() {
    const float width = XmlRenderer::RequiredReferenceWidth();
    const float height = XmlRenderer::RequiredReferenceHeight();
    if (width <= 0 || height <= 0) {
        return 1;
    }
    return std::min(static_cast<float>(platform::Screen::width()) / width,
                    static_cast<float>(platform::Screen::height()) / height);
}

// "Image": a picture, centred in its parent when it shows a sprite, else at the flow position.
class PictureBuilder : public ElementBuilder {
  protected:
    // Shape and Dress use this pointer unchecked, so the image has to be added in this first step.
    void AddDrawing(ElementDraft& draft) const override {
        draft.image = &draft.object.AddBehaviour<platform::Image>();
    }

    void Shape(ScreenDraft& screen, ElementDraft& draft) const override {
        draft.rect.SetAnchorMin({0.5f, 0.5f});
        draft.rect.SetAnchorMax({0.5f, 0.5f});
        draft.rect.SetPivot({0, 1});
        if (!draft.Has("sprite")) {
            return;
        }
        const InterfaceElement& element = draft.element;
        const std::vector<std::string> parts = SplitAll(element.GetText("sprite"), '/');
        const auto index = parts.size() > 1 ? ParseFormInteger(parts[1]) : std::nullopt;
        if (!index) {
            throw std::invalid_argument("the sprite " + element.GetText("sprite") +
                                        " has no number");
        }
        draft.image->sprite =
            OZPNGLoader::LoadOZPNG(parts[0], *index, screen.resource + ": " + ElementPath(element));
        // Centred in the parent, whatever the flow position.
        draft.rect.SetAnchoredPosition({-0.5f * draft.size.x, 0.5f * draft.size.y});
        draft.positioned = true;
        if (draft.Has("image-type")) {
            draft.image->type =
                Required(ParseImageType(element.GetText("image-type")), element, "image-type");
        }
        // Rims and tiles are drawn for the reference screen; on any other they keep their share
        // of the rectangles they frame, as everything else does.
        draft.image->pixelsPerUnitMultiplier = 1 / ScreenPerReferenceUnit();
    }

    void Dress(ElementDraft& draft) const override {
        if (const auto color = ColorOf(draft.element)) {
            draft.image->SetColor(*color);
        }
        if (!draft.Has("material")) {
            return;
        }
        if (auto loaded = LoadMaterial(draft.element.GetText("material"))) {
            draft.image->material = std::move(loaded);
        }
        draft.image->SetColor({1, 1, 1, 0});
    }
};

// "Button": a picture that calls the screen's click handlers the description names.
class ButtonBuilder : public PictureBuilder {
  protected:
    void AddDrawing(ElementDraft& draft) const override {
        draft.button = &draft.object.AddBehaviour<platform::Button>();
        // Also fills draft.image, which the button takes as its target graphic in Shape.
        PictureBuilder::AddDrawing(draft);
    }

    void Shape(ScreenDraft& screen, ElementDraft& draft) const override {
        PictureBuilder::Shape(screen, draft);
        if (draft.Has("onClick")) {
            // Several handlers may be named, separated by slashes, and are added as listeners in
            // that order. Each is looked up now, by the screen's class, so an unknown name is
            // logged during the build and not at a click.
            for (const std::string& method : SplitNonEmpty(draft.element.GetText("onClick"), '/')) {
                if (const FormRegistry::ClickHandler* handler =
                        FormRegistry::FindHandler(screen.className, method)) {
                    // The listener keeps a reference to the form and the handler's pointer, not
                    // copies, so both must stay valid for as long as the button can be clicked.
                    Form& form = screen.form;
                    draft.button->AddListener([&form, handler] { (*handler)(form); });
                } else {
                    platform::Log::Info(screen.resource + ": " + ElementPath(draft.element) + ": " +
                                        screen.className + " has no click handler " + method);
                }
            }
        }
        draft.button->targetGraphic = draft.image;
    }
};

// "Text": a label centred in its parent, never at the flow position.
class TextBuilder : public ElementBuilder {
  protected:
    void AddDrawing(ElementDraft& draft) const override {
        draft.text = &draft.object.AddBehaviour<platform::Text>();
    }

    void Dress(ElementDraft& draft) const override {
        draft.rect.SetAnchorMin({0.5f, 0.5f});
        draft.rect.SetAnchorMax({0.5f, 0.5f});
        draft.rect.SetPivot({0.5f, 0.5f});
        // The offset is half the parent's size, right and down: 400 by 300 gives (200, -150). That
        // is the centre when the parent's own pivot is its top-left corner, as containers have it.
        const platform::Vec2 parentSize = draft.parent.MakeRect().size();
        draft.rect.SetLocalPosition({0.5f * parentSize.x, -0.5f * parentSize.y, 0});
        ApplyAttributes(draft.element, *draft.text);
        if (const auto color = ColorOf(draft.element)) {
            draft.text->SetColor(*color);
        }
    }

    // Left empty because Dress has already placed the label; the default would move it to the flow
    // position.
    void Place(ElementDraft&, FlowCursor) const override {}

  private:
    static void ApplyAttributes(const InterfaceElement& element, platform::Text& text) {
        // The default, which a "text-aligment" attribute overrides below.
        text.alignment = platform::TextAnchor::MiddleCenter;
        if (element.ContainsAttribute("text")) {
            std::string value = element.GetText("text");
            // Descriptions write a line break as a backslash and an n. Each such pair shrinks to
            // one character, so searching on from at + 1 starts right after the new line break.
            for (auto at = value.find("\\n"); at != std::string::npos;
                 at = value.find("\\n", at + 1)) {
                value.replace(at, 2, "\n");
            }
            text.SetText(std::move(value));
        }
        if (element.ContainsAttribute("font")) {
            text.font = "Fonts/" + element.GetText("font");
        }
        if (element.ContainsAttribute("font-size")) {
            // The size attributes must be integers; IntegerOf throws on anything else.
            text.fontSize = IntegerOf(element, "font-size");
        }
        if (element.ContainsAttribute("text-aligment")) {
            text.alignment = Required(ParseTextAlignment(element.GetText("text-aligment")), element,
                                      "text-aligment");
        }
        if (element.ContainsAttribute("font-min")) {
            text.minSize = IntegerOf(element, "font-min");
        }
        if (element.ContainsAttribute("font-max")) {
            text.maxSize = IntegerOf(element, "font-max");
        }
        if (element.ContainsAttribute("best-fit")) {
            text.bestFit =
                Required(ParseFormBool(element.GetText("best-fit")), element, "best-fit");
        }
    }
};

// "Layer", "Row" and "Col": hung from their top-left corner, with a background when coloured.
class ContainerBuilder : public ElementBuilder {
  protected:
    void Dress(ElementDraft& draft) const override {
        // Without a colour no image is added, so the container draws nothing and draft.image stays
        // null.
        if (const auto color = ColorOf(draft.element)) {
            draft.image = &draft.object.AddBehaviour<platform::Image>();
            draft.image->SetColor(*color);
        }
    }

    void Place(ElementDraft& draft, FlowCursor cursor) const override {
        // The pivot is set before the shared step, so that it is the top-left corner that lands on
        // the flow position.
        draft.rect.SetAnchorMin({0, 1});
        draft.rect.SetAnchorMax({0, 1});
        draft.rect.SetPivot({0, 1});
        ElementBuilder::Place(draft, cursor);
    }
};

// "Layer": the whole of its parent, whatever the flow position.
class LayerBuilder : public ContainerBuilder {
  protected:
    void Place(ElementDraft& draft, FlowCursor cursor) const override {
        ContainerBuilder::Place(draft, cursor);
        // Anchor and pivot are both the top-left corner by now, so zero puts the layer in its
        // parent's corner and undoes the flow position.
        draft.rect.SetAnchoredPosition({0, 0});
    }
};

// "Row": the parent's whole width and a share of its height, the next row below it.
class RowBuilder : public ContainerBuilder {
  protected:
    void Anchor(ElementDraft& draft, platform::Vec2 parentSize,
                platform::Vec2 lowerLeft) const override {
        // The vertical edges become shares of the parent's height: a row 150 high with its lower
        // edge at 300 in a parent of 600 passes 300 and 450 out of 600. Rows thus keep their
        // proportions when the parent is resized, where the default would keep fixed margins.
        trio::Anchor(draft.rect, kStretch,
                     Proportional(lowerLeft.y, lowerLeft.y + draft.size.y, parentSize.y));
    }
    FlowCursor Advance(FlowCursor cursor, platform::Vec2 size) const override {
        // y points up, so going down subtracts: after a row 150 high at y -100 the next starts at
        // -250.
        return {cursor.x, cursor.y - size.y};
    }
};

// "Col": the parent's whole height and a share of its width, the next column right of it.
class ColBuilder : public ContainerBuilder {
  protected:
    void Anchor(ElementDraft& draft, platform::Vec2 parentSize,
                platform::Vec2 lowerLeft) const override {
        // The same as for a row with the axes swapped: the width is shared out and the height
        // stretches.
        trio::Anchor(draft.rect,
                     Proportional(lowerLeft.x, lowerLeft.x + draft.size.x, parentSize.x), kStretch);
    }
    FlowCursor Advance(FlowCursor cursor, platform::Vec2 size) const override {
        // A column 200 wide at x 100 sends the next one to x 300, at the same y.
        return {cursor.x + size.x, cursor.y};
    }
};

// The builders hold no data of their own, as what belongs to an element lives in its draft, so one
// constant instance per kind serves all elements.
const PictureBuilder kImage{};
const ButtonBuilder kButton{};
const TextBuilder kText{};
const LayerBuilder kLayer{};
const RowBuilder kRow{};
const ColBuilder kCol{};
const ElementBuilder kPlain{};

}  // namespace

std::map<std::string, const ElementBuilder*, std::less<>> ElementKinds() {
    return {{"Layer", &kLayer},   {"Row", &kRow},   {"Col", &kCol},   {"Image", &kImage},
            {"Button", &kButton}, {"Text", &kText}, {"Cell", &kPlain}};
}

// Not in the map, so a lookup by tag does not find it and the caller has to ask for it here.
const ElementBuilder& PlainRectangle() {
    return kPlain;
}

}  // namespace trio
