#pragma once
// Registers this platform's HTTP transfers with the engine core: the download queue's file
// downloads (HttpDownload) and the web requests (HttpWebTransport), both on libcurl under the
// rules of HttpPolicy.

#include <string>

namespace Vrn::PlatformUtils {

void registerTransfers();

// The public-key pinning of the game server's host, from the run's settings; empty values pin
// nothing.
void setPinnedPublicKeys(const std::string& host, const std::string& hashes);

}  // namespace Vrn::PlatformUtils
