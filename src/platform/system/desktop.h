#pragma once

#include <optional>
#include <string>

namespace platform {

// What a phone's share sheet and market app become on the desktop: the clipboard and the
// system's browser. A headless run touches neither: it keeps the clipboard's text to itself and
// only logs the addresses it would open.
class Desktop {
  public:
    Desktop() = delete;

    static void SetHeadless(bool headless) { headless_ = headless; }

    // Puts `text` on the clipboard; false (and a log line) when the system refused it.
    static bool CopyToClipboard(const std::string& text);
    // The last text the game put on the clipboard, none before the first.
    static const std::optional<std::string>& clipboard() { return clipboard_; }
    // Opens `address` (an http or https link) in the system's browser; anything else is refused.
    static bool OpenAddress(const std::string& address);

    // Forgets the clipboard's text (for tests).
    static void Reset() { clipboard_.reset(); }

  private:
    static inline bool headless_ = false;
    static inline std::optional<std::string> clipboard_;
};

}  // namespace platform
