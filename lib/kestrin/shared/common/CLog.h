#pragma once
// The content-error log: errors in downloaded content are counted per source, format and
// contexts, logged at every occurrence and announced as a ContentLog note; the caller returns a
// neutral value and goes on.

#include <map>
#include <string>
#include <string_view>

#include "common/StringUtils.h"

namespace Vrn {
namespace CLog {

struct Entry {
    std::string message;      // formatted message of the first occurrence; not compared
    std::string_view source;  // module name of the reporting file
    std::string format;       // the unformatted message format
    std::string context1, context2, context3, context4, context5;

    bool operator<(const Entry& other) const;
};

using Registry = std::map<Entry, int>;
using Element = Registry::value_type;

// The process-wide registry (never shrinks).
Registry& registry();

Element* record(Registry& registry, const std::string& message, std::string_view source, const std::string& format,
                const std::string& context1 = {}, const std::string& context2 = {}, const std::string& context3 = {},
                const std::string& context4 = {}, const std::string& context5 = {});
Element* recordNamed(const std::string& message, std::string_view source, const char* format, const char* context);
Element* recordWithContext(const std::string& message, std::string_view source, const char* format,
                           const char* context1, const char* context2);

// "source: message (count: N)".
std::string describe(const Element& element);

}  // namespace CLog

// The note announced for every occurrence; m_entry stays valid for the rest of the process.
struct ContentLog {
    const CLog::Element* m_entry = nullptr;
};

}  // namespace Vrn

// Reports a content error from the calling file.
#define VRN_CLOG(fmt_, ...)                                                                        \
    ::Vrn::CLog::record(::Vrn::CLog::registry(), ::Vrn::StringUtils::format((fmt_)__VA_OPT__(, ) __VA_ARGS__), \
                        VRN_MODULE_NAME(), (fmt_))
#define VRN_CLOG_NAMED(context_, fmt_, ...)                                                               \
    ::Vrn::CLog::recordNamed(::Vrn::StringUtils::format((fmt_)__VA_OPT__(, ) __VA_ARGS__), VRN_MODULE_NAME(), \
                             (fmt_), (context_))
#define VRN_CLOG_CONTEXT(context1_, context2_, fmt_, ...)                                                        \
    ::Vrn::CLog::recordWithContext(::Vrn::StringUtils::format((fmt_)__VA_OPT__(, ) __VA_ARGS__), VRN_MODULE_NAME(), \
                                   (fmt_), (context1_), (context2_))
