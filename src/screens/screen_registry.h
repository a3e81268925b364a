#pragma once

namespace trio {

// Makes every screen class, with its click handlers, and every behaviour that the form
// descriptions attach known to the form engine by name. Called once before the engine starts.
void RegisterScreens();

}  // namespace trio
