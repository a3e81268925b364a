/*
 * Builds the game's screens from text descriptions and holds back the layout until they have all
 * started. Start lists the complete set, picks the set nearest the screen's ratio, and builds each
 * description from there or, where that set lacks it, from the complete one. Build collects
 * finished screens and failures side by side, and MissingScreens compares them with the required
 * names. LateFrame watches for screens that failed to start, then hands the collected builds to
 * the layout. Either kind of failure ends in ShowFailure, which stops all later late-frame work.
 */
#include "forms/xml_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <set>
#include <utility>

#include "core/start_failure.h"
#include "forms/form.h"
#include "forms/interface_parser.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/log.h"
#include "platform/scene/scene.h"

namespace trio {
namespace {

// "Forms/5625/Lobby" -> "Lobby".
std::string FileName(const std::string& resource) {
    // Without a slash, rfind gives npos, and npos + 1 wraps to 0, so the whole string is returned.
    return resource.substr(resource.rfind('/') + 1);
}

std::set<platform::GameObject*> ChildrenOf(const platform::GameObject& object) {
    std::set<platform::GameObject*> children;
    for (std::size_t i = 0; i < object.ChildCount(); ++i) {
        children.insert(&object.Child(i));
    }
    return children;
}

}  // namespace

int XmlRenderer::ChooseAspect(int width, int height) {
    if (height <= 0) {
        return kAspects[0];
    }
    // A 1080 by 2340 screen gives 4615, which is 1010 away from 5625 and 0 from 4615, so 4615 is
    // chosen.
    const auto v =
        static_cast<long long>(static_cast<float>(width) / static_cast<float>(height) * 10000);
    int chosen = kAspects[0];
    for (int aspect : kAspects) {
        // Strictly less keeps the earlier entry on a tie: 5120 lies 505 from both 5625 and 4615
        // and stays with 5625.
        if (std::llabs(aspect - v) < std::llabs(chosen - v)) {
            chosen = aspect;
        }
    }
    return chosen;
}

void XmlRenderer::Start() {
    InterfaceParser parser;
    std::vector<std::string> listed;
    try {
        // Must run before dirForms changes below: the listing comes from the initial folder, the
        // complete set.
        listed = platform::Resources::ListText(dirForms, {".xml"});
    } catch (const platform::ResourceError& error) {
        // Every screen is then missing, and the error screen names them.
        platform::Log::Error(std::string("No screen descriptions: ") + error.what());
    }
    dirForms = "Forms/" +
               std::to_string(ChooseAspect(platform::Screen::width(), platform::Screen::height()));
    for (const std::string& resource : listed) {
        const std::string replacement = dirForms + "/" + FileName(resource);
        // With 4615 chosen, "Forms/5625/Lobby" gives way to "Forms/4615/Lobby" if that exists, and
        // is built as listed otherwise.
        Build(parser, platform::Resources::Exists(replacement, {".xml"}) ? replacement : resource);
    }
    if (const auto missing = MissingScreens(); !missing.empty()) {
        ShowFailure(missing);
    }
}

void XmlRenderer::Build(InterfaceParser& parser, const std::string& path) {
    // The children present before parsing, so that a failure removes only what this description
    // added.
    const std::set<platform::GameObject*> before = ChildrenOf(*canvas);
    FormBuild build;
    try {
        parser.Load(platform::Resources::LoadText(path, {".xml"}), path);
        build = parser.Parse(*canvas);
    } catch (const std::exception& error) {
        // A screen built halfway would start without the elements it relies on.
        for (platform::GameObject* child : ChildrenOf(*canvas)) {
            if (!before.contains(child)) {
                canvas->scene().Destroy(*child);
            }
        }
        platform::Log::Error("Screen not built from " + path + ": " + error.what());
        // Kept under the bare file name, the key by which MissingScreens looks the reason up.
        buildFailures.emplace_back(FileName(path), error.what());
        return;
    }
    builtScreens.push_back(build.form->name());
    builds.push_back(std::move(build));
}

std::vector<std::string> XmlRenderer::MissingScreens() const {
    std::vector<std::string> missing;
    for (const std::string& className : requiredScreens) {
        if (std::find(builtScreens.begin(), builtScreens.end(), className) != builtScreens.end()) {
            continue;
        }
        // Each screen is described in the file of its own name.
        const std::string file = className.substr(className.find('.') + 1);
        const auto failure = std::find_if(buildFailures.begin(), buildFailures.end(),
                                          [&](const auto& entry) { return entry.first == file; });
        missing.push_back(className + ": " +
                          (failure != buildFailures.end()
                               ? failure->second
                               : "no description in the complete set Forms/" +
                                     std::to_string(kAspects[0]) + " builds it"));
    }
    return missing;
}

std::vector<std::string> XmlRenderer::ScreensThatFailedToStart() const {
    std::vector<std::string> failed;
    for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
        const platform::GameObject& screen = canvas->Child(i);
        const Form* form = screen.GetBehaviour<Form>();
        if (form && form->startFailure()) {
            failed.push_back(screen.name() + ": " + *form->startFailure());
        }
    }
    return failed;
}

void XmlRenderer::ShowFailure(const std::vector<std::string>& problems) {
    // Nothing resets this: LateFrame returns at once from now on, so a game that failed is never
    // laid out.
    failedToLoad = true;
    // Nothing of the screens runs on behind the error.
    canvas->SetActive(false);
    std::vector<std::string> screens;
    for (const std::string& problem : problems) {
        screens.push_back("screen " + problem);
    }
    ShowStartFailure(gameObject().scene(), "brokenScreens",
                     "Some of its screens cannot be built; reinstalling the game mends its files.",
                     screens);
}

void XmlRenderer::Frame() {
    // The canvas already measures in screen pixels under the one camera and the platform follows
    // one pointer only, so the camera needs no more than being noted as set up.
    if (cameraSetUpDue) {
        cameraSetUpDue = false;
    }
}

void XmlRenderer::LateFrame() {
    if (failedToLoad) {
        return;
    }
    const std::uint64_t starts = gameObject().scene().startsRun();
    // The screens are searched only when the count has changed since the last look, and ahead of
    // the layout, so that a failed start is reported instead of laid out.
    if (std::exchange(startsLookedAt, starts) != starts) {
        if (const auto failed = ScreensThatFailedToStart(); !failed.empty()) {
            ShowFailure(failed);
            return;
        }
    }
    if (!allStarted) {
        allStarted = EveryScreenStarted();
        if (!allStarted) {
            return;
        }
    }
    if (!layoutDue) {
        return;
    }
    LayOut(std::exchange(builds, {}));
}

bool XmlRenderer::EveryScreenStarted() const {
    for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
        const Form* form = canvas->Child(i).GetBehaviour<Form>();
        // Children without a form and screens due for destruction are passed over, as waiting for
        // them could hold up the layout. An empty canvas counts as started.
        if (form && !form->Started && !form->destroyPending()) {
            return false;
        }
    }
    return true;
}

}  // namespace trio
