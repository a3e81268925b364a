/*
 * Builds small form descriptions into scene objects and checks the result: rectangles, anchors,
 * behaviours, log lines and errors. Each test hands its markup to Build, which parses it under the
 * fixture's canvas, and then looks elements up by path from the new screen root. Rectangles are
 * measured from the bottom left, while rows flow from the top, so the first row has the larger y.
 * What generation leaves for the later layout pass is read from `built`. Files, screen size and
 * log captures must be set up before the build they are meant to affect.
 */
#include <gtest/gtest.h>

#include "forms/blur_material.h"
#include "forms/form_error.h"
#include "forms/form_test_support.h"
#include "forms/no_optimization.h"
#include "platform/scene/log.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/image.h"
#include "platform/ui/outline.h"
#include "platform/ui/text.h"

namespace trio {
namespace {

using platform::Rect;
using platform::Vec2;
using testing_support::TestScreen;

// GoogleTest makes a new fixture for each test, so every test starts with its own scene, resource
// root and sprite container, and with an empty click list.
class FormGenerationTest : public testing::Test, protected testing_support::FormTest {
  protected:
    // A 1080 × 1920 screen of `body`; the screen root hangs from the canvas's top-left corner.
    platform::GameObject& BuildBody(const std::string& body) {
        return Build("<Form name=\"Test\" width=\"1080\" height=\"1920\">" + body + "</Form>");
    }
    // The path starts below the canvas's first child, which is the screen built last. Steps are
    // parted by slashes, and an element without a name goes by its tag, as in "Layer/first".
    platform::GameObject& Element(const std::string& path) {
        platform::GameObject* found = canvas().Child(0).Find(path);
        EXPECT_NE(found, nullptr) << path;
        return *found;
    }
};

TEST_F(FormGenerationTest, TwoRowsOfALayerEachTakeHalfItsHeightFromTheTop) {
    BuildBody("<Layer><Row name=\"first\"/><Row name=\"second\"/></Layer>");
    EXPECT_EQ(ScreenRect(Element("Layer")), (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(ScreenRect(Element("Layer/first")), (Rect{0, 960, 1080, 960}));
    EXPECT_EQ(ScreenRect(Element("Layer/second")), (Rect{0, 0, 1080, 960}));
    const auto& first = *Element("Layer/first").rectTransform();
    const auto& second = *Element("Layer/second").rectTransform();
    // The half share is held by the anchors, 0.5 to 1 of the parent's height, with zero offsets,
    // so the row follows its parent when that is resized.
    EXPECT_EQ(first.anchorMin(), (Vec2{0, 0.5f}));
    EXPECT_EQ(first.anchorMax(), (Vec2{1, 1}));
    EXPECT_EQ(second.anchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(second.anchorMax(), (Vec2{1, 0.5f}));
    EXPECT_EQ(first.offsetMin(), (Vec2{0, 0}));
    EXPECT_EQ(first.offsetMax(), (Vec2{0, 0}));
}

// The second column has no width and gets half of 1080, its share as one of two children, although
// the first takes a fixed 400. It starts where the first ends, at x = 400.
TEST_F(FormGenerationTest, ColumnsFlowRightAndOtherElementsKeepFixedMargins) {
    BuildBody("<Col width=\"400\"/><Col name=\"right\"><Box width=\"100\" height=\"50\"/></Col>");
    EXPECT_EQ(ScreenRect(Element("right")), (Rect{400, 0, 540, 1920})) << "half: one of two";
    const auto& box = *Element("right/Box").rectTransform();
    EXPECT_EQ(box.anchorMin(), (Vec2{0, 0}));
    EXPECT_EQ(box.anchorMax(), (Vec2{1, 1}));
    // A plain rectangle keeps the platform's centred pivot, so its centre is on the flow position.
    EXPECT_EQ(ScreenRect(Element("right/Box")), (Rect{350, 1895, 100, 50}));
}

TEST_F(FormGenerationTest, ASpriteImageIsCentredAndOneWithoutASpriteFollowsTheFlow) {
    BuildBody(
        "<Row height=\"500\"><Col width=\"80\"/><Col name=\"box\" width=\"1000\">"
        "<Image name=\"centred\" sprite=\"" +
        sprites +
        "/0\" image-type=\"Sliced\"/>"
        "<Image name=\"flowing\" width=\"100\" height=\"50\"/></Col></Row>");
    EXPECT_EQ(ScreenRect(Element("Row/box")), (Rect{80, 1420, 1000, 500}));
    // The box's centre is x = 80 + 1000 / 2 = 580 and y = 1420 + 500 / 2 = 1670. The size of 100 ×
    // 50 comes from sprite 0, which leaves the corner at (530, 1645).
    EXPECT_EQ(ScreenRect(Element("Row/box/centred")), (Rect{530, 1645, 100, 50}));
    // This image still starts at the box's left edge, so the centred one before it has taken no
    // room in the flow. Unlike a plain rectangle it has its top-left corner, not its centre, on
    // the flow position.
    EXPECT_EQ(ScreenRect(Element("Row/box/flowing")), (Rect{80, 1870, 100, 50}));
    const auto& image = *Element("Row/box/centred").GetBehaviour<platform::Image>();
    ASSERT_NE(image.sprite, nullptr);
    EXPECT_EQ(image.type, platform::ImageType::Sliced);
}

// The description holds a backslash and an n, which generation turns into a real line break. The
// font name gains its folder, "TRUE" is accepted in capitals, and a text without its own alignment
// is centred in its box.
TEST_F(FormGenerationTest, ATextIsCentredInItsParentWithItsAttributes) {
    BuildBody(
        "<Row height=\"200\"><Text name=\"txtTitle\" width=\"600\" height=\"100\" "
        "text=\"Two\\nlines\" font=\"Nunito\" font-size=\"48\" font-min=\"20\" "
        "font-max=\"60\" best-fit=\"TRUE\" color=\"255/0/0/255\"/>"
        "<Text name=\"txtCorner\" text-aligment=\"LowerRight\"/></Row>");
    // The row covers y from 1720 to 1920, so its centre is (540, 1820) and the text's corner is
    // (540 - 300, 1820 - 50).
    EXPECT_EQ(ScreenRect(Element("Row/txtTitle")), (Rect{240, 1770, 600, 100}));
    const auto& title = *Element("Row/txtTitle").GetBehaviour<platform::Text>();
    EXPECT_EQ(title.text(), "Two\nlines");
    EXPECT_EQ(title.font, "Fonts/Nunito");
    EXPECT_EQ(title.fontSize, 48);
    EXPECT_EQ(title.minSize, 20);
    EXPECT_EQ(title.maxSize, 60);
    EXPECT_TRUE(title.bestFit);
    EXPECT_EQ(title.alignment, platform::TextAnchor::MiddleCenter);
    EXPECT_EQ(title.color(), (platform::Color{1, 0, 0, 1}));
    EXPECT_EQ(Element("Row/txtCorner").GetBehaviour<platform::Text>()->alignment,
              platform::TextAnchor::LowerRight);
}

TEST_F(FormGenerationTest, ButtonsCallTheNamedHandlersInOrderAndSkipUnknownOnes) {
    platform::LogCapture log;
    // Handlers run in the order of the attribute, not of their registration: the fixture registers
    // the first before the second. The empty name between the two slashes is passed over, and the
    // unknown one is logged without stopping those after it.
    BuildBody("<Button name=\"btnBoth\" onClick=\"OnClickSecond//OnClickMissing/OnClickFirst\"/>");
    auto& button = *Element("btnBoth").GetBehaviour<platform::Button>();
    EXPECT_EQ(button.targetGraphic, Element("btnBoth").GetBehaviour<platform::Image>());
    button.Click();
    EXPECT_EQ(TestScreen::clicks, (std::vector<std::string>{"second", "first"}));
    EXPECT_TRUE(log.Contains("OnClickMissing"));
}

TEST_F(FormGenerationTest, ComponentsAttachWhatIsRegisteredAndNothingElse) {
    // The trailing slash leaves an empty last name, which must add nothing. The exact count below
    // would show a behaviour attached twice or one made for the unknown name.
    BuildBody("<Image name=\"img\" components=\"Marker/Unknown/NoOptimization/UI.Outline/\"/>");
    platform::GameObject& image = Element("img");
    EXPECT_NE(image.GetBehaviour<testing_support::Marker>(), nullptr);
    EXPECT_NE(image.GetBehaviour<NoOptimization>(), nullptr);
    EXPECT_NE(image.GetBehaviour<platform::Outline>(), nullptr);
    EXPECT_EQ(image.BehaviourCount(), 4u) << "the image and the three found";
}

// None of these mistakes stops the build. Whole lists are compared, so an extra, repeated or
// reordered line fails the test too. The path at the start of each line is the one Build passes to
// the parser.
TEST_F(FormGenerationTest, WhatTheGameDoesNotKnowIsWarnedOfNamingTheFormAndTheElement) {
    platform::LogCapture log;
    BuildBody(
        "<Row name=\"top\"><Blob name=\"odd\"/>"
        "<Image name=\"img\" components=\"Unknown\"/>"
        "<Image name=\"gone\" sprite=\"" +
        sprites + "/999\"/><Image name=\"off\" sprite=\"" + sprites + "/2\"/></Row>");
    EXPECT_NE(Element("top/odd").rectTransform(), nullptr) << "built as a plain rectangle";
    EXPECT_EQ(log.WarningLines(),
              (std::vector<std::string>{
                  "Forms/5625/Test: Form/top/odd: no element is of the kind Blob; built as a plain "
                  "rectangle",
                  "Forms/5625/Test: Form/top/img: no behaviour Unknown; left out",
                  "Forms/5625/Test: Form/top/off: sprite Sprites/" + sprites +
                      "/2 reaches outside its 100 x 100 picture"}));
    // Once as the description is read for the picture's size, once as the element is built.
    const std::string missing =
        "Forms/5625/Test: Form/top/gone: index 999 is not present at layout " + sprites + ".";
    EXPECT_EQ(log.ErrorLines(), (std::vector<std::string>{missing, missing}));
}

TEST_F(FormGenerationTest, ColoursAndMaterials) {
    // The materials are read by name during the build, so their files have to be in the resource
    // root first.
    WriteResource("Materials/Blur.json", R"({"kind": "blur", "radius": 2, "downscale": 2})");
    WriteResource("Materials/Flat.json", R"({"kind": "plain"})");
    BuildBody(
        "<Row color=\"0/0/0/128\"/>"
        "<Image name=\"blur\" color=\"10/20/30/255\" material=\"Blur\"/>"
        "<Image name=\"flat\" material=\"Flat\"/>"
        "<Image name=\"missing\" material=\"Nothing\"/>");
    const auto* row = Element("Row").GetBehaviour<platform::Image>();
    ASSERT_NE(row, nullptr) << "a coloured container gets a background";
    EXPECT_EQ(row->color(), (platform::Color{0, 0, 0, 128 / 255.0f}));
    // Naming a material sets the colour to white with zero alpha, in place of the written
    // 10/20/30/255, even when the material is not found.
    for (const char* name : {"blur", "flat", "missing"}) {
        EXPECT_EQ(Element(name).GetBehaviour<platform::Image>()->color(),
                  (platform::Color{1, 1, 1, 0}))
            << name;
    }
    EXPECT_NE(dynamic_cast<BlurMaterial*>(
                  Element("blur").GetBehaviour<platform::Image>()->material.get()),
              nullptr);
    EXPECT_NE(Element("flat").GetBehaviour<platform::Image>()->material, nullptr);
    EXPECT_EQ(Element("missing").GetBehaviour<platform::Image>()->material, nullptr);
}

TEST_F(FormGenerationTest, SmallPhonesBlurToo) {
    WriteResource("Materials/Blur.json", R"({"kind": "blur", "radius": 2, "downscale": 2})");
    // The canvas exists since the fixture's constructor, so this resizes it to half the reference
    // size before the build.
    SetScreen(540, 960);
    BuildBody("<Image name=\"blur\" material=\"Blur\"/>");
    const auto& image = *Element("blur").GetBehaviour<platform::Image>();
    EXPECT_NE(dynamic_cast<BlurMaterial*>(image.material.get()), nullptr);
    EXPECT_EQ(image.color(), (platform::Color{1, 1, 1, 0}));
}

// The attribute counts by being present; its value is not read as a number. The top edge is at
// 1920 - 400 - 30 = 1490.
TEST_F(FormGenerationTest, MarginTopPutsTheTopEdgeThirtyUnitsDown) {
    BuildBody(
        "<Row height=\"400\"/><Row height=\"300\"><Image name=\"img\" width=\"200\" "
        "height=\"100\" margin-top=\"anything\"/></Row>");
    const Rect row = ScreenRect(Element("Row"));
    // Both rows are called Row and a path finds the first, so the image in the second is reached
    // by index.
    const Rect image = ScreenRect(canvas().Child(0).Child(1).Child(0));
    EXPECT_EQ(image.y + image.height, 1920 - 400 - 30);
    EXPECT_EQ(image.x, 0);
    EXPECT_EQ(row.height, 400);
}

TEST_F(FormGenerationTest, SortingOrderFitterAndAlignmentAreLeftForTheLayoutPass) {
    BuildBody(
        "<Image name=\"img\" width=\"200\" height=\"100\" sortingOrder=\"3\" "
        "aspectRatioFitter=\"FitInParent\" aligment=\"LowerRight\"/>");
    platform::GameObject& image = Element("img");
    const auto* layer = image.GetBehaviour<platform::Canvas>();
    ASSERT_NE(layer, nullptr);
    EXPECT_TRUE(layer->overrideSorting && layer->hitTesting);
    EXPECT_EQ(layer->sortingOrder, 3);
    ASSERT_EQ(built.canvasLayers.size(), 1u);
    EXPECT_EQ(built.canvasLayers[0].second, "Forms.Test");
    const auto* fitter = image.GetBehaviour<platform::AspectRatioFitter>();
    // The ratio comes from the written size, 200 / 100.
    EXPECT_EQ(fitter->aspectRatio(), 2);
    EXPECT_EQ(fitter->aspectMode(), platform::AspectMode::FitInParent);
    ASSERT_EQ(built.aligments.size(), 1u);
    EXPECT_EQ(built.aligments[0].second, &image);
}

TEST_F(FormGenerationTest, AnEmptyScreenStillGetsItsRootBehaviourAndLayer) {
    // An object already under the canvas shows that the screen is moved to the front rather than
    // appended. Build and Element rely on this when they take child 0.
    canvas().scene().CreateObject("Other", &canvas());
    platform::GameObject& screen = Build("<Form name=\"Test\" width=\"1080\" height=\"1920\"/>");
    EXPECT_EQ(screen.name(), "Forms.Test");
    EXPECT_EQ(screen.SiblingIndex(), 0u) << "the screen built last comes first";
    auto* form = screen.GetBehaviour<TestScreen>();
    ASSERT_NE(form, nullptr);
    EXPECT_TRUE(form->wokeWithoutElements);
    EXPECT_FALSE(form->Contains("anything"));
    EXPECT_TRUE(screen.GetBehaviour<platform::Canvas>()->hitTesting);
    EXPECT_EQ(ScreenRect(screen), (Rect{0, 0, 1080, 1920}));
    EXPECT_EQ(built.form, &screen);
}

TEST_F(FormGenerationTest, BadValuesStopTheScreenNamingTheElement) {
    // Each description has a single mistake and a fragment its message must contain. An unnamed
    // element is shown by tag and position, counted from 1. In the last case the two images have
    // different parents, so names must differ across the whole screen, not just among siblings.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"<Form name=\"Unknown\"/>", "Forms.Unknown"},
        {"<Form name=\"Test\"><Row color=\"1/2/3\"/></Form>", "Form/Row[1]: the color 1/2/3"},
        {"<Form name=\"Test\"><Row sortingOrder=\"1.5\"/></Form>", "sortingOrder 1.5"},
        {"<Form name=\"Test\"><Text font-size=\"big\"/></Form>", "font-size big"},
        {"<Form name=\"Test\"><Text best-fit=\"yes\"/></Form>", "best-fit yes"},
        {"<Form name=\"Test\"><Text text-aligment=\"Top\"/></Form>", "text-aligment Top"},
        {"<Form name=\"Test\"><Image sprite=\"" + sprites + "/1\" image-type=\"Round\"/></Form>",
         "image-type Round"},
        {"<Form name=\"Test\"><Row aspectRatioFitter=\"Stretch\"/></Form>", "Stretch"},
        {"<Form name=\"Test\"><Row aligment=\"Middle\"/></Form>", "aligment Middle"},
        {"<Form name=\"Test\"><Row><Image name=\"a\"/></Row><Image name=\"a\"/></Form>",
         "Form/a: another element of the screen is named a"},
    };
    for (const auto& [xml, fragment] : cases) {
        try {
            Build(xml);
            ADD_FAILURE() << xml << " was built";
        } catch (const FormError& error) {
            EXPECT_NE(std::string(error.what()).find(fragment), std::string::npos)
                << error.what() << " lacks " << fragment;
        } catch (const std::exception& error) {
            // Another exception type is reported as a failure instead of ending the test, so the
            // remaining cases still run.
            ADD_FAILURE() << xml << ": " << error.what();
        }
    }
}

}  // namespace
}  // namespace trio
