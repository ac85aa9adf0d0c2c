#pragma once
// The rules every libcurl transfer of this platform follows: which URLs may be fetched (https,
// or plain http to a loopback host), TLS peers verified, no redirects, http and https only, and
// public-key pinning of the game server's host. The pinned host and its key hashes are settings
// of the run; with none, nothing is pinned (the stand-in on 127.0.0.1).

#include <string>

typedef void CURL;

namespace Vrn::PlatformUtils::HttpPolicy {

// --- URLs ---
// https, or http to localhost, [::1] or 127.0.0.0/8 (as libcurl parses the URL).
bool isAllowedUrl(const std::string& url);
// The URL's host in lower case, empty when it cannot be parsed.
std::string hostOf(const std::string& url);

// --- pinning ---
// Transfers to the host (letter case ignored) accept only a server key among the hashes, given
// as libcurl takes them ("sha256//<base64>;sha256//<base64>"). An empty host or empty hashes
// switch pinning off.
void setPinnedPublicKeys(const std::string& host, const std::string& hashes);

// --- transfers ---
// Sets the options above on a handle for the URL (the URL itself included). Starts libcurl's
// global state on first use.
void apply(CURL* handle, const std::string& url);
void globalInit();

}  // namespace Vrn::PlatformUtils::HttpPolicy
