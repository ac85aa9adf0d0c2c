#include "LaunchOptions.h"

#include <cmath>
#include <cstdlib>

namespace Vrn::Host {

std::string normalizeServerUrl(const std::string& url)
{
    std::string scheme;
    if (url.rfind("http://", 0) == 0) scheme = "http://";
    else if (url.rfind("https://", 0) == 0) scheme = "https://";
    else return {};
    const std::string rest = url.substr(scheme.size());
    if (rest.empty() || rest[0] == '/' || rest[0] == ':') return {};
    for (char c : rest)
        if (static_cast<unsigned char>(c) <= ' ' || c == '\x7f') return {};
    std::string out = url;
    while (out.size() > scheme.size() && out.back() == '/') out.pop_back();
    return out + "/";
}

std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error)
{
    LaunchOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& arg = args[i];
        auto value = [&](std::string& out) {
            if (i + 1 >= args.size()) {
                error = "missing value for " + arg;
                return false;
            }
            out = args[++i];
            return true;
        };
        std::string text;
        if (arg == "--headless") {
            options.headless = true;
        } else if (arg == "--help" || arg == "-h") {
            options.help = true;
        } else if (arg == "--seconds") {
            if (!value(text)) return std::nullopt;
            char* end = nullptr;
            const double seconds = std::strtod(text.c_str(), &end);
            if (text.empty() || *end != '\0' || !std::isfinite(seconds) || seconds <= 0) {
                error = "--seconds wants a positive number, not \"" + text + "\"";
                return std::nullopt;
            }
            options.seconds = seconds;
        } else if (arg == "--server") {
            if (!value(text)) return std::nullopt;
            options.serverUrl = normalizeServerUrl(text);
            if (options.serverUrl.empty()) {
                error = "--server wants an http:// or https:// URL, not \"" + text + "\"";
                return std::nullopt;
            }
        } else {
            error = "unknown argument \"" + arg + "\"";
            return std::nullopt;
        }
    }
    return options;
}

const char* usageText()
{
    return "usage: kestrin [--headless] [--seconds N] [--server URL]\n"
           "  --headless    draw off-screen even when a display is available\n"
           "  --seconds N   leave after N seconds (headless runs default to 20)\n"
           "  --server URL  the game server's base URL (default: the settings file's apiBaseUrl)\n";
}

}  // namespace Vrn::Host
