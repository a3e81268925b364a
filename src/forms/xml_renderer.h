#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "core/reference_size.h"
#include "forms/form_build.h"
#include "forms/form_node.h"
#include "forms/interface_parser.h"
#include "platform/scene/behaviour.h"

namespace platform {
class Canvas;
class GameObject;
}  // namespace platform

namespace trio {

// Builds every screen of the game. When it starts it picks the set of form descriptions that
// suits the screen's aspect ratio and generates each screen in reference units under `canvas`;
// in the first late frame in which every screen has started it lays them out once for the real
// screen, freezes the result into proportional anchors and posts UpdateAnchors, then
// GameLoadingDone. After that it does nothing.
// A description that cannot be built is logged and leaves nothing of its screen behind; the
// others are built all the same. When a required screen is not built, or any screen's start step
// fails, the game cannot be played: the renderer says which and why in the log and on the
// platform's error screen, and never lays out.
class XmlRenderer : public platform::Behaviour {
  public:
    // The description sets by aspect ratio (width / height × 10000), the first being complete.
    static constexpr int kAspects[] = {5625, 4615, 7500};

    XmlRenderer(platform::GameObject& canvas, platform::GameObject& camera)
        : canvas(&canvas), camera(&camera) {}

    // The reference size of the description parsed last; code that scales reference units to
    // pixels divides by it.
    static float RequiredReferenceWidth() { return ReferenceSize::width; }
    static void SetRequiredReferenceWidth(float width) { ReferenceSize::width = width; }
    static float RequiredReferenceHeight() { return ReferenceSize::height; }
    static void SetRequiredReferenceHeight(float height) { ReferenceSize::height = height; }

    // The entry of kAspects nearest to the screen's ratio, the earlier one on a tie.
    static int ChooseAspect(int width, int height);

    // The screen classes ("Forms.Lobby") the game cannot be played without.
    void Require(std::vector<std::string> classNames) { requiredScreens = std::move(classNames); }
    // Whether the error screen has been shown in place of the game.
    bool failed() const { return failedToLoad; }

    // The folder of the set in use, "Forms/5625" until the renderer starts.
    const std::string& formsFolder() const { return dirForms; }
    platform::GameObject& canvasObject() const { return *canvas; }
    platform::GameObject& cameraObject() const { return *camera; }

  protected:
    void Start() override;
    void Frame() override;
    void LateFrame() override;

  private:
    // Builds the screen of one description; one that cannot be built is logged, and why is kept.
    void Build(InterfaceParser& parser, const std::string& path);
    // Each required screen that was not built, with why.
    std::vector<std::string> MissingScreens() const;
    // Each screen whose start step failed, with why.
    std::vector<std::string> ScreensThatFailedToStart() const;
    void ShowFailure(const std::vector<std::string>& problems);
    bool EveryScreenStarted() const;
    // Lays the screens built out for the real screen, in building order, once.
    void LayOut(std::vector<FormBuild> builds);
    void OptimizeForms(platform::GameObject& root);
    void OptimizeElements(FormNode& parent, platform::GameObject& object,
                          std::vector<platform::GameObject*>& forRemove);
    // Moves the node's object under the parent's and anchors it there by proportions.
    void SetFormTree(FormNode& node, FormNode& parent);

    platform::GameObject* canvas;
    platform::GameObject* camera;
    bool cameraSetUpDue = true;
    bool layoutDue = true;
    bool allStarted = false;
    bool failedToLoad = false;
    // The scene's count of starts when the screens were last looked over for one that failed to
    // start: only a start can fail.
    std::uint64_t startsLookedAt = 0;
    std::string dirForms = "Forms/5625";
    std::vector<std::string> requiredScreens;
    // The class names of the screens built, and why each description that was not failed, by
    // its file name ("Lobby").
    std::vector<std::string> builtScreens;
    std::vector<std::pair<std::string, std::string>> buildFailures;
    // The screens built in full, waiting for the layout pass.
    std::vector<FormBuild> builds;
};

}  // namespace trio
