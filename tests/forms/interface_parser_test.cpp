/*
 * Checks how a description becomes a tree of elements, before any scene object is made from it.
 * Load takes the text and ParseTree turns it into elements with their sizes worked out: shares of
 * the parent, percentages, native sprite sizes and font ceilings scaled to the screen. The screen
 * size and the sprite container have to be in place before parsing, since both feed into the
 * attributes. Parsing also publishes the reference size through XmlRenderer, where it outlives the
 * tree. Mistakes must surface as FormError, with the resource and the place.
 */
#include "forms/interface_parser.h"

#include <gtest/gtest.h>

#include "forms/form_error.h"
#include "forms/form_test_support.h"
#include "forms/xml_renderer.h"

namespace trio {
namespace {

class InterfaceParserTest : public testing::Test, protected testing_support::FormTest {
  protected:
    // The tree of a description of 1080 × 1920 with `body` inside its form element.
    InterfaceParser::Tree Read(const std::string& body) {
        // The parser is a member that tests may load again, so each Load has to replace the
        // description before it.
        parser.Load("<Form name=\"Test\" width=\"1080\" height=\"1920\">" + body + "</Form>");
        return parser.ParseTree();
    }

    InterfaceParser parser;
};

float Number(const InterfaceElement& element, const char* key) {
    return element.GetNumber(key);
}

// A size that is missing becomes one part in the number of the parent's nodes, comments included:
// four nodes in the layer give 1 / 4, three in the form give 1 / 3. A percentage is divided by 100
// and flagged as relative, while a bare number such as 0.125 stays an absolute size without the
// flag.
TEST_F(InterfaceParserTest, RowsShareTheirParentWithCommentsAndAlwaysSpanIt) {
    const auto tree = Read(
        "<Layer width=\"10\" height=\"20\"><Row/><!-- spare --><Row width=\"30%\"/>"
        "<Row height=\"0.125\"/></Layer><Col/><Col width=\"12.5%\"/>");
    const InterfaceElement& layer = *tree.root->Children.at(0);
    EXPECT_EQ(Number(layer, "width"), 1);
    EXPECT_EQ(Number(layer, "height"), 1);
    EXPECT_TRUE(layer.ContainsAttribute("relativeWidth") &&
                layer.ContainsAttribute("relativeHeight"));
    ASSERT_EQ(layer.Children.size(), 3u) << "the comment makes no element";
    for (std::size_t i = 0; i < 2; ++i) {
        const InterfaceElement& row = *layer.Children[i];
        EXPECT_EQ(Number(row, "height"), 0.25f) << "four nodes, one a comment";
        EXPECT_TRUE(row.ContainsAttribute("relativeHeight"));
        EXPECT_EQ(Number(row, "width"), 1) << "30% is overridden";
        EXPECT_TRUE(row.ContainsAttribute("relativeWidth"));
    }
    const InterfaceElement& absolute = *layer.Children[2];
    EXPECT_EQ(Number(absolute, "height"), 0.125f);
    EXPECT_FALSE(absolute.ContainsAttribute("relativeHeight"));

    const InterfaceElement& col = *tree.root->Children.at(1);
    EXPECT_EQ(Number(col, "width"), 1 / 3.0f) << "a third: the layer counts among its siblings";
    EXPECT_EQ(Number(col, "height"), 1);
    EXPECT_EQ(Number(*tree.root->Children.at(2), "width"), 0.125f);
    EXPECT_TRUE(tree.root->Children.at(2)->ContainsAttribute("relativeWidth"));
    EXPECT_EQ(parser.elements().size(), 7u) << "root, layer, three rows, two columns";
    // Index 0 is the root, 1 the layer and 2 its first row: a parent comes before its children.
    EXPECT_EQ(parser.elements()[2]->Parent, &layer) << "pre-order";
}

// The flags tell later steps that a size is a fraction of the parent. Written in a description
// they are dropped, so the width of 50 stays absolute.
TEST_F(InterfaceParserTest, OnlyTheParserMakesRelativeFlagsAndUnknownAttributesAreDropped) {
    const auto tree = Read(
        "<Image width=\"50\" relativeWidth=\"true\" relativeHeight=\"x\" colour=\"red\" "
        "name=\"img\" text=\"a\\nb\"/>");
    const InterfaceElement& image = *tree.root->Children.at(0);
    EXPECT_EQ(Number(image, "width"), 50);
    EXPECT_FALSE(image.ContainsAttribute("relativeWidth"));
    EXPECT_FALSE(image.ContainsAttribute("relativeHeight"));
    EXPECT_FALSE(image.ContainsAttribute("colour"));
    EXPECT_EQ(image.GetText("name"), "img");
    EXPECT_EQ(image.GetText("text"), "a\\nb") << "kept as written; generation breaks the line";
}

// Attributes take effect in the order they are written. Sprite 0 is 100 × 50 and sprite 1 is 40 ×
// 40, so a width of 7 survives after the sprite and is replaced by 40 before it.
TEST_F(InterfaceParserTest, ASpriteGivesItsNativeSizeUnlessSwitchedOffByExactlyFalse) {
    const auto tree = Read("<Image sprite=\"" + sprites +
                           "/0\"/>"
                           "<Image sprite=\"" +
                           sprites +
                           "/0\" useNativeSize=\"False\"/>"
                           "<Image width=\"7\" sprite=\"" +
                           sprites +
                           "/0\" useNativeSize=\"false\"/>"
                           "<Image sprite=\"" +
                           sprites +
                           "/1\" width=\"7\"/>"
                           "<Image width=\"7\" sprite=\"" +
                           sprites + "/1\"/>");
    const auto& images = tree.root->Children;
    EXPECT_EQ(Number(*images[0], "width"), 100);
    EXPECT_EQ(Number(*images[0], "height"), 50);
    EXPECT_EQ(Number(*images[1], "width"), 100) << "only \"false\" switches it off";
    EXPECT_EQ(Number(*images[2], "width"), 7);
    // With the native size switched off the sprite supplies nothing, so a height that was not
    // written stays absent instead of becoming 50.
    EXPECT_FALSE(images[2]->ContainsAttribute("height"));
    EXPECT_EQ(Number(*images[3], "width"), 7) << "a later width wins";
    EXPECT_EQ(Number(*images[4], "width"), 40) << "a later sprite wins";
}

TEST_F(InterfaceParserTest, FontMaxIsScaledFromReferenceToScreenPixels) {
    SetScreen(720, 1280);
    const auto tree = Read("<Text font-max=\"40\" font-min=\"12\"/>");
    // 40 * 720 / 1080 is 26.67, and the fraction is cut off, not rounded. The lower bound,
    // font-min, is not scaled.
    EXPECT_EQ(tree.root->Children.at(0)->GetText("font-max"), "26");
    EXPECT_EQ(tree.root->Children.at(0)->GetText("font-min"), "12");
}

// On a screen wider than the description's shape the boxes grow with the height only, and so
// does the ceiling: a tablet or a landscape window gets no text too large for its button.
TEST_F(InterfaceParserTest, FontMaxFollowsTheLesserStretchOfTheScreen) {
    // The smaller of width / 1080 and height / 1920 is used. For 1536 × 2048 these are 1.42 and
    // 1.07, so 40 becomes 42.67 and is cut to 42; for 540 × 1920 the width decides, and 40 * 0.5
    // gives 20.
    const struct {
        int width, height;
        const char* fontMax;
    } cases[] = {{1080, 1920, "40"},
                 {1536, 2048, "42"},
                 {2048, 2732, "56"},
                 {1200, 700, "14"},
                 {540, 1920, "20"}};
    for (const auto& screen : cases) {
        SCOPED_TRACE(std::to_string(screen.width) + " x " + std::to_string(screen.height));
        SetScreen(screen.width, screen.height);
        const auto tree = Read("<Text font-max=\"40\"/>");
        EXPECT_EQ(tree.root->Children.at(0)->GetText("font-max"), screen.fontMax);
    }
}

TEST_F(InterfaceParserTest, TheReferenceSizeIsPublishedAndAMissingOneIsZeroForThisFormOnly) {
    Read("");
    EXPECT_EQ(XmlRenderer::RequiredReferenceWidth(), 1080);
    EXPECT_EQ(XmlRenderer::RequiredReferenceHeight(), 1920);
    // This form has no width. Its own tree reports 0, but the published width is only replaced by
    // a written one, so the two published numbers now come from different forms.
    parser.Load("<Form height=\"1000\" name=\"Test\"/>");
    const auto tree = parser.ParseTree();
    EXPECT_EQ(tree.className, "Forms.Test");
    EXPECT_EQ(tree.width, 0);
    EXPECT_EQ(tree.height, 1000);
    EXPECT_EQ(XmlRenderer::RequiredReferenceWidth(), 1080) << "kept from the earlier form";
    EXPECT_EQ(XmlRenderer::RequiredReferenceHeight(), 1000);
}

TEST_F(InterfaceParserTest, BrokenDescriptionsFailWithTheResourceThePlaceAndTheProblem) {
    // Each text is paired with fragments that must all appear in the message. The number in
    // brackets counts all siblings from 1, so the image after a row is Image[2]; a named element
    // is shown by its name instead.
    const std::pair<std::string, std::vector<std::string>> cases[] = {
        {"<Form name=\"Test\">\n  <Row>\n</Form>", {"Forms/5625/Test", "line 3", "column"}},
        {"<Form width=\"1080\"/>", {"has no name"}},
        {"<Form name=\"Test\" width=\"1,5\"/>", {"1,5 is no number"}},
        {"<Form name=\"Test\"><Layer><Image name=\"img\" height=\"12px\"/></Layer></Form>",
         {"Form/Layer[1]/img", "line 1", "12px"}},
        {"<Form name=\"Test\"><Row/><Image sprite=\"elems\"/></Form>",
         {"Form/Image[2]", "elems has no number"}},
        {"<Form name=\"Test\"><Row>words</Row></Form>", {"Form/Row[1]/text", "only elements"}},
        {"<Form name=\"Test\"><Text font-max=\"big\"/></Form>", {"big is no integer"}},
        {"<Form name=\"Test\" width=\"inf\"/>", {"inf is no number"}},
        {"<Root/>", {"no Form element"}},
    };
    for (const auto& [xml, fragments] : cases) {
        try {
            // Both calls are inside the try, so a case passes whether the mistake is found on
            // loading or on parsing. The same parser goes on to the next case, so a failure must
            // not spoil the following Load.
            parser.Load(xml, "Forms/5625/Test");
            parser.ParseTree();
            ADD_FAILURE() << xml << " was read";
        } catch (const FormError& error) {
            EXPECT_EQ(error.ResourcePath(), "Forms/5625/Test");
            for (const std::string& fragment : fragments) {
                EXPECT_NE(std::string(error.what()).find(fragment), std::string::npos)
                    << error.what() << " lacks " << fragment;
            }
        }
    }
}

TEST_F(InterfaceParserTest, DeepNestingIsRefusedRatherThanOverflowingTheStack) {
    // The nesting is far deeper than a recursive walk could be expected to survive. The test asks
    // for a FormError but does not fix the depth at which it comes.
    std::string body;
    for (int i = 0; i < 100000; ++i) {
        body += "<Layer>";
    }
    for (int i = 0; i < 100000; ++i) {
        body += "</Layer>";
    }
    EXPECT_THROW(Read(body), FormError);
}

// The form need not be the outermost element: it is found inside another one and past a comment.
// The wrapper leaves no trace, as the tree's root is the form itself, and the second form is
// ignored.
TEST_F(InterfaceParserTest, TheFirstFormInDocumentOrderIsRead) {
    parser.Load(
        "<Screens><!-- two --><Form name=\"Test\"><Image/></Form><Form name=\"Other\"/></Screens>");
    const auto tree = parser.ParseTree();
    EXPECT_EQ(tree.className, "Forms.Test");
    EXPECT_EQ(tree.root->Tag, "Form");
    EXPECT_EQ(tree.root->Children.size(), 1u);
}

}  // namespace
}  // namespace trio
