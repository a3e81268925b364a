#pragma once

#include <string>
#include <vector>

namespace trio {

// Makes every screen class, with its click handlers, and every behaviour that the form
// descriptions attach known to the form engine by name. Called once before the engine starts.
void RegisterScreens();

// The class names of the screens the game cannot be played without: every screen it registers.
std::vector<std::string> RequiredScreens();

}  // namespace trio
