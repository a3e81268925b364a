#pragma once

#include <fstream>
#include <string>
#include <vector>

#include "core/messanger.h"
#include "forms/form.h"
#include "forms/form_registry.h"
#include "forms/interface_parser.h"
#include "forms/ozpng_fixtures.h"
#include "platform/render/screen.h"
#include "platform/resources/resources.h"
#include "platform/scene/scene.h"
#include "support/temp_dir.h"
#include "support/ui_builders.h"

namespace testing_support {

// A screen for the form tests: it records its clicks and starts when told to.
class TestScreen : public trio::Form {
  public:
    static inline std::vector<std::string> clicks;
    static inline bool startAtOnce = true;

    static void Register() {
        trio::FormRegistry::RegisterForm<TestScreen>(
            "Test", {{"OnClickFirst", &TestScreen::OnClickFirst},
                     {"OnClickSecond", &TestScreen::OnClickSecond}});
        trio::FormRegistry::RegisterForm<TestScreen>("Other");
    }

    bool wokeWithoutElements = false;

  protected:
    void Wake() override { wokeWithoutElements = gameObject().ChildCount() == 0; }
    void Start() override { Started = startAtOnce; }

  private:
    void OnClickFirst() { clicks.push_back("first"); }
    void OnClickSecond() { clicks.push_back("second"); }
};

// A behaviour that descriptions may name in "components".
class Marker : public platform::Behaviour {};

// A resource root of its own with one sprite container of a 100 × 50 and a 40 × 40 picture (and
// a third whose record reaches past the container's 100 × 100 image),
// a 1080 × 1920 screen and a scene with a screen-sized canvas.
class FormTest {
  protected:
    FormTest() : previousRoot_(platform::Resources::Root()) {
        platform::Resources::SetRoot(root_.path());
        std::filesystem::create_directories(root_ / "Sprites");
        const trio::ozpng::Selection records[] = {{.num = 0, .x = 0, .y = 0, .w = 100, .h = 50},
                                                  {.num = 1, .x = 0, .y = 50, .w = 40, .h = 40},
                                                  {.num = 2, .x = 80, .y = 80, .w = 40, .h = 40}};
        const auto bytes = Container(records);
        std::ofstream(root_ / ("Sprites/" + sprites + ".bytes"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), std::ssize(bytes));
        SetScreen(1080, 1920);
        trio::Messanger::Clear();
        TestScreen::Register();
        trio::FormRegistry::RegisterBehaviour<Marker>("Marker");
        TestScreen::clicks.clear();
        TestScreen::startAtOnce = true;
    }
    ~FormTest() {
        platform::Screen::Set(previousWidth_, previousHeight_, previousDpi_, previousLanguage_);
        trio::Messanger::Clear();
        platform::Resources::SetRoot(previousRoot_);
    }

    void SetScreen(int width, int height) {
        platform::Screen::Set(width, height, 441, "en");
        if (!canvas_) {
            canvas_ = &MakeScreenCanvas(scene, "Canvas", 0, static_cast<float>(width),
                                        static_cast<float>(height))
                           .gameObject();
        } else {
            canvas_->MakeRect().SetSizeDelta(
                {static_cast<float>(width), static_cast<float>(height)});
        }
    }

    platform::GameObject& canvas() { return *canvas_; }

    // Builds one description under the canvas and returns its screen; what it leaves for the
    // layout pass is in `built`.
    platform::GameObject& Build(const std::string& xml) {
        trio::InterfaceParser parser;
        parser.Load(xml, "Forms/5625/Test");
        built = parser.Parse(canvas());
        return canvas().Child(0);
    }

    void WriteResource(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((root_ / path).parent_path());
        root_.Write(path, text);
    }

    // The object's rectangle on the screen: left, bottom, width, height.
    static platform::Rect ScreenRect(const platform::GameObject& object) {
        const auto corners = object.rectTransform()->WorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x,
                corners[2].y - corners[0].y};
    }

    // Every container name gets a new one per process, as the loader caches for the run.
    const std::string sprites = [] {
        static int made = 0;
        return "form-test-" + std::to_string(++made);
    }();
    platform::Scene scene;
    trio::FormBuild built;

  private:
    TempDir root_;
    std::filesystem::path previousRoot_;
    // Tests after these ones see the screen they would have seen without them.
    int previousWidth_ = platform::Screen::width();
    int previousHeight_ = platform::Screen::height();
    float previousDpi_ = platform::Screen::dpi();
    std::string previousLanguage_ = platform::Screen::language();
    platform::GameObject* canvas_ = nullptr;
};

}  // namespace testing_support
