#include "PlatformSentry.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>

namespace Vrn::PlatformSentry {
namespace {

std::mutex g_mutex;
Transport g_transport;

std::string jsonEscape(const std::string& s)
{
    std::string out;
    for (unsigned char c : s) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (c < 0x20) {
                char buf[8];
                std::snprintf(buf, sizeof buf, "\\u%04x", c);
                out += buf;
            } else {
                out += static_cast<char>(c);
            }
        }
    }
    return out;
}

void writeToFile(const Report& r)
{
    const char* state = std::getenv("XDG_STATE_HOME");
    const char* home = std::getenv("HOME");
    std::filesystem::path dir = (state && state[0] == '/') ? std::filesystem::path(state)
                                                           : std::filesystem::path(home ? home : "/tmp") / ".local/state";
    dir /= "kestrin";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    std::ofstream out(dir / "crash-reports.jsonl", std::ios::app);
    out << "{\"message\":\"" << jsonEscape(r.message) << "\"";
    for (const auto& [k, v] : r.extra) out << ",\"" << jsonEscape(k) << "\":\"" << jsonEscape(v) << "\"";
    out << "}\n";
}

}  // namespace

void setTransport(Transport transport)
{
    std::lock_guard lock(g_mutex);
    g_transport = std::move(transport);
}

void reportAssert(const std::string& message, const char* file, uint64_t line)
{
    std::string path = file ? file : "";
    const auto slash = path.rfind('/');
    Report r{"Assert: " + message,
             {{"file", slash == std::string::npos ? path : path.substr(slash + 1)}, {"line", std::to_string(line)}}};
    std::lock_guard lock(g_mutex);
    if (g_transport)
        g_transport(r);
    else
        writeToFile(r);
}

}  // namespace Vrn::PlatformSentry
