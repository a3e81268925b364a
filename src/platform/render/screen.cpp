/*
 * Holds the screen's size, density and language as one set of static values that Set replaces
 * together, and asks SDL for the system's language.
 */
#include "platform/render/screen.h"

#include <SDL2/SDL.h>

#include <cctype>

namespace platform {

void Screen::Set(int width, int height, float dpi, std::string language) {
    width_ = width;
    height_ = height;
    dpi_ = dpi;
    language_ = std::move(language);
}

std::string Screen::SystemLanguage() {
    std::string language = "en";
    if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
        if (locales[0].language) {
            language = locales[0].language;
        }
        // The locale strings live in this allocation, so the language is copied out before it is
        // freed.
        SDL_free(locales);
    }
    for (char& c : language) {
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    return language;
}

}  // namespace platform
