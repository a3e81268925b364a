/*
 * Passes log lines to one replaceable sink, keeps the first errors and describes the call stack.
 * Each level goes through Write, which shortens an overlong line, keeps it if it is an error and
 * hands the same text to the sink. The sink and the kept errors are shared by the whole process.
 * LogCapture puts itself in as the sink and restores the one before it, so nested captures must
 * end in the reverse order of their start.
 */
#include "platform/scene/log.h"

#include <cxxabi.h>
#include <execinfo.h>

#include <cstdlib>
#include <iostream>
#include <memory>

namespace platform {
namespace {

// The sink used until another is set: debug lines are dropped and info lines get no prefix.
void WriteToStandardError(LogLevel level, std::string_view line) {
    if (level == LogLevel::Debug) {
        return;
    }
    if (level == LogLevel::Warning) {
        std::cerr << "warning: ";
    } else if (level == LogLevel::Error) {
        std::cerr << "error: ";
    }
    std::cerr << line << '\n';
}

Log::Sink& CurrentSink() {
    // Made at first use, so logging also works while other static objects are being initialised.
    static Log::Sink sink = WriteToStandardError;
    return sink;
}

std::vector<std::string>& KeptErrors() {
    static std::vector<std::string> errors;
    return errors;
}

// "binary(mangled+0x1f) [0x...]" becomes "demangled"; anything else is kept as it stands.
std::string ReadableFrame(const char* symbol) {
    std::string text(symbol);
    const auto open = text.find('(');
    const auto plus = text.find('+', open);
    // Without a name before the plus, as in "app(+0x1f)", there is nothing to demangle.
    if (open == std::string::npos || plus == std::string::npos || plus == open + 1) {
        return text;
    }
    // In "app(_Z3foov+0x1f)" open is 3 and plus is 11, so 7 characters are taken: "_Z3foov", which
    // demangles to "foo()".
    const std::string mangled = text.substr(open + 1, plus - open - 1);
    int status = 0;
    // __cxa_demangle allocates its result with malloc, so it has to go back through free.
    std::unique_ptr<char, decltype(&std::free)> demangled(
        abi::__cxa_demangle(mangled.c_str(), nullptr, nullptr, &status), &std::free);
    // Names that do not demangle, such as the plain "main", are returned as they are.
    return status == 0 && demangled ? std::string(demangled.get()) : mangled;
}

bool IsContinuationByte(char c) {
    // UTF-8 continuation bytes have 10 as their top two bits, which the mask singles out.
    return (static_cast<unsigned char>(c) & 0xc0) == 0x80;
}

// The line, or its start and end around a note of what was cut, never inside a UTF-8 sequence.
std::string Bounded(std::string_view line) {
    if (line.size() <= Log::kLongestLine) {
        return std::string(line);
    }
    // Keeps half the limit from the start and a quarter from the end. With a limit of 1000, a
    // plain 2000-byte line keeps bytes 0 to 499 and 1750 to 1999, and the note says 1250 were cut.
    // Both loops move away from the kept text, so a split character is dropped whole.
    std::size_t head = Log::kLongestLine / 2;
    while (head > 0 && IsContinuationByte(line[head])) {
        --head;
    }
    std::size_t tail = line.size() - Log::kLongestLine / 4;
    while (tail < line.size() && IsContinuationByte(line[tail])) {
        ++tail;
    }
    return std::string(line.substr(0, head)) + "[… " + std::to_string(tail - head) +
           " bytes cut …]" + std::string(line.substr(tail));
}

void Write(LogLevel level, std::string_view line) {
    const std::string bounded = Bounded(line);
    // Once the list is full, later errors still reach the sink but are not kept until ClearErrors
    // makes room.
    if (level == LogLevel::Error && KeptErrors().size() < Log::kMaxKeptErrors) {
        KeptErrors().push_back(bounded);
    }
    CurrentSink()(level, bounded);
}

}  // namespace

void Log::Debug(std::string_view line) {
    Write(LogLevel::Debug, line);
}

void Log::Info(std::string_view line) {
    Write(LogLevel::Info, line);
}

void Log::Warning(std::string_view line) {
    Write(LogLevel::Warning, line);
}

void Log::Error(std::string_view line) {
    Write(LogLevel::Error, line);
}

const std::vector<std::string>& Log::Errors() {
    return KeptErrors();
}

void Log::ClearErrors() {
    KeptErrors().clear();
}

Log::Sink Log::SetSink(Sink sink) {
    auto previous = std::move(CurrentSink());
    // An empty sink brings back the standard error one, so there is a sink to call afterwards.
    CurrentSink() = sink ? std::move(sink) : Sink(WriteToStandardError);
    return previous;
}

LogCapture::LogCapture() {
    // The sink holds this object's address, so the capture must stay where it is until its
    // destructor runs. Lines are not passed on to the previous sink meanwhile.
    previous_ = Log::SetSink([this](LogLevel level, std::string_view line) {
        lines_.emplace_back(line);
        if (level == LogLevel::Warning) {
            warnings_.emplace_back(line);
        } else if (level == LogLevel::Error) {
            errors_.emplace_back(line);
        }
    });
}

LogCapture::~LogCapture() {
    Log::SetSink(std::move(previous_));
}

// Looks at lines as the sink got them, so a fragment from the cut middle of a long line is not
// found.
bool LogCapture::Contains(std::string_view fragment) const {
    for (const auto& line : lines_) {
        if (line.find(fragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

std::string StackTrace() {
    constexpr int kMaxFrames = 32;
    void* frames[kMaxFrames];
    // Holds the innermost 32 frames at most; callers further out are left off.
    const int count = backtrace(frames, kMaxFrames);
    // backtrace_symbols returns one block holding the array and its strings, so a single free
    // releases it all.
    std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count),
                                                         &std::free);
    std::string trace = "at";
    // Frame 0 is this function itself.
    for (int i = 1; i < count; ++i) {
        trace += i == 1 ? " " : " <- ";
        // The symbols are null when their memory could not be allocated; each frame then shows as
        // "?".
        trace += symbols ? ReadableFrame(symbols.get()[i]) : "?";
    }
    return trace;
}

}  // namespace platform
