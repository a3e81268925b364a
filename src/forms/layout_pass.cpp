// The one-time layout pass: screens sized to the real screen, fitters frozen, alignments applied,
// containers without further use removed and everything else held by proportional anchors.
#include "core/messanger.h"
#include "forms/form.h"
#include "forms/form_anchors.h"
#include "forms/no_optimization.h"
#include "forms/pictures_ahead.h"
#include "forms/xml_renderer.h"
#include "platform/render/screen.h"
#include "platform/scene/alignment.h"
#include "platform/scene/scene.h"
#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"

namespace trio {
namespace {

// A container the description left unnamed, with no drawing layer and no background of its own:
// once its contents are lifted out it holds nothing that shows.
bool IsBareContainer(const platform::GameObject& object) {
    const std::string& name = object.name();
    if (name != "Layer" && name != "Row" && name != "Col") {
        return false;
    }
    const auto* layer = object.GetBehaviour<platform::Canvas>();
    return !(layer && layer->hitTesting) && !object.GetBehaviour<platform::Image>();
}

bool HoldsOnlyBareContainers(const platform::GameObject& object) {
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        if (!IsBareContainer(object.Child(i))) {
            return false;
        }
    }
    return true;
}

// Pinned at `point` of its parent at the size it has now.
void Align(platform::GameObject& object, platform::Vec2 point) {
    platform::RectTransform& rect = object.MakeRect();
    const platform::Vec2 size = rect.size();
    rect.SetOffsetMax({0, 0});
    rect.SetOffsetMin({0, 0});
    rect.SetSizeDelta(size);
    rect.SetPivot(point);
    rect.SetAnchorMax(point);
    rect.SetAnchorMin(point);
    rect.SetAnchoredPosition({0, 0});
}

// Holds a fitted rectangle where it is by fixed margins, so that it no longer refits.
void FreezeFitter(platform::GameObject& object, platform::AspectRatioFitter& fitter) {
    fitter.SetAspectMode(platform::AspectMode::None);
    platform::RectTransform& rect = object.MakeRect();
    platform::Vec2 parentSize;
    if (platform::Transform* up = rect.parent(); up && up->AsRect()) {
        parentSize = up->AsRect()->size();
    }
    const platform::Vec2 margin = (parentSize - rect.size()) * 0.5f;
    rect.SetOffsetMin(margin);
    rect.SetOffsetMax(-margin);
}

}  // namespace

void XmlRenderer::LayOut(std::vector<FormBuild> builds) {
    layoutDue = false;
    for (const FormBuild& build : builds) {
        for (const auto& [layer, className] : build.canvasLayers) {
            layer->sortingLayerName = className;
        }
    }

    const platform::Vec2 screen{static_cast<float>(platform::Screen::width()),
                                static_cast<float>(platform::Screen::height())};
    for (const FormBuild& build : builds) {
        build.form->MakeRect().SetSizeDelta(screen);
    }
    // Fitters follow their parents now rather than in their own late step, parents first, so
    // that what is frozen below is the fitted rectangle.
    for (const FormBuild& build : builds) {
        for (platform::GameObject* object : build.formTree) {
            if (auto* fitter = object->GetBehaviour<platform::AspectRatioFitter>()) {
                fitter->Apply();
            }
        }
    }

    for (const FormBuild& build : builds) {
        for (platform::GameObject* object : build.formTree) {
            if (object->GetBehaviour<Form>()) {
                if (auto* layer = object->GetBehaviour<platform::Canvas>()) {
                    layer->overrideSorting = true;
                    layer->sortingLayerName = object->name();
                }
            } else if (auto* fitter = object->GetBehaviour<platform::AspectRatioFitter>();
                       fitter && fitter->aspectMode() == platform::AspectMode::FitInParent) {
                FreezeFitter(*object, *fitter);
            }
        }
    }

    for (const FormBuild& build : builds) {
        for (const auto& [name, object] : build.aligments) {
            if (const auto alignment = platform::ParseAlignment(name)) {
                Align(*object, platform::AlignmentPoint(*alignment));
            }
        }
    }

    for (const FormBuild& build : builds) {
        OptimizeForms(*build.form);
        if (auto* ahead = build.form->GetBehaviour<PicturesAhead>()) {
            ahead->Arm();
        }
        if (auto* form = build.form->GetBehaviour<Form>()) {
            form->laidOut = true;
        }
    }

    Messanger::SendMessage(Events::UpdateAnchors);
    Messanger::SendMessage(Events::GameLoadingDone);
}

void XmlRenderer::OptimizeForms(platform::GameObject& root) {
    FormNode rootNode{nullptr, &root, {}};
    std::vector<platform::GameObject*> forRemove;
    for (std::size_t i = 0; i < root.ChildCount(); ++i) {
        OptimizeElements(rootNode, root.Child(i), forRemove);
    }
    for (std::size_t i = 0; i < rootNode.Children.size(); ++i) {
        SetFormTree(*rootNode.Children[i], rootNode);
        // The kept objects stay in their order, which is the order they are drawn in.
        rootNode.Children[i]->Node->SetSiblingIndex(i);
    }
    for (platform::GameObject* removed : forRemove) {
        root.scene().Destroy(*removed);
    }
}

void XmlRenderer::OptimizeElements(FormNode& parent, platform::GameObject& object,
                                   std::vector<platform::GameObject*>& forRemove) {
    FormNode* current = &parent;
    if (IsBareContainer(object) && HoldsOnlyBareContainers(object)) {
        forRemove.push_back(&object);
    } else {
        auto node = std::make_unique<FormNode>(FormNode{&parent, &object, {}});
        current = node.get();
        parent.Children.push_back(std::move(node));
    }
    if (auto* marker = object.GetBehaviour<NoOptimization>()) {
        object.scene().Destroy(*marker);
        return;
    }
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        OptimizeElements(*current, object.Child(i), forRemove);
    }
}

void XmlRenderer::SetFormTree(FormNode& node, FormNode& parent) {
    platform::GameObject& object = *node.Node;
    platform::RectTransform* rect = object.rectTransform();
    // Where the object is on the screen before it moves, and so where it must stay.
    std::array<platform::Vec2, 4> corners{};
    if (rect) {
        corners = rect->WorldCorners();
    }
    if (object.parent() != parent.Node) {
        object.SetParent(parent.Node, true);
    }
    platform::RectTransform* parentRect = parent.Node->rectTransform();
    if (!rect || !parentRect) {
        return;
    }
    const platform::Rect frame = parentRect->rect();
    const platform::Vec2 lowerLeft = parentRect->InverseTransformPoint(corners[0]) - frame.min();
    const platform::Vec2 upperRight = parentRect->InverseTransformPoint(corners[2]) - frame.min();
    Anchor(*rect, Proportional(lowerLeft.x, upperRight.x, frame.width),
           Proportional(lowerLeft.y, upperRight.y, frame.height));
    for (std::size_t i = 0; i < node.Children.size(); ++i) {
        SetFormTree(*node.Children[i], node);
        node.Children[i]->Node->SetSiblingIndex(i);
    }
}

}  // namespace trio
