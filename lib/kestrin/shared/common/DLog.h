#pragma once
// The log and the assertion pair. Every line reads "[" + source + "]:" + line + " " + message,
// the source being the caller's path after "kestrin/shared/" or "shared/" (else its last
// component) without its extension.

#include <cstdint>
#include <set>
#include <string>
#include <string_view>

namespace Vrn::Log {

enum Level : int {
    Info = 1,     // routine events
    Warning = 2,  // handled failures and unusual states
    Error = 3,    // assertions, content errors, failed requests
};

// Size of the buffer a line is formatted into (at most one less characters are kept).
inline constexpr std::size_t kLineBufferSize = 2048;

// Writes one formatted, attributed line. Callable on any thread; never throws on its own account.
void internalLog(Level level, const std::string& file, int line, const char* format, ...)
    __attribute__((format(printf, 4, 5)));

// Formats the message of a failed check, logs the two assertion lines and returns the message.
std::string formatAssertion(const char* format, const char* file, uint64_t line, ...);

// Reports the failed check to the crash-report bridge and throws std::runtime_error(message).
[[noreturn]] void raiseAssertion(const std::string& message, const char* file, uint64_t line);

// Fills the log filter from the file "logfilter" of the file cache.
void loadLogFilter();

// The two steps of internalLog.
bool passesFilter(std::string_view sourceName);
void writeLine(Level level, const char* text);

// The trimmed source name of a path ("…/lib/kestrin/shared/core/EngineController.cpp" gives
// "core/EngineController").
std::string sourceName(const std::string& path);
std::string_view sourceNameView(std::string_view path);

// The current filter (read only; filled by loadLogFilter).
const std::set<std::string, std::less<>>& logFilter();

namespace testing {
// Empties the filter and forgets the main thread, as at process start.
void reset();
}  // namespace testing

}  // namespace Vrn::Log

// Logging at the three levels, attributed to the calling file and line.
#define VRN_LOG(level, ...)                                                         \
    do {                                                                            \
        static const std::string vrnLogFile_(__FILE__);                             \
        ::Vrn::Log::internalLog((level), vrnLogFile_, __LINE__, __VA_ARGS__);       \
    } while (0)
#define VRN_LOG_INFO(...) VRN_LOG(::Vrn::Log::Info, __VA_ARGS__)
#define VRN_LOG_WARN(...) VRN_LOG(::Vrn::Log::Warning, __VA_ARGS__)
#define VRN_LOG_ERROR(...) VRN_LOG(::Vrn::Log::Error, __VA_ARGS__)

// Unconditional failure: two log lines, a crash report, then std::runtime_error.
#define VRN_FAIL(format, ...)                                                                \
    do {                                                                                     \
        const std::string vrnAssertMsg_ = ::Vrn::Log::formatAssertion(                       \
            (format), __FILE__, static_cast<uint64_t>(__LINE__) __VA_OPT__(, ) __VA_ARGS__); \
        ::Vrn::Log::raiseAssertion(vrnAssertMsg_, __FILE__, static_cast<uint64_t>(__LINE__)); \
    } while (0)

// Check: fails as VRN_FAIL with the message when the condition is false.
#define VRN_ASSERT(cond, format, ...)                              \
    do {                                                           \
        if (!(cond)) VRN_FAIL((format)__VA_OPT__(, ) __VA_ARGS__); \
    } while (0)
