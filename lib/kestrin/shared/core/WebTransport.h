#pragma once
// HTTP POST for the server API over libcurl. Transfers run on one worker thread; completions
// come back through the main-thread queue. TLS peers are verified; plain http is accepted only
// for loopback hosts. Redirects are not followed. A reply body past TransferLimit::maxBytes()
// fails the transfer.

#include <cstdint>
#include <string>

#include "core/ServerApi.h"

namespace Vrn::WebTransport {

// Starts a POST of the body (60 s time-out). The receiver hears exactly once, on the main
// thread, unless the transfer is cancelled first: (id, url, digest, body, true, 200) for a 200
// reply, (id, url, "", "", false, status) otherwise (status 0 when no response arrived).
WebConnection startWebRequest(const std::string& url, const std::string& body, WebResponseDelegate* receiver,
                              int requestId);
// No report follows. Main thread; a no-op after shutdown().
void cancelWebRequest(WebConnection connection);
// Cancels every pending transfer (none reports) and joins the worker. The program calls it on
// its way out, while everything the transfers touch is alive; a later request starts a new
// worker. Main thread.
void shutdown();

struct Reply {
    bool success = false;  // a 200 reply arrived whole
    int status = 0;
    std::string digest;  // the "x-qf-digest" header, empty when absent
    std::string body;
};
// A blocking POST (20 s time-out) on the calling thread.
Reply sendWebRequestSync(const std::string& url, const std::string& body);

// Whether a URL may be used: https, or http to 127.0.0.1, ::1 or localhost.
bool isAllowedUrl(const std::string& url);

}  // namespace Vrn::WebTransport
