#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class LogLevel { Debug, Info, Warning, Error };

// The diagnostic log: plain text lines, no timestamps. A warning names something refused that
// the game replaced by a playable value and goes on with (a configured value out of range); an
// error names something the game could not do. Debug lines follow the game's steps for a
// developer; standard error leaves them out. A line longer than kLongestLine is cut in its
// middle, where a long value quoted from a data file sits, keeping its start and its end.
class Log {
  public:
    using Sink = std::function<void(LogLevel, std::string_view)>;

    static void Debug(std::string_view line);
    static void Info(std::string_view line);
    static void Warning(std::string_view line);
    static void Error(std::string_view line);

    // The error lines written since the start of the run (the first kMaxKeptErrors of them);
    // warnings are not among them.
    static const std::vector<std::string>& Errors();
    static void ClearErrors();

    // Replaces where lines go and returns the sink that was in place; the default writes to
    // standard error.
    static Sink SetSink(Sink sink);

    static constexpr std::size_t kMaxKeptErrors = 1000;
    static constexpr std::size_t kLongestLine = 2000;
};

// Collects every line written while it lives, for tests; lines still reach no other sink.
class LogCapture {
  public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& Lines() const { return lines_; }
    const std::vector<std::string>& WarningLines() const { return warnings_; }
    const std::vector<std::string>& ErrorLines() const { return errors_; }
    bool Contains(std::string_view fragment) const;

  private:
    std::vector<std::string> lines_;
    std::vector<std::string> warnings_;
    std::vector<std::string> errors_;
    Log::Sink previous_;
};

// The current call stack as one line, innermost frame first.
std::string StackTrace();

}  // namespace platform
