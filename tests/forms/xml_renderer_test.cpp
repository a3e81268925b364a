/*
 * Builds screens from small XML descriptions in a scene and checks the whole loading path. The
 * renderer picks a folder by the screen's aspect ratio, builds each description of the complete
 * set or its replacement, waits until the screens have started, lays them out once and then sends
 * two messages. The fixture writes the descriptions and records those messages, and their order
 * and number tell the tests whether the layout pass ran. Further tests cover broken or absent
 * descriptions, the error screen, the removal of needless containers and the name lookup of a
 * form.
 */
#include "forms/xml_renderer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <stdexcept>

#include "forms/form_registry.h"
#include "forms/form_test_support.h"
#include "forms/no_optimization.h"
#include "platform/resources/resources.h"
#include "platform/scene/log.h"
#include "platform/ui/aspect_ratio_fitter.h"
#include "platform/ui/canvas.h"
#include "platform/ui/error_screen.h"
#include "platform/ui/text.h"

namespace trio {
namespace {

using platform::Rect;
using testing_support::TestScreen;

TEST(XmlRendererAspect, TheNearestSetWinsAndTheEarlierOneOnATie) {
    // The sets are width over height in ten-thousandths. 720 / 1440 is 0.5, which is 0.0385 from
    // 0.4615 and 0.0625 from 0.5625, so 4615 wins. 512 / 1000 is 0.512, exactly 0.0505 from both,
    // and the tie goes to 5625. A height of zero gives no ratio and ends at 5625 too.
    const std::tuple<int, int, int> cases[] = {
        {1080, 1920, 5625}, {1080, 2340, 4615}, {1536, 2048, 7500}, {720, 1440, 4615},
        {1200, 1920, 5625}, {512, 1000, 5625},  {1080, 0, 5625},
    };
    for (const auto& [width, height, aspect] : cases) {
        EXPECT_EQ(XmlRenderer::ChooseAspect(width, height), aspect) << width << "x" << height;
    }
}

// Two screens in the complete set, one replaced for tall phones, built by a renderer in a scene.
class XmlRendererTest : public testing::Test, protected testing_support::FormTest {
  protected:
    XmlRendererTest() {
        // The descriptions are written before a renderer exists, so a test can still overwrite or
        // remove one of them before it calls StartRenderer.
        WriteResource("Forms/5625/A.xml",
                      "<Form name=\"Test\" width=\"1080\" height=\"1920\">"
                      "<Row height=\"480\"><Col width=\"540\"/><Col name=\"half\"/></Row>"
                      "<Row name=\"rest\"><Image name=\"corner\" width=\"100\" height=\"50\" "
                      "aligment=\"LowerRight\"/><Image name=\"fit\" width=\"200\" height=\"100\" "
                      "aspectRatioFitter=\"FitInParent\"/></Row></Form>");
        WriteResource("Forms/5625/B.xml",
                      "<Form name=\"Other\" width=\"1080\" height=\"1920\"><Row name=\"wide\"/>"
                      "</Form>");
        WriteResource("Forms/4615/B.xml",
                      "<Form name=\"Other\" width=\"1080\" height=\"2340\"><Row name=\"tall\"/>"
                      "</Form>");
        // Member initialisers run before this body, so the recorder already points to the message
        // list when its address is handed to the handlers.
        Messanger::Subscribe(Events::UpdateAnchors,
                             Handler::Of<&Recorder::OnUpdateAnchors>(&recorder));
        Messanger::Subscribe(Events::GameLoadingDone,
                             Handler::Of<&Recorder::OnLoadingDone>(&recorder));
    }

    XmlRenderer& StartRenderer() {
        platform::GameObject& camera = scene.CreateObject("Main Camera");
        // The descriptions are not built before the next frame, which leaves the caller time to
        // name required screens on the returned renderer.
        return scene.CreateObject("XmlRenderer").AddBehaviour<XmlRenderer>(canvas(), camera);
    }
    platform::GameObject& Screen(const char* name) {
        // The result of Find is dereferenced unchecked, so the screen must have been built by a
        // frame before this is called.
        return *canvas().Find(std::string("Forms.") + name);
    }

    struct Recorder {
        std::vector<std::string>* seen;
        void OnUpdateAnchors(const MessageArg&) { seen->push_back("UpdateAnchors"); }
        void OnLoadingDone(const MessageArg&) { seen->push_back("GameLoadingDone"); }
    };

    std::vector<std::string> messages;
    Recorder recorder{&messages};
};

TEST_F(XmlRendererTest, BuildsEverySetMemberAndLaysOutOnceForTheRealScreen) {
    // 1080 / 2340 is 0.4615, so the folder is Forms/4615. It holds only B; A has no replacement
    // there and comes from Forms/5625.
    SetScreen(1080, 2340);
    XmlRenderer& renderer = StartRenderer();
    scene.RunFrame(1.0f / 60);
    EXPECT_EQ(renderer.formsFolder(), "Forms/4615");
    EXPECT_NE(Screen("Other").Find("tall"), nullptr) << "replaced for this set";
    EXPECT_EQ(XmlRenderer::RequiredReferenceHeight(), 2340) << "of the description read last";
    EXPECT_EQ(messages, (std::vector<std::string>{"UpdateAnchors", "GameLoadingDone"}));

    platform::GameObject& test = Screen("Test");
    EXPECT_EQ(test.GetBehaviour<platform::Canvas>()->sortingLayerName, "Forms.Test");
    EXPECT_TRUE(test.GetBehaviour<platform::Canvas>()->overrideSorting);
    EXPECT_EQ(ScreenRect(test), (Rect{0, 0, 1080, 2340}));
    // The first row keeps its share of 480 / 1920 of the taller screen.
    EXPECT_EQ(ScreenRect(*test.Find("Row/half")), (Rect{540, 1755, 540, 585}));
    // The second row keeps its half of the height, and what it holds its margins to the row.
    EXPECT_EQ(ScreenRect(*test.Find("rest")), (Rect{0, 585, 1080, 1170}));
    // As described, the image leaves 980 free to its left and 910 above it in a row of 1080 by
    // 960. Those margins stay fixed, so in a row 1170 high the image becomes 1170 - 910 = 260 high
    // while its width remains 100.
    EXPECT_EQ(ScreenRect(*test.Find("rest/corner")), (Rect{980, 585, 100, 260}))
        << "pinned to the lower-right corner at the size it had there";
    // Fitted inside the row at 2:1, then frozen there.
    const Rect fit = ScreenRect(*test.Find("rest/fit"));
    // The full width of 1080 at 2:1 gives a height of 540. Centred in the row, the image starts at
    // 585 + (1170 - 540) / 2 = 900. The division by the ratio is in floating point, hence the
    // tolerance.
    EXPECT_NEAR(fit.width, 1080, 1e-3);
    EXPECT_NEAR(fit.height, 540, 1e-3);
    EXPECT_NEAR(fit.y, 900, 1e-3);
    // With the mode set to None the fitter no longer drives the rectangle, so the fitted size
    // remains as the pass left it.
    EXPECT_EQ(test.Find("rest/fit")->GetBehaviour<platform::AspectRatioFitter>()->aspectMode(),
              platform::AspectMode::None);
    EXPECT_TRUE(test.GetBehaviour<Form>()->laidOut);

    scene.RunFrame(1.0f / 60);
    EXPECT_EQ(messages.size(), 2u) << "the pass runs once";
    // A second pass would start from rectangles that are already converted, so the unchanged
    // numbers matter as much as the message count.
    EXPECT_EQ(ScreenRect(*test.Find("Row/half")), (Rect{540, 1755, 540, 585}));
}

TEST_F(XmlRendererTest, WaitsForEveryScreenButNotForOtherCanvasChildren) {
    // This child of the canvas has no form on it, so nothing will ever mark it as started;
    // counting it would keep the pass waiting for good.
    scene.CreateObject("Decoration", &canvas());
    // Screens now count as started only when the test sets the flag by hand, which lets it hold
    // back one screen at a time.
    TestScreen::startAtOnce = false;
    StartRenderer();
    scene.RunFrame(1.0f / 60);
    scene.RunFrame(1.0f / 60);
    EXPECT_TRUE(messages.empty());
    Screen("Other").GetBehaviour<TestScreen>()->Started = true;
    scene.RunFrame(1.0f / 60);
    EXPECT_TRUE(messages.empty()) << "one screen has still not started";
    Screen("Test").GetBehaviour<TestScreen>()->Started = true;
    scene.RunFrame(1.0f / 60);
    EXPECT_EQ(messages, (std::vector<std::string>{"UpdateAnchors", "GameLoadingDone"}));
}

TEST_F(XmlRendererTest, ABrokenDescriptionLeavesNothingOfItsScreenAndTheOthersAreBuilt) {
    // The first row is valid and the second is not, so the failure comes when part of the screen
    // already exists. That part has to be removed again.
    WriteResource("Forms/5625/B.xml",
                  "<Form name=\"Other\"><Row name=\"half\"/><Row color=\"1/2\"/></Form>");
    // C uses the same form name as the broken B. The child called wide is found only if the lookup
    // reaches C's screen and not a remainder of B's.
    WriteResource("Forms/5625/C.xml", "<Form name=\"Other\"><Row name=\"wide\"/></Form>");
    platform::LogCapture log;
    StartRenderer();
    scene.RunFrame(1.0f / 60);
    EXPECT_TRUE(
        log.Contains("Screen not built from Forms/5625/B: Forms/5625/B: Form/Row[2]: the "
                     "color 1/2 is not valid"));
    EXPECT_NE(canvas().Find("Forms.Test")->Find("rest"), nullptr) << "A was built";
    EXPECT_NE(canvas().Find("Forms.Other")->Find("wide"), nullptr) << "C was built";
    // The two children are the screens from A and C.
    EXPECT_EQ(canvas().ChildCount(), 2u) << "nothing of B is left";
    EXPECT_EQ(messages.size(), 2u) << "the pass runs over the screens that were built";
    EXPECT_FALSE(platform::ErrorScreen::IsShown(scene)) << "no screen was required";
}

// A screen whose start step fails, as one does that misses an element it needs.
class FailingScreen : public Form {
  protected:
    // The exception leaves the start step, not the building of the description, so the renderer
    // has to catch it at a later stage than a parse error.
    void Start() override { throw std::logic_error("Forms.Failing has no element named btnPlay"); }
};

struct LoadingFailure {
    const char* name;
    std::vector<std::string> required;
    // A description written beside the fixture's, if any.
    const char* path;
    const char* text;
    const char* problem;
};

class XmlRendererFailureTest : public XmlRendererTest,
                               public testing::WithParamInterface<LoadingFailure> {};

// A description that is absent or cannot be parsed ends loading only because its screen is
// required. The last case requires nothing and still fails: a screen that was built but cannot
// start is fatal by itself. In the second case the text breaks off after 24 characters, which is
// the column in the message.
const LoadingFailure kLoadingFailures[] = {
    {"MissingDescription",
     {"Forms.Test", "Forms.Missing"},
     nullptr,
     nullptr,
     "Forms.Missing: no description in the complete set Forms/5625 builds it"},
    {"BrokenDescription",
     {"Forms.Test", "Forms.Broken"},
     "Forms/5625/Broken.xml",
     "<Form name=\"Broken\"><Row",
     "Forms.Broken: Forms/5625/Broken: line 1, column 24: Error parsing start element tag"},
    {"ScreenThatFailsToStart",
     {},
     "Forms/5625/Failing.xml",
     "<Form name=\"Failing\"/>",
     "Forms.Failing: Forms.Failing has no element named btnPlay"},
};

// GoogleTest puts the returned text into the test's name, so each case needs a distinct name made
// of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, XmlRendererFailureTest, testing::ValuesIn(kLoadingFailures),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_P(XmlRendererFailureTest, EndsLoadingOnTheErrorScreenSayingWhichAndWhy) {
    // Registered for each case, but only the one that writes Failing.xml makes the renderer create
    // this form.
    FormRegistry::RegisterForm<FailingScreen>("Failing");
    if (GetParam().path) {
        WriteResource(GetParam().path, GetParam().text);
    }
    platform::LogCapture log;
    StartRenderer().Require(GetParam().required);
    // Several frames are allowed for building, starting and reporting, so the test does not depend
    // on the frame in which the error appears.
    for (int frame = 0; frame < 3; ++frame) {
        scene.RunFrame(1.0f / 60);
    }
    ASSERT_TRUE(platform::ErrorScreen::IsShown(scene));
    const std::string details =
        scene.Find("/ErrorScreen/Details")->GetBehaviour<platform::Text>()->text();
    EXPECT_NE(details.find(GetParam().problem), std::string::npos) << details;
    EXPECT_TRUE(log.Contains(std::string("The game cannot start: screen ") + GetParam().problem));
    EXPECT_TRUE(messages.empty()) << "the screens are never laid out";
    EXPECT_FALSE(canvas().activeSelf()) << "nothing of them runs behind the error";
}

class LayoutPassTest : public XmlRendererTest {
  protected:
    platform::GameObject& BuildOnly(const std::string& body) {
        // A is overwritten and B removed, so the canvas gets the single screen made from the body.
        // Each call also starts a renderer, so a test calls this once.
        WriteResource("Forms/5625/A.xml",
                      "<Form name=\"Test\" width=\"1080\" height=\"1920\">" + body + "</Form>");
        std::filesystem::remove(std::filesystem::path(platform::Resources::Root()) /
                                "Forms/5625/B.xml");
        StartRenderer();
        scene.RunFrame(1.0f / 60);
        return Screen("Test");
    }
};

TEST_F(LayoutPassTest, RemovesContainersThatHoldNothingThatShows) {
    // The first row goes with its empty columns. The second stays for its image, the third for its
    // name although it is empty, and the last for its colour. The fourth only wraps a column, so
    // it goes and the column takes its place among the siblings.
    platform::GameObject& screen = BuildOnly(
        "<Row height=\"100\"><Col/><Col/></Row>"
        "<Row height=\"200\"><Image name=\"img\" width=\"10\" height=\"10\"/></Row>"
        "<Row name=\"named\" height=\"300\"/>"
        "<Row height=\"400\"><Col><Image name=\"lifted\" width=\"20\" height=\"20\"/></Col></Row>"
        "<Row height=\"100\" color=\"0/0/0/128\"/>");
    std::vector<std::string> names;
    for (std::size_t i = 0; i < screen.ChildCount(); ++i) {
        names.push_back(screen.Child(i).name());
    }
    EXPECT_EQ(names, (std::vector<std::string>{"Row", "named", "Col", "Row"}));
    EXPECT_EQ(screen.Find("Row/img"), screen.Find("Row")->Find("img"));
    // The rows above take 100 + 200 + 300 = 600, so the image's top is at 1920 - 600 = 1320 and
    // its lower edge 20 below that.
    EXPECT_EQ(ScreenRect(*screen.Find("Col/lifted")), (Rect{0, 1900 - 600, 20, 20}));
    // The lifted column is now anchored to the screen and not to its former row, whose lower edge
    // was 600 + 400 = 1000 below the top.
    EXPECT_EQ(screen.Child(2).rectTransform()->anchorMin().y, (1920 - 1000) / 1920.0f);
}

TEST_F(LayoutPassTest, NoOptimizationKeepsTheAnchoringOfGenerationBelowIt) {
    platform::GameObject& screen = BuildOnly(
        "<Layer name=\"frozen\" components=\"NoOptimization\"><Image name=\"img\" width=\"100\" "
        "height=\"50\"/><Row name=\"row\" height=\"960\"/></Layer>"
        "<Layer name=\"free\"><Image name=\"other\" width=\"100\" height=\"50\"/></Layer>");
    scene.RunFrame(1.0f / 60);
    EXPECT_EQ(screen.Find("frozen")->GetBehaviour<NoOptimization>(), nullptr) << "marker gone";
    const auto& kept = *screen.Find("frozen/img")->rectTransform();
    EXPECT_EQ(kept.anchorMin(), (platform::Vec2{0, 0}));
    // Here the anchors span the whole parent and the offsets hold the size: 1080 - 980 leaves the
    // width of 100. On a wider parent the margin would stay and the image would grow.
    EXPECT_EQ(kept.anchorMax(), (platform::Vec2{1, 1}));
    EXPECT_EQ(kept.offsetMax(), (platform::Vec2{-980, 0})) << "fixed margins";
    // Rows get proportional anchors at generation already, 960 / 1920 = 0.5, so the marker makes
    // no difference to this one.
    EXPECT_EQ(screen.Find("frozen/row")->rectTransform()->anchorMin(), (platform::Vec2{0, 0.5f}));
    const auto& proportional = *screen.Find("free/other")->rectTransform();
    // Under the unmarked layer the size has moved into the anchors, 100 / 1080 of the width, and
    // the offset is zero.
    EXPECT_EQ(proportional.offsetMax(), (platform::Vec2{0, 0}));
    EXPECT_NEAR(proportional.anchorMax().x, 100 / 1080.0f, 1e-6);
}

TEST(FormObjects, NamesAreUniqueAndLookedUp) {
    platform::Scene scene;
    platform::GameObject& object = scene.CreateObject("screen");
    Form& form = object.AddBehaviour<Form>();
    EXPECT_FALSE(form.Contains("btnPlay"));
    EXPECT_THROW(form.GetObject("btnPlay"), std::out_of_range);
    form.AddObject("btnPlay", object);
    EXPECT_TRUE(form.Contains("btnPlay"));
    EXPECT_EQ(&form.GetObject("btnPlay"), &object);
    // Refused although it names the same object: the name alone decides.
    EXPECT_THROW(form.AddObject("btnPlay", object), std::invalid_argument);
}

}  // namespace
}  // namespace trio
