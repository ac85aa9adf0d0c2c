#pragma once
// The deployment settings of a run: server and asset hosts and the request and alias salts, read
// and the transfer size limit, from "settings.json" under $XDG_CONFIG_HOME/kestrin (default ~/.config/kestrin). Missing hosts
// default to a local run against the stand-in server on 127.0.0.1; missing salts are generated
// once and kept in the file (mode 0600), so the engine and a local stand-in share them. Salts are
// never logged.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Vrn::PlatformSettings {

struct Settings {
    std::string apiBaseUrl;     // "apiBaseUrl", ending in "/"
    std::string staticHostUrl;  // "staticHostUrl"
    std::string configHostUrl;  // "configHostUrl", empty when none
    std::string requestSaltPrefix;  // "requestSaltPrefix": 41 lower-case letters and digits
    std::string requestSaltSuffix;  // "requestSaltSuffix"
    std::string aliasSaltPrefix;    // "aliasSaltPrefix": 40 letters
    std::string aliasSaltSuffix;    // "aliasSaltSuffix"
    // "maxTransferBytes": the largest reply or download accepted; 0 (absent, not a positive
    // whole number) keeps the built-in limit.
    uint64_t maxTransferBytes = 0;
    // "pinnedHost" and "pinnedKeyHashes" ("sha256//<base64>;…"): the game server's host whose
    // TLS key must be one of the hashes; empty (no pinning) for the stand-in on 127.0.0.1.
    std::string pinnedHost;
    std::string pinnedKeyHashes;
    // "supportedOrientations": the interface orientation names the game supports (default: the
    // two landscape ones).
    std::vector<std::string> supportedOrientations;
};

inline constexpr const char* kDefaultApiBaseUrl = "http://127.0.0.1:8490/";
inline constexpr const char* kDefaultStaticHostUrl = "http://127.0.0.1:8490/static/";

// The settings file, from the environment at the time of the call.
std::filesystem::path settingsPath();

// Reads the file (a missing file is an empty one); salts it lacks are generated and written back.
// Runs started together agree: the first creation of the file is exclusive and every run returns
// the salts on disk. Throws std::runtime_error naming the file and the reason when it exists but
// cannot be read or is not a JSON object (it is then never written), or cannot be written.
Settings load(const std::filesystem::path& path);
inline Settings load() { return load(settingsPath()); }

// Hands the platform's own settings to the platform layer: the pinned key hashes of the game
// server's host to the HTTP transfers, the supported orientations to isOrientationSupported.
void applyToPlatform(const Settings& settings);

}  // namespace Vrn::PlatformSettings
