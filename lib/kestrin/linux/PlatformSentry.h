#pragma once
// The crash-report bridge. Reports go to a transport; the default one appends one JSON line per
// report to "crash-reports.jsonl" in the per-user state directory.

#include <cstdint>
#include <functional>
#include <map>
#include <string>

namespace Vrn::PlatformSentry {

struct Report {
    std::string message;
    std::map<std::string, std::string> extra;  // "file", "line", …
};

using Transport = std::function<void(const Report&)>;

// Replaces the transport (tests, or a real service client); an empty one restores the default.
void setTransport(Transport transport);

// Sends "Assert: " + message with the file's last path component and the line.
void reportAssert(const std::string& message, const char* file, uint64_t line);

}  // namespace Vrn::PlatformSentry
