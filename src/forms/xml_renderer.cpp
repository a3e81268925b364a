#include "forms/xml_renderer.h"

#include <cmath>
#include <cstdlib>
#include <exception>

#include "forms/form.h"
#include "forms/interface_parser.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"

namespace trio {
int XmlRenderer::ChooseAspect(int width, int height) {
    if (height <= 0) {
        return kAspects[0];
    }
    const auto v =
        static_cast<long long>(static_cast<float>(width) / static_cast<float>(height) * 10000);
    int chosen = kAspects[0];
    for (int aspect : kAspects) {
        if (std::llabs(aspect - v) < std::llabs(chosen - v)) {
            chosen = aspect;
        }
    }
    return chosen;
}

void XmlRenderer::Start() {
    // A renderer builds from scratch: nothing of an earlier scene may reach its layout pass.
    forms.clear();
    formTrees.clear();
    canvasLayers.clear();
    aligments.clear();

    InterfaceParser parser;
    const std::vector<std::string> listed = platform::Resources::ListText(dirForms, {".xml"});
    dirForms = "Forms/" +
               std::to_string(ChooseAspect(platform::Screen::width(), platform::Screen::height()));
    try {
        for (const std::string& resource : listed) {
            formName = resource.substr(resource.rfind('/') + 1);
            const std::string replacement = dirForms + "/" + formName;
            const std::string path =
                platform::Resources::Exists(replacement, {".xml"}) ? replacement : resource;
            parser.Load(platform::Resources::LoadText(path, {".xml"}), path);
            parser.Parse(*canvas);
        }
    } catch (const std::exception& error) {
        // The screens built so far stay; the later descriptions are not built.
        platform::Log::Error("Screens not built from " + formName + " on: " + error.what());
    }
}

void XmlRenderer::Frame() {
    // The canvas already measures in screen pixels under the one camera and the platform follows
    // one pointer only, so the camera needs no more than being noted as set up.
    if (cameraSetUpDue) {
        cameraSetUpDue = false;
    }
}

void XmlRenderer::LateFrame() {
    if (!allStarted) {
        allStarted = EveryScreenStarted();
        if (!allStarted) {
            return;
        }
    }
    if (!layoutDue) {
        return;
    }
    LayOut();
}

bool XmlRenderer::EveryScreenStarted() const {
    for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
        const Form* form = canvas->Child(i).GetBehaviour<Form>();
        if (form && !form->Started) {
            return false;
        }
    }
    return true;
}

}  // namespace trio
