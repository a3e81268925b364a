#include <malloc.h>

#include <iostream>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "app/game_scene.h"
#include "app/options.h"

int main(int argc, char** argv) {
    // Pictures decode into blocks of megabytes that live only until their upload. With a fixed
    // threshold each such block is a mapping of its own that goes back to the system when freed;
    // glibc would otherwise raise the threshold after the first free and keep the next ones in
    // the heap.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    app::Options options;
    try {
        options = app::ParseOptions(std::vector<std::string>(argv + 1, argv + argc));
    } catch (const app::UsageError& error) {
        std::cerr << "emoji-trio: " << error.what() << "\n" << app::UsageText();
        return 2;
    }
    if (options.help) {
        std::cout << app::UsageText();
        return 0;
    }
    return app::RunGame(options, app::BuildGameScene);
}
