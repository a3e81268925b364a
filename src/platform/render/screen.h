#pragma once

#include <string>

namespace platform {

// The screen the game is shown on, as the game reads it: its size in pixels, its density and the
// language of the system.
class Screen {
  public:
    static int width() { return width_; }
    static int height() { return height_; }
    static float dpi() { return dpi_; }
    // A language code such as "en" or "ru".
    static const std::string& language() { return language_; }

    static void Set(int width, int height, float dpi, std::string language);
    // The first language of the system's preferred locales; "en" when it names none.
    static std::string SystemLanguage();

  private:
    static inline int width_ = 1080;
    static inline int height_ = 1920;
    static inline float dpi_ = 441;
    static inline std::string language_ = "en";
};

}  // namespace platform
