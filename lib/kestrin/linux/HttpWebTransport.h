#pragma once
// The web requests of the server API and the business event sender on libcurl. Transfers run on
// one worker thread; completions come back through the main-thread queue, exactly one per request
// unless it is cancelled first:
//   a 200 reply: (id, url, the "x-qf-digest" header (name in any letter case; empty when
//   absent), body, true, 200); any other status: (id, url, "", "", false, status), the body
//   unread; a failed connection: logged, then (id, url, "", "", false, the status so far or 0).
// POSTs time out after 60 s, the blocking variant after 20 s. A reply body past
// TransferLimit::maxBytes() fails the transfer.

#include "core/WebTransport.h"

namespace Vrn::PlatformUtils::HttpWebTransport {

// --- the operations behind Vrn::WebTransport ---
WebConnection startWebRequest(const std::string& url, const std::string& body, WebResponseDelegate* receiver,
                              int requestId);
void cancelWebRequest(WebConnection connection);
void shutdown();
WebTransport::Reply sendWebRequestSync(const std::string& url, const std::string& body);

// The process's transport, registered with Vrn::WebTransport::setTransport.
WebTransport::Transport& instance();

}  // namespace Vrn::PlatformUtils::HttpWebTransport

namespace Vrn::PlatformUtils {

// A blocking POST (20 s time-out): the reply body of a 200 reply, empty otherwise.
std::string sendSynchronousRequest(const std::string& url, const std::string& body);

}  // namespace Vrn::PlatformUtils
