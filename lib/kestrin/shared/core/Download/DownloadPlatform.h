#pragma once
// The platform's file transfers: an HTTP GET streamed to a temporary file beside the
// destination, its MD5 checked against the response's ETag, then moved into place. Completions
// are reported from poll(), on the thread that calls it (the main thread). The platform layer
// registers the factory of its transfers at start-up.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace Vrn {

struct DownloadPlatformResult {
    std::string url;
    int32_t error = 0;
    uint16_t httpStatus = 0;
    std::string message;
    std::string detail;
};

class DownloadDelegate {
public:
    virtual ~DownloadDelegate() = default;
    virtual void downloadComplete(const DownloadPlatformResult& result) = 0;
};

class DownloadPlatform {
public:
    virtual ~DownloadPlatform() = default;
    // Starts a transfer and returns at once.
    virtual void startDownload(const std::string& url, const std::string& destination, DownloadDelegate& delegate) = 0;
    // Moves running transfers on and reports those that ended.
    virtual void poll() = 0;
    virtual std::size_t runningCount() const = 0;

    // The platform's HTTP transfers, made by the registered factory. Without one, every download
    // fails at once with code 5 and the missing registration is logged.
    static std::unique_ptr<DownloadPlatform> makeHttp();

    // --- registration (the platform layer, at start-up) ---
    using Factory = std::function<std::unique_ptr<DownloadPlatform>()>;
    // An empty factory removes the registration.
    static void setHttpFactory(Factory factory);
};

}  // namespace Vrn
