#include <iostream>
#include <string>
#include <vector>

#include "app/game_run.h"
#include "app/game_scene.h"
#include "app/options.h"

int main(int argc, char** argv) {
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
