#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <optional>
#include <ostream>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "forms/ozpng_loader.h"
#include "forms/xml_renderer.h"
#include "games/pairs/spara_card.h"
#include "games/pairs/spara_game.h"
#include "platform/render/font.h"
#include "platform/render/text_layout.h"
#include "platform/resources/resources.h"
#include "platform/scene/game_object.h"
#include "platform/scene/scene.h"
#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/image.h"
#include "platform/ui/text.h"
#include "screens/pause_menu.h"
#include "support/game_scene_test.h"
#include "support/rect_expectations.h"

// Every screen laid out at the sizes players have, from a small phone to a large tablet and two
// odd windows, in both languages: nothing drawn leaves its parent or sits on a panel's rim, no
// text is cut, drawn siblings do not overlap, backdrops leave nothing bare and top bars span the
// screen. The layout knows every rectangle, so the test reads them rather than the pixels.
namespace trio {
namespace {

using platform::GameObject;
using platform::Rect;
using testing_support::WorldRect;

// Screen pixels an edge may stray by rounding alone.
constexpr float kSlack = 1.5f;

struct ScreenSize {
    int width;
    int height;
    const char* language;
};

void PrintTo(const ScreenSize& size, std::ostream* out) {
    *out << size.width << " x " << size.height << " in " << size.language;
}

// The cream panel's face lies this far inside its picture, in the sprite's pixels: the rest is
// its rim and shadow, where nothing of the panel's contents belongs.
constexpr platform::Border kPanelRim{.left = 30, .bottom = 50, .right = 30, .top = 20};

std::string PrintSize(const ::testing::TestParamInfo<ScreenSize>& info) {
    return std::to_string(info.param.width) + "x" + std::to_string(info.param.height) + "_" +
           info.param.language;
}

bool Inside(const Rect& inner, const Rect& outer) {
    return inner.x >= outer.x - kSlack && inner.y >= outer.y - kSlack &&
           inner.x + inner.width <= outer.x + outer.width + kSlack &&
           inner.y + inner.height <= outer.y + outer.height + kSlack;
}

// Inside with room to spare: a child that touches its panel's rim reads as sitting on it. The
// room grows with the panel, as its rim does.
bool Clear(const Rect& inner, const Rect& outer) {
    const float room = std::max(2.0f, 0.015f * std::min(outer.width, outer.height)) + kSlack;
    return Inside(
        inner, {outer.x + room, outer.y + room, outer.width - 2 * room, outer.height - 2 * room});
}

std::string Describe(const Rect& rect) {
    return "(" + std::to_string(std::lround(rect.x)) + ", " + std::to_string(std::lround(rect.y)) +
           ") " + std::to_string(std::lround(rect.width)) + " x " +
           std::to_string(std::lround(rect.height));
}

// The largest size, in screen pixels, that each named text of a screen may take: the ceiling its
// description writes, grown with the screen's lesser stretch against the description's shape.
// A text grown with the width alone comes out too large for its box's neighbours on a screen
// wider than that shape, whose boxes grow with the height.
std::map<std::string, float> TextCeilings(const std::string& screen, int width, int height) {
    const std::string name = screen.substr(screen.find('.') + 1);
    std::string path =
        "Forms/" + std::to_string(XmlRenderer::ChooseAspect(width, height)) + "/" + name;
    if (!platform::Resources::Exists(path, {".xml"})) {
        path = "Forms/5625/" + name;
    }
    pugi::xml_document doc;
    doc.load_string(platform::Resources::LoadText(path, {".xml"}).c_str());
    const pugi::xml_node form = doc.child("Form");
    const float stretch =
        std::min(static_cast<float>(width) / form.attribute("width").as_float(),
                 static_cast<float>(height) / form.attribute("height").as_float());
    std::map<std::string, float> ceilings;
    for (const pugi::xpath_node& node : form.select_nodes("//*[@name and @font-max]")) {
        float& ceiling = ceilings[node.node().attribute("name").value()];
        ceiling = std::max(ceiling, node.node().attribute("font-max").as_float() * stretch);
    }
    return ceilings;
}

class ScreenLayout : public testing_support::ScreenScene,
                     public ::testing::WithParamInterface<ScreenSize> {
  protected:
    ScreenLayout() : ScreenScene(GetParam().language, GetParam().width, GetParam().height) {}

    // Every fault of one object and those below it.
    void Look(const GameObject& object, std::vector<std::string>& faults) {
        const platform::RectTransform* rect = object.rectTransform();
        if (!rect || !object.activeSelf()) {
            return;
        }
        const Rect here = WorldRect(*rect);
        const auto* fitter = object.GetBehaviour<platform::AspectRatioFitter>();
        const bool envelops =
            fitter && fitter->aspectMode() == platform::AspectMode::EnvelopeParent;
        if (const GameObject* up = object.parent();
            Drawn(object) && !envelops && up && up->rectTransform()) {
            const Rect parent = WorldRect(*up->rectTransform());
            if (!Inside(here, parent)) {
                faults.push_back(object.Path() + " " + Describe(here) + " leaves its parent " +
                                 Describe(parent));
            } else if (const auto face = PanelFaceAbove(object); face && !Clear(here, *face)) {
                faults.push_back(object.Path() + " " + Describe(here) +
                                 " lies on the rim of its panel, whose face is " + Describe(*face));
            }
        }
        if (const GameObject* up = object.parent(); envelops && up && up->rectTransform()) {
            if (const Rect parent = WorldRect(*up->rectTransform()); !Inside(parent, here)) {
                faults.push_back(object.Path() + " " + Describe(here) + " leaves part of " +
                                 Describe(parent) + " bare");
            }
        }
        if (IsTopBar(object)) {
            const Rect screen = WorldRect(*object.scene().Find("/Canvas")->rectTransform());
            if (here.x > screen.x + kSlack ||
                here.x + here.width < screen.x + screen.width - kSlack) {
                faults.push_back(object.Path() + " " + Describe(here) +
                                 " does not span the screen " + Describe(screen));
            }
        }
        if (const auto* text = object.GetBehaviour<platform::Text>();
            text && !text->text().empty()) {
            LookAtText(object, *text, faults);
            LookAtTextSize(object, *text, faults);
        }
        LookAtSiblings(object, faults);
        for (std::size_t i = 0; i < object.ChildCount(); ++i) {
            Look(object.Child(i), faults);
        }
    }

    // The face of a cream panel as it is drawn, when the object is one.
    static std::optional<Rect> PanelFace(const GameObject& object) {
        const auto* image = object.GetBehaviour<platform::Image>();
        if (!image || image->type != platform::ImageType::Sliced ||
            image->sprite != OZPNGLoader::LoadOZPNG("ui", 0)) {
            return std::nullopt;
        }
        const float scale = object.rectTransform()->lossyScale().x / image->pixelsPerUnitMultiplier;
        const Rect whole = WorldRect(*object.rectTransform());
        return Rect{whole.x + kPanelRim.left * scale, whole.y + kPanelRim.bottom * scale,
                    whole.width - (kPanelRim.left + kPanelRim.right) * scale,
                    whole.height - (kPanelRim.bottom + kPanelRim.top) * scale};
    }

    // The face of the nearest cream panel that holds the object.
    static std::optional<Rect> PanelFaceAbove(const GameObject& object) {
        for (const GameObject* up = object.parent(); up && up->rectTransform(); up = up->parent()) {
            if (const auto face = PanelFace(*up)) {
                return face;
            }
        }
        return std::nullopt;
    }

    static bool IsTopBar(const GameObject& object) {
        const auto* image = object.GetBehaviour<platform::Image>();
        return image && image->sprite && image->sprite == OZPNGLoader::LoadOZPNG("ui", 3);
    }

    static bool Drawn(const GameObject& object) {
        if (!object.activeSelf() || !object.rectTransform()) {
            return false;
        }
        if (const auto* image = object.GetBehaviour<platform::Image>()) {
            return image->sprite != nullptr;
        }
        const auto* text = object.GetBehaviour<platform::Text>();
        return text && !text->text().empty();
    }

    static void LookAtSiblings(const GameObject& parent, std::vector<std::string>& faults) {
        const Rect whole = WorldRect(*parent.rectTransform());
        std::vector<const GameObject*> drawn;
        for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
            const GameObject& child = parent.Child(i);
            if (Drawn(child) && !Inside(whole, WorldRect(*child.rectTransform()))) {
                drawn.push_back(&child);
            }
        }
        for (std::size_t a = 0; a < drawn.size(); ++a) {
            for (std::size_t b = a + 1; b < drawn.size(); ++b) {
                const Rect ra = WorldRect(*drawn[a]->rectTransform());
                const Rect rb = WorldRect(*drawn[b]->rectTransform());
                const float w = std::min(ra.x + ra.width, rb.x + rb.width) - std::max(ra.x, rb.x);
                const float h = std::min(ra.y + ra.height, rb.y + rb.height) - std::max(ra.y, rb.y);
                if (w > kSlack && h > kSlack) {
                    faults.push_back(drawn[a]->Path() + " " + Describe(ra) + " overlaps " +
                                     drawn[b]->name() + " " + Describe(rb));
                }
            }
        }
    }

    // Each screen's text ceilings, read once.
    std::map<std::string, std::map<std::string, float>> ceilings;

    // A text laid out as it is drawn keeps to its screen's ceiling for it.
    void LookAtTextSize(const GameObject& object, const platform::Text& text,
                        std::vector<std::string>& faults) {
        const GameObject* screen = &object;
        while (screen->parent() && screen->parent()->name() != "Canvas") {
            screen = screen->parent();
        }
        auto [at, added] = ceilings.try_emplace(screen->name());
        if (added) {
            at->second = TextCeilings(screen->name(), GetParam().width, GetParam().height);
        }
        const auto ceiling = at->second.find(object.name());
        if (ceiling == at->second.end()) {
            return;
        }
        const int size = LaidOut(object, text).pixelSize;
        if (static_cast<float>(size) > ceiling->second + 1) {
            faults.push_back(object.Path() + " \"" + text.text() + "\" is drawn at " +
                             std::to_string(size) + " px, over its ceiling of " +
                             std::to_string(std::lround(ceiling->second)) + " px here");
        }
    }

    // A text laid out as it is drawn.
    static platform::TextLayout LaidOut(const GameObject& object, const platform::Text& text) {
        const Rect box = WorldRect(*object.rectTransform());
        const platform::Vec2 scale = object.rectTransform()->lossyScale();
        const float pixels = std::max(std::abs(scale.x), std::abs(scale.y));
        const auto inPixels = [pixels](int size) {
            return std::max(1, static_cast<int>(std::lround(size * pixels)));
        };
        platform::TextStyle style;
        style.fontSize = inPixels(text.fontSize);
        style.alignment = text.alignment;
        style.lineSpacing = text.lineSpacing;
        if (text.bestFit) {
            style.bestFit = platform::BestFit{inPixels(text.minSize), inPixels(text.maxSize)};
        }
        const platform::Vec2 size{std::round(box.width), std::round(box.height)};
        return platform::LayoutText(platform::Fonts::Get(text.font), text.text(), size, style);
    }

    // A text laid out as it is drawn must fit its box.
    static void LookAtText(const GameObject& object, const platform::Text& text,
                           std::vector<std::string>& faults) {
        const Rect box = WorldRect(*object.rectTransform());
        const platform::Vec2 size{std::round(box.width), std::round(box.height)};
        const platform::TextLayout layout = LaidOut(object, text);
        if (!platform::Fits(layout, size)) {
            faults.push_back(object.Path() + " \"" + text.text() + "\" does not fit " +
                             Describe(box) + " at " + std::to_string(layout.pixelSize) + " px");
        }
    }
};

// Every screen as it is built, shown on its own.
TEST_P(ScreenLayout, EveryElementStaysInsideItsParent) {
    GameObject* canvas = scene->Find("/Canvas");
    ASSERT_NE(canvas, nullptr);
    std::vector<std::string> faults;
    for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
        GameObject& screen = canvas->Child(i);
        const bool shown = screen.activeSelf();
        screen.SetActive(true);
        Look(screen, faults);
        screen.SetActive(shown);
    }
    for (const std::string& fault : faults) {
        ADD_FAILURE() << fault;
    }
}

// Each game a second into its first level, its board dealt and its counters filled.
TEST_P(ScreenLayout, EveryGameAtItsStartStaysInsideItsParents) {
    for (const char* game : {"sudoku", "spara", "surviv"}) {
        SCOPED_TRACE(game);
        testing_support::OpenGame(game);
        RunFor(1);
        std::vector<std::string> faults;
        const GameObject* canvas = scene->Find("/Canvas");
        for (std::size_t i = 0; i < canvas->ChildCount(); ++i) {
            if (canvas->Child(i).activeSelf()) {
                Look(canvas->Child(i), faults);
            }
        }
        for (const std::string& fault : faults) {
            ADD_FAILURE() << fault;
        }
        PauseMenu::I->OnClickToHome();
        RunFor(0.5);
    }
    // The pairs board lies in its playing area.
    testing_support::OpenGame("spara");
    RunFor(0.1);
    const Rect area = WorldRect(*SparaGame::I->GetObject("gameContainer").rectTransform());
    for (const SparaCard* card : SparaGame::I->cards()) {
        EXPECT_TRUE(Inside(WorldRect(*card->gameObject().rectTransform()), area))
            << card->gameObject().Path() << " " << Describe(area);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ScreenLayout,
    ::testing::Values(
        ScreenSize{540, 960, "en"}, ScreenSize{540, 960, "ru"}, ScreenSize{720, 1280, "en"},
        ScreenSize{720, 1280, "ru"}, ScreenSize{1080, 1920, "en"}, ScreenSize{1080, 1920, "ru"},
        ScreenSize{1080, 2340, "en"}, ScreenSize{1080, 2340, "ru"}, ScreenSize{1440, 3200, "en"},
        ScreenSize{1440, 3200, "ru"}, ScreenSize{1536, 2048, "en"}, ScreenSize{1536, 2048, "ru"},
        ScreenSize{2048, 2732, "en"}, ScreenSize{2048, 2732, "ru"}, ScreenSize{900, 1000, "en"},
        ScreenSize{900, 1000, "ru"}, ScreenSize{1200, 700, "en"}, ScreenSize{1200, 700, "ru"}),
    PrintSize);

}  // namespace
}  // namespace trio
