// Generation: the scene objects of one screen from its element tree, in reference units.
#include "forms/element_builder.h"
#include "forms/element_kinds.h"
#include "forms/form.h"
#include "forms/form_error.h"
#include "forms/form_registry.h"
#include "forms/interface_parser.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"
#include "platform/ui/canvas.h"

namespace trio {

InterfaceParser::InterfaceParser() : tagToType(ElementKinds()) {}

// Creates the root first, then lets GenerateElements append to treeInArr and fill the build
// through the references in the draft.
FormBuild InterfaceParser::GenerateForms(const std::string& className, const InterfaceElement& root,
                                         float width, float height, platform::GameObject& canvas) {
    // The list was moved from at the end of an earlier call, so clearing puts it back in a known
    // empty state.
    treeInArr.clear();
    treeInArr.reserve(treeInList.size());
    platform::GameObject& screen = canvas.scene().CreateObject(className, &canvas);
    screen.SetSiblingIndex(0);
    treeInArr.push_back(&screen);
    platform::RectTransform& rect = screen.MakeRect();
    screen.AddBehaviour<platform::Canvas>().hitTesting = true;
    rect.SetSizeDelta({width, height});
    rect.SetAnchorMin({0, 1});
    rect.SetAnchorMax({0, 1});
    rect.SetPivot({0, 1});
    rect.SetAnchoredPosition({0, 0});

    // The screen class has to be attached before any element is built, because button listeners
    // capture this Form. An unregistered name ends generation here.
    Form* form = FormRegistry::AttachForm(className, screen);
    if (!form) {
        throw FormError(resource, "Form", "no screen class is registered as " + className);
    }
    FormBuild build;
    build.form = &screen;
    ScreenDraft draft{*form, className, resource, treeInArr, build, arfs};
    GenerateElements(draft, root, screen, {width, height});
    // Moved only now, as the draft refers to treeInArr until the last element is built.
    build.formTree = std::move(treeInArr);
    // The list also holds fitters of earlier screens, so their modes are set again too.
    for (const auto& [fitter, mode] : arfs) {
        fitter->SetAspectMode(mode);
    }
    return build;
}

void InterfaceParser::GenerateElements(ScreenDraft& screen, const InterfaceElement& element,
                                       platform::GameObject& parent, platform::Vec2 size) {
    // Each parent starts its own flow at its top-left corner. Two rows 100 high go to y 0 and y
    // -100, and the cursor ends at -200.
    FlowCursor cursor;
    for (const auto& child : element.Children) {
        try {
            const auto kind = tagToType.find(child->Tag);
            if (kind == tagToType.end()) {
                platform::Log::Warning(resource + ": " + ElementPath(*child) +
                                       ": no element is of the kind " + child->Tag +
                                       "; built as a plain rectangle");
            }
            const ElementBuilder& builder =
                kind != tagToType.end() ? *kind->second : PlainRectangle();
            const ElementBuilder::Built built = builder.Build(screen, *child, parent, size, cursor);
            cursor = built.next;
            // Goes down before the next sibling, with the size just built as the parent size,
            // which keeps the objects in description order.
            GenerateElements(screen, *child, built.object, built.size);
        } catch (const FormError&) {
            // Already names the innermost failing element, so the outer levels pass it on
            // unchanged.
            throw;
        } catch (const std::exception& error) {
            throw FormError(resource, ElementPath(*child), error.what());
        }
    }
}

}  // namespace trio
