#pragma once

#include "app/options.h"

namespace app {

// Sets up the platform for the run the options describe, runs the scene's frames and returns the
// process's exit status.
int RunGame(const Options& options);

}  // namespace app
