#pragma once
// HTTP POST for the server API and the business event sender. The transfers themselves belong to
// the platform layer, which registers its transport at start-up (on Linux: libcurl, TLS peers
// verified, plain http only to loopback hosts, redirects not followed, a reply body past
// TransferLimit::maxBytes() failing the transfer). Without a registered transport every request
// fails at once and the missing registration is logged.

#include <cstdint>
#include <string>

#include "core/ServerApi.h"

namespace Vrn::WebTransport {

struct Reply {
    bool success = false;  // a 200 reply arrived whole
    int status = 0;
    std::string digest;  // the "x-qf-digest" header, empty when absent
    std::string body;
};

// What the platform layer provides.
class Transport {
public:
    virtual ~Transport() = default;
    virtual WebConnection startWebRequest(const std::string& url, const std::string& body,
                                          WebResponseDelegate* receiver, int requestId) = 0;
    virtual void cancelWebRequest(WebConnection connection) = 0;
    virtual void shutdown() = 0;
    virtual Reply sendWebRequestSync(const std::string& url, const std::string& body) = 0;
    virtual bool isAllowedUrl(const std::string& url) = 0;
};

// --- registration (the platform layer, at start-up) ---
// The transport is not owned and must outlive its use; null removes it.
void setTransport(Transport* transport);
bool hasTransport();

// --- requests ---
// Starts a POST of the body (60 s time-out). The receiver hears exactly once, on the main
// thread, unless the transfer is cancelled first: (id, url, digest, body, true, 200) for a 200
// reply, (id, url, "", "", false, status) otherwise (status 0 when no response arrived).
WebConnection startWebRequest(const std::string& url, const std::string& body, WebResponseDelegate* receiver,
                              int requestId);
// No report follows. Main thread; a no-op after shutdown().
void cancelWebRequest(WebConnection connection);
// Cancels every pending transfer (none reports) and stops the transport's worker. The program
// calls it on its way out, while everything the transfers touch is alive; a later request starts
// a new worker. Main thread.
void shutdown();
// A blocking POST (20 s time-out) on the calling thread.
Reply sendWebRequestSync(const std::string& url, const std::string& body);

// Whether a URL may be used: https, or http to a loopback host (false without a transport).
bool isAllowedUrl(const std::string& url);

}  // namespace Vrn::WebTransport
