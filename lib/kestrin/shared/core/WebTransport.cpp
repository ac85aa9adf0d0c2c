#include "core/WebTransport.h"

#include <atomic>
#include <memory>
#include <set>

#include "common/Asio.h"
#include "common/DLog.h"

namespace Vrn::WebTransport {
namespace {

std::atomic<Transport*> g_transport{nullptr};

// Requests refused for want of a transport, until their failure is delivered or they are cancelled.
std::set<WebConnection>& refused()
{
    // Never destroyed: owners of requests held by statics may cancel while the program ends.
    static auto* const connections = new std::set<WebConnection>;
    return *connections;
}
WebConnection g_nextRefused = WebConnection(1) << 62;  // never one a transport hands out

void reportMissing(const std::string& url)
{
    VRN_LOG_ERROR("Web request error: no web transport is registered by the platform layer; not sent: %s",
                  url.c_str());
}

}  // namespace

void setTransport(Transport* transport)
{
    g_transport.store(transport);
}

bool hasTransport()
{
    return g_transport.load() != nullptr;
}

WebConnection startWebRequest(const std::string& url, const std::string& body, WebResponseDelegate* receiver,
                              int requestId)
{
    if (Transport* transport = g_transport.load()) return transport->startWebRequest(url, body, receiver, requestId);
    reportMissing(url);
    const WebConnection connection = g_nextRefused++;
    refused().insert(connection);
    Asio::postToMainThread([connection, receiver, requestId, url] {
        if (refused().erase(connection) == 0) return;  // cancelled meanwhile
        receiver->webRequestComplete(requestId, url, std::string(), std::string(), false, 0);
    });
    return connection;
}

void cancelWebRequest(WebConnection connection)
{
    if (refused().erase(connection) != 0) return;
    if (Transport* transport = g_transport.load()) transport->cancelWebRequest(connection);
}

void shutdown()
{
    refused().clear();
    if (Transport* transport = g_transport.load()) transport->shutdown();
}

Reply sendWebRequestSync(const std::string& url, const std::string& body)
{
    if (Transport* transport = g_transport.load()) return transport->sendWebRequestSync(url, body);
    reportMissing(url);
    return {};
}

bool isAllowedUrl(const std::string& url)
{
    Transport* transport = g_transport.load();
    return transport && transport->isAllowedUrl(url);
}

}  // namespace Vrn::WebTransport
