// Generation: the scene objects of one screen from its element tree, in reference units.
#include <algorithm>
#include <stdexcept>

#include "forms/form.h"
#include "forms/form_anchors.h"
#include "forms/form_error.h"
#include "forms/form_registry.h"
#include "forms/form_values.h"
#include "forms/interface_parser.h"
#include "forms/material_library.h"
#include "forms/ozpng_loader.h"
#include "forms/xml_renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/alignment.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"

namespace trio {
namespace {

// Blurring what lies behind a panel only pays on screens large enough to show it.
constexpr int kMinBlurScreenWidth = 1000;
// How far "margin-top" puts an element's top edge below its parent's.
constexpr float kMarginTop = 30;

// "Form/Layer/Row[2]/btnPlay": each element by its name, or by its tag and place.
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
        segment = element.Tag + "[" + std::to_string(at - siblings.begin() + 1) + "]";
    }
    return ElementPath(*element.Parent) + "/" + segment;
}

std::int32_t IntegerOf(const InterfaceElement& element, const std::string& key) {
    const std::string& text = element.GetText(key);
    const auto value = ParseFormInteger(text);
    if (!value) {
        throw std::invalid_argument("the " + key + " " + text + " is no integer");
    }
    return *value;
}

template <class T>
T Required(std::optional<T> value, const InterfaceElement& element, const std::string& key) {
    if (!value) {
        throw std::invalid_argument("the " + key + " " + element.GetText(key) + " is not valid");
    }
    return *value;
}

// A side of an element: its own size, a share of its parent's, or the parent's whole size.
float SideOf(const InterfaceElement& element, const char* key, const char* relative,
             float parentSide) {
    if (!element.ContainsAttribute(key)) {
        return parentSide;
    }
    const float side = element.GetNumber(key);
    return element.ContainsAttribute(relative) ? side * parentSide : side;
}

void ApplyTextAttributes(const InterfaceElement& element, platform::Text& text) {
    text.alignment = platform::TextAnchor::MiddleCenter;
    if (element.ContainsAttribute("text")) {
        std::string value = element.GetText("text");
        for (auto at = value.find("\\n"); at != std::string::npos; at = value.find("\\n", at + 1)) {
            value.replace(at, 2, "\n");
        }
        text.SetText(std::move(value));
    }
    if (element.ContainsAttribute("font")) {
        text.font = "Fonts/" + element.GetText("font");
    }
    if (element.ContainsAttribute("font-size")) {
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
        text.bestFit = Required(ParseFormBool(element.GetText("best-fit")), element, "best-fit");
    }
}

}  // namespace

void InterfaceParser::GenerateForms(const std::string& className, const InterfaceElement& root,
                                    float width, float height, platform::GameObject& canvas) {
    treeInArr.assign(treeInList.size(), nullptr);
    platform::GameObject& screen = canvas.scene().CreateObject(className, &canvas);
    screen.SetSiblingIndex(0);
    treeInArr[0] = &screen;
    platform::RectTransform& rect = screen.MakeRect();
    screen.AddBehaviour<platform::Canvas>().hitTesting = true;
    rect.SetSizeDelta({width, height});
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({0, 0});

    Form* form = FormRegistry::AttachForm(className, screen);
    if (!form) {
        throw FormError(resource, "Form", "no screen class is registered as " + className);
    }
    std::size_t count = 1;
    GenerateElements(*form, root, count, width, height, canvas, className);
    XmlRenderer::formTrees.push_back(treeInArr);
    XmlRenderer::forms.push_back(&screen);
    for (const auto& [fitter, mode] : arfs) {
        fitter->SetAspectMode(mode);
    }
}

void InterfaceParser::GenerateElements(Form& form, const InterfaceElement& element,
                                       std::size_t& count, float width, float height,
                                       platform::GameObject& canvas, const std::string& className) {
    platform::GameObject& parent = *treeInArr.at(count - 1);
    float d = 0;  // the flow position: columns advance it to the right,
    float b = 0;  // rows lower it
    for (const auto& child : element.Children) {
        try {
            GenerateElement(form, *child, count, parent, width, height, canvas, className, d, b);
        } catch (const FormError&) {
            throw;
        } catch (const std::exception& error) {
            throw FormError(resource, ElementPath(*child), error.what());
        }
    }
}

void InterfaceParser::GenerateElement(Form& form, const InterfaceElement& child, std::size_t& count,
                                      platform::GameObject& parent, float width, float height,
                                      platform::GameObject& canvas, const std::string& className,
                                      float& d, float& b) {
    const std::string& tag = child.Tag;
    const bool isContainer = tag == "Layer" || tag == "Row" || tag == "Col";
    const bool isPicture = tag == "Image" || tag == "Button";
    auto has = [&](const char* key) { return child.ContainsAttribute(key); };

    const std::string name = has("name") ? child.GetText("name") : tag;
    if (has("name") && form.Contains(name)) {
        throw std::invalid_argument("another element of the screen is named " + name);
    }
    platform::GameObject& object = canvas.scene().CreateObject(name, &parent);
    treeInArr.at(count) = &object;
    platform::RectTransform& rect = object.MakeRect();

    platform::Button* button = nullptr;
    platform::Image* image = nullptr;
    platform::Text* text = nullptr;
    if (tagToType.contains(tag)) {
        if (tag == "Button") {
            button = &object.AddBehaviour<platform::Button>();
        }
        if (isPicture) {
            image = &object.AddBehaviour<platform::Image>();
        } else {
            text = &object.AddBehaviour<platform::Text>();
        }
    }

    const float w = SideOf(child, "width", "relativeWidth", width);
    const float h = SideOf(child, "height", "relativeHeight", height);

    if (has("sortingOrder")) {
        const std::int32_t order = IntegerOf(child, "sortingOrder");
        auto& layer = object.AddBehaviour<platform::Canvas>();
        layer.hitTesting = true;
        layer.overrideSorting = true;
        layer.sortingOrder = order;
        XmlRenderer::canvasLayers.emplace_back(&layer, className);
    }
    rect.SetSizeDelta({w, h});

    bool positioned = false;
    if (image) {
        rect.SetAnchorMin({0.5f, 0.5f});
        rect.SetAnchorMax({0.5f, 0.5f});
        rect.SetPivot({0, 1});
        if (has("sprite")) {
            const std::vector<std::string> parts = SplitAll(child.GetText("sprite"), '/');
            const auto index = parts.size() > 1 ? ParseFormInteger(parts[1]) : std::nullopt;
            if (!index) {
                throw std::invalid_argument("the sprite " + child.GetText("sprite") +
                                            " has no number");
            }
            image->sprite = OZPNGLoader::LoadOZPNG(parts[0], *index);
            rect.SetSizeDelta({w, h});
            // Centred in the parent, whatever the flow position.
            rect.SetAnchoredPosition({-0.5f * w, 0.5f * h});
            positioned = true;
            if (has("image-type")) {
                image->type =
                    Required(ParseImageType(child.GetText("image-type")), child, "image-type");
            }
        }
    }

    if (button) {
        if (has("onClick")) {
            for (const std::string& method : SplitNonEmpty(child.GetText("onClick"), '/')) {
                if (const FormRegistry::ClickHandler* handler =
                        FormRegistry::FindHandler(className, method)) {
                    button->AddListener([&form, handler] { (*handler)(form); });
                } else {
                    platform::Log::Info(resource + ": " + ElementPath(child) + ": " + className +
                                        " has no click handler " + method);
                }
            }
        }
        button->targetGraphic = image;
    }

    if (has("components")) {
        for (const std::string& behaviour : SplitNonEmpty(child.GetText("components"), '/')) {
            if (!FormRegistry::AttachBehaviour(behaviour, object)) {
                platform::Log::Info(resource + ": " + ElementPath(child) + ": no behaviour " +
                                    behaviour);
            }
        }
    }

    if (isContainer && has("color")) {
        image = &object.AddBehaviour<platform::Image>();
    }

    if (text) {
        rect.SetAnchorMin({0.5f, 0.5f});
        rect.SetAnchorMax({0.5f, 0.5f});
        rect.SetPivot({0.5f, 0.5f});
        const platform::Vec2 parentSize = parent.MakeRect().size();
        rect.SetLocalPosition({0.5f * parentSize.x, -0.5f * parentSize.y, 0});
        ApplyTextAttributes(child, *text);
    }

    if (has("color")) {
        const platform::Color color =
            Required(ParseFormColor(child.GetText("color")), child, "color");
        if (text) {
            text->SetColor(color);
        } else if (image) {
            image->SetColor(color);
        }
    }

    if (isPicture && has("material")) {
        const std::string& material = child.GetText("material");
        if (platform::Screen::width() > kMinBlurScreenWidth || material != "Blur") {
            if (auto loaded = LoadMaterial(material)) {
                image->material = std::move(loaded);
            }
        }
        image->SetColor({1, 1, 1, 0});
    }

    if (isContainer) {
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({0, 1});
        rect.SetPivot({0, 1});
    }

    if (tag == "Layer") {
        rect.SetAnchoredPosition({0, 0});
    } else if (!text && !positioned) {
        rect.SetLocalPosition({d, b, 0});
    }

    if (has("margin-top")) {
        // The element keeps its left edge where it is: only the top edge moves.
        const float left = LowerLeftInParent(rect, {w, h}).x;
        rect.SetAnchorMin({0, 1});
        rect.SetAnchorMax({0, 1});
        rect.SetPivot({0, 1});
        rect.SetAnchoredPosition({left, -kMarginTop});
    }

    if (tag == "Row") {
        b -= h;
    } else if (tag == "Col") {
        d += w;
    }

    const platform::Vec2 parentSize = parent.MakeRect().size();
    const platform::Vec2 lowerLeft = LowerLeftInParent(rect, {w, h});
    if (tag == "Row") {
        Anchor(rect, kStretch, Proportional(lowerLeft.y, lowerLeft.y + h, parentSize.y));
    } else if (tag == "Col") {
        Anchor(rect, Proportional(lowerLeft.x, lowerLeft.x + w, parentSize.x), kStretch);
    } else {
        // Fixed margins to the parent's edges.
        Anchor(rect, {0, 1, lowerLeft.x, -(parentSize.x - lowerLeft.x - w)},
               {0, 1, lowerLeft.y, -(parentSize.y - lowerLeft.y - h)});
    }

    if (has("aspectRatioFitter")) {
        const platform::AspectMode mode = Required(
            ParseFitterMode(child.GetText("aspectRatioFitter")), child, "aspectRatioFitter");
        auto& fitter = object.AddBehaviour<platform::AspectRatioFitter>();
        const platform::Vec2 size = rect.size();
        fitter.SetAspectRatio(size.x / size.y);
        arfs.emplace_back(&fitter, mode);
    }

    if (has("aligment")) {
        Required(platform::ParseAlignment(child.GetText("aligment")), child, "aligment");
        XmlRenderer::aligments.emplace_back(child.GetText("aligment"), &object);
    }

    if (has("name")) {
        form.AddObject(name, object);
    }

    ++count;
    GenerateElements(form, child, count, w, h, canvas, className);
}

}  // namespace trio
