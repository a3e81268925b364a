#pragma once

namespace trio {

// The configuration the game ships with (resources/Configs/config.json), compiled in at build
// time: what a damaged or missing value of the installed file falls back on.
extern const char* const kShippedConfig;

}  // namespace trio
