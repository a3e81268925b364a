#pragma once

namespace testing_support {

// Puts back what a fresh process of the game starts with: no error lines logged, nothing on the
// bus, no input pending, an empty clipboard, the resources beside the program, no advert watched
// or counted. Every test starts so, and every whole run of the game a test makes.
void StartAsAFreshProcess();

}  // namespace testing_support
