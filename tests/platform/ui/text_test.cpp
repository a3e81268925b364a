#include "platform/ui/text.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/scene/log.h"
#include "platform/scene/scene.h"

namespace platform {
namespace {

TEST(Text, ATextLongerThanALabelShowsIsCutOnceWithAWarningNamingTheLabel) {
    Scene scene;
    Text& label = scene.CreateObject("txtTitle").AddBehaviour<Text>();
    LogCapture log;
    label.SetText("Play");
    EXPECT_EQ(label.text(), "Play");
    // Ten megabytes of a two-byte letter, one byte short of a whole letter at the cut.
    std::string huge = "a";
    for (int i = 0; i < 5'000'000; ++i) {
        huge += "\xD0\xB6";
    }
    label.SetText(huge);
    EXPECT_EQ(label.text().size(), Text::kLongestText - 1);
    EXPECT_EQ(label.text().back(), '\xB6');
    ASSERT_EQ(log.WarningLines().size(), 1u);
    EXPECT_EQ(log.WarningLines()[0],
              "/txtTitle: a text of 10000001 bytes is longer than a label shows; cut to its first "
              "4095");
}

}  // namespace
}  // namespace platform
