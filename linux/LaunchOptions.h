#pragma once
// The command line of the host program.

#include <optional>
#include <string>
#include <vector>

namespace Vrn::Host {

struct LaunchOptions {
    bool headless = false;           // --headless, or no display to open a window on
    std::optional<double> seconds;   // --seconds N: run that long, then leave as if sent away
    std::string serverUrl;           // --server URL: the game server's base URL instead of the settings'
    bool help = false;               // --help
};

// Seconds a headless run lasts when --seconds is not given.
inline constexpr double kDefaultHeadlessSeconds = 20;

// Parses the arguments after the program name; on a bad argument returns nothing and sets error.
std::optional<LaunchOptions> parseLaunchOptions(const std::vector<std::string>& args, std::string& error);

// A base URL with one trailing "/"; empty when the text is not an http or https URL with a host.
std::string normalizeServerUrl(const std::string& url);

const char* usageText();

}  // namespace Vrn::Host
