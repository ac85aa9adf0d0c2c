#include "common/DLog.h"

#include <array>
#include <atomic>
#include <memory>
#include <cstdarg>
#include <cstdio>
#include <cstring>
#include <stdexcept>

#include "common/Asio.h"
#include "common/Hooks.h"

namespace Vrn::Log {
namespace {

// The lines this file writes for a failed check carry these line numbers.
constexpr int kAssertionFailureLine = 84;
constexpr int kAssertionMessageLine = 85;

std::set<std::string, std::less<>>& filterSet()
{
    static std::set<std::string, std::less<>> s;
    return s;
}

std::atomic<uintptr_t> g_mainThread{0};

uintptr_t currentThreadId()
{
    // The address of a thread-local object tells threads apart and is never 0.
    static thread_local char marker;
    return reinterpret_cast<uintptr_t>(&marker);
}

const std::string& thisFile()
{
    static const std::string f(__FILE__);
    return f;
}

std::string trimSpace(const std::string& s)
{
    auto isSpace = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r';
    };
    std::size_t b = 0, e = s.size();
    while (b < e && isSpace(s[b])) ++b;
    while (e > b && isSpace(s[e - 1])) --e;
    return s.substr(b, e - b);
}

void defaultConsole(const char* text)
{
    std::fprintf(stderr, "%s\n", text);
}

}  // namespace

std::string_view sourceNameView(std::string_view path)
{
    std::string_view name;
    constexpr std::string_view kEngine = "kestrin/shared/";
    constexpr std::string_view kShared = "shared/";
    if (auto p = path.find(kEngine); p != std::string_view::npos) {
        name = path.substr(p + kEngine.size());
    } else if (auto q = path.find(kShared); q != std::string_view::npos) {
        name = path.substr(q + kShared.size());
    } else {
        auto slash = path.rfind('/');
        name = slash == std::string_view::npos ? path : path.substr(slash + 1);
    }
    if (auto dot = name.rfind('.'); dot != std::string_view::npos) name = name.substr(0, dot);
    return name;
}

std::string sourceName(const std::string& path)
{
    return std::string(sourceNameView(path));
}

bool passesFilter(std::string_view name)
{
    const auto& f = filterSet();
    if (f.empty() || f.find(name) != f.end()) return true;
    auto slash = name.find('/');
    return slash != std::string_view::npos && f.find(name.substr(0, slash)) != f.end();
}

void writeLine(Level level, const char* text)
{
    if (level < Info || level > Error) return;
    if (auto w = Hooks::registry().consoleLog)
        w(text);
    else
        defaultConsole(text);
}

static void vlog(Level level, const std::string& file, int line, const char* format, va_list args)
{
    const std::string_view name = sourceNameView(file);
    if (!passesFilter(name)) return;

    std::string prefixed = "[";
    prefixed.append(name).append("]:").append(std::to_string(line)).append(" ");
    prefixed += format;
    char buffer[kLineBufferSize] = {};
    std::vsnprintf(buffer, sizeof buffer, prefixed.c_str(), args);
    // The console adds the line feed: a message that already ends with one is still one line.
    for (std::size_t end = std::strlen(buffer); end > 0 && (buffer[end - 1] == '\n' || buffer[end - 1] == '\r');)
        buffer[--end] = '\0';

    const uintptr_t self = currentThreadId();
    uintptr_t main = g_mainThread.load();
    if (main == 0) {
        g_mainThread.store(self);
        main = self;
    }
    if (main == self) {
        writeLine(level, buffer);
        return;
    }
    struct Record {
        Level level;
        std::string name;
        std::array<char, kLineBufferSize> text;
    };
    auto rec = std::make_shared<Record>();
    rec->level = level;
    rec->name = name;
    std::memcpy(rec->text.data(), buffer, kLineBufferSize);
    Asio::postToMainThread([rec] { writeLine(rec->level, rec->text.data()); });
}

void internalLog(Level level, const std::string& file, int line, const char* format, ...)
{
    va_list args;
    va_start(args, format);
    vlog(level, file, line, format, args);
    va_end(args);
}

std::string formatAssertion(const char* format, const char* file, uint64_t line, ...)
{
    char buffer[kLineBufferSize] = {};
    va_list args;
    va_start(args, line);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    internalLog(Error, thisFile(), kAssertionFailureLine, "Assertion failure in %s at line %llu", file,
                static_cast<unsigned long long>(line));
    internalLog(Error, thisFile(), kAssertionMessageLine, "    %s", buffer);
    return std::string(buffer);
}

void raiseAssertion(const std::string& message, const char* file, uint64_t line)
{
    const std::string copy(message.c_str());
    if (auto report = Hooks::registry().reportAssert) report(copy, file, line);
    throw std::runtime_error(copy);
}

void loadLogFilter()
{
    const auto& hooks = Hooks::registry();
    if (!hooks.fileFullPath || !hooks.readFile) return;
    if (hooks.fileFullPath("logfilter").empty()) return;
    std::string text;
    if (!hooks.readFile(text, "logfilter")) return;
    std::string rest = trimSpace(text);
    while (!rest.empty()) {
        auto comma = rest.find(',');
        std::string piece = rest.substr(0, comma);
        rest = comma == std::string::npos ? std::string() : rest.substr(comma + 1);
        filterSet().insert(trimSpace(piece));
    }
}

const std::set<std::string, std::less<>>& logFilter()
{
    return filterSet();
}

namespace testing {
void reset()
{
    filterSet().clear();
    g_mainThread.store(0);
}
}  // namespace testing

}  // namespace Vrn::Log
