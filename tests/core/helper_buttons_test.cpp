/*
 * Checks the colour set for custom buttons and the pair of calls that fixes and unfixes a button.
 * Fixing blocks clicks and switches off the tint transition, so the image does not take the
 * disabled colour; unfixing brings both back and keeps the listener.
 */
#include <gtest/gtest.h>

#include "core/helper.h"
#include "platform/scene/scene.h"
#include "platform/ui/button.h"
#include "platform/ui/image.h"

namespace trio {
namespace {

TEST(HelperButtons, CustomColoursAreClearUntilTouched) {
    const platform::ColorBlock colors = Helper::GetCustomButtonColor();
    EXPECT_EQ(colors.normal, platform::Color::FromBytes(0, 0, 0, 0));
    EXPECT_EQ(colors.highlighted, platform::Color::FromBytes(111, 111, 111, 18));
    EXPECT_EQ(colors.pressed, platform::Color::FromBytes(255, 255, 255, 50));
    EXPECT_EQ(colors.selected, platform::Color::FromBytes(0, 0, 0, 0));
    EXPECT_EQ(colors.disabled, platform::Color::FromBytes(55, 55, 55, 32));
    EXPECT_FLOAT_EQ(colors.colorMultiplier, 1);
    EXPECT_FLOAT_EQ(colors.fadeDuration, 0.09f);
}

TEST(HelperButtons, AFixedButtonNeitherTintsNorPlaysUntilUnfixed) {
    platform::Scene scene;
    platform::GameObject& object = scene.CreateObject("btnSaveMe");
    auto& image = object.AddBehaviour<platform::Image>();
    auto& button = object.AddBehaviour<platform::Button>();
    // With no fade a tint would show at once, so the white checked below cannot be a fade that has
    // not yet started.
    button.colors.fadeDuration = 0;
    int clicks = 0;
    button.AddListener([&clicks] { ++clicks; });

    Helper::FixButton(button);
    EXPECT_FALSE(button.interactable());
    EXPECT_EQ(button.transition, platform::Button::Transition::None);
    EXPECT_EQ(image.tint(), platform::Color::White()) << "no disabled tint while fixed";
    button.Click();
    EXPECT_EQ(clicks, 0);

    Helper::UnfixButton(button);
    EXPECT_TRUE(button.interactable());
    EXPECT_EQ(button.transition, platform::Button::Transition::ColorTint);
    // One click in total: the blocked click was dropped, not held back for later.
    button.Click();
    EXPECT_EQ(clicks, 1);
}

}  // namespace
}  // namespace trio
