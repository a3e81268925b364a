/*
 * Passes text and web links to the desktop through SDL; a headless run only remembers or logs
 * them. Failures are logged and returned as false.
 */
#include "platform/system/desktop.h"

#include <SDL2/SDL.h>

#include "platform/scene/log.h"

namespace platform {

bool Desktop::CopyToClipboard(const std::string& text) {
    if (!headless_ && SDL_SetClipboardText(text.c_str()) != 0) {
        Log::Error(std::string("Cannot put the text on the clipboard: ") + SDL_GetError());
        return false;
    }
    // Reached only once SDL has accepted the text or in a headless run, so a refused copy leaves
    // the earlier remembered text in place.
    clipboard_ = text;
    return true;
}

bool Desktop::OpenAddress(const std::string& address) {
    // Only web links: an address from the configuration must not start a program.
    if (!address.starts_with("https://") && !address.starts_with("http://")) {
        Log::Error("Not opening \"" + address + "\": only http and https links are opened");
        return false;
    }
    if (headless_) {
        Log::Info("Would open " + address);
        return true;
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::Error("Cannot open " + address + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace platform
