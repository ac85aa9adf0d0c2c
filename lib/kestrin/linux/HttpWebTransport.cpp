#include "HttpWebTransport.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <exception>
#include <map>
#include <memory>
#include <mutex>
#include <strings.h>
#include <thread>
#include <utility>

#include "HttpPolicy.h"
#include "common/Asio.h"
#include "common/DLog.h"
#include "common/Error.h"
#include "core/TransferLimit.h"
#include "platform/linux/MainRunLoop.h"

namespace Vrn::PlatformUtils::HttpWebTransport {
namespace {

using WebTransport::Reply;

constexpr long kAsyncTimeoutSeconds = 60;
constexpr long kSyncTimeoutSeconds = 20;
constexpr const char* kDigestHeader = "x-qf-digest";

// One transfer; the worker fills the reply, the main thread reads it after completion.
struct Transfer {
    WebConnection connection = 0;
    std::string url;
    std::string body;
    WebResponseDelegate* receiver = nullptr;
    int requestId = -1;

    std::atomic<bool> cancelFlag{false};
    bool cancelled = false;  // main thread only

    uint64_t maxBytes = TransferLimit::kDefaultMaxBytes;
    bool tooLarge = false;  // the body went past maxBytes

    long status = 0;
    bool badStatus = false;
    std::string digest;
    bool digestSeen = false;
    std::string response;
    std::string error;
    bool ok = false;
};

std::string trim(std::string text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

size_t onHeader(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    const size_t length = size * count;
    const std::string line(data, length);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new status line (after a 100 Continue, say) starts the headers over.
        const auto space = line.find(' ');
        const long code = space == std::string::npos ? 0 : std::strtol(line.c_str() + space + 1, nullptr, 10);
        t->status = code;
        t->digest.clear();
        t->digestSeen = false;
        if (code >= 200 && code != 200) {
            t->badStatus = true;
            return 0;  // a status other than 200 ends the transfer at once
        }
        return length;
    }
    const auto colon = line.find(':');
    if (colon != std::string::npos && colon == std::strlen(kDigestHeader) &&
        strncasecmp(line.c_str(), kDigestHeader, colon) == 0 && !t->digestSeen) {
        t->digestSeen = true;
        t->digest = trim(line.substr(colon + 1));
    }
    return length;
}

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    if (t->badStatus || t->cancelFlag.load()) return 0;
    const size_t length = size * count;
    if (t->response.size() + length > t->maxBytes) {
        t->tooLarge = true;
        return 0;
    }
    t->response.append(data, length);
    return length;
}

int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t)
{
    return static_cast<Transfer*>(user)->cancelFlag.load() ? 1 : 0;
}

struct EasyHandle {
    CURL* easy = nullptr;
    curl_slist* headers = nullptr;
    ~EasyHandle()
    {
        if (easy) curl_easy_cleanup(easy);
        if (headers) curl_slist_free_all(headers);
    }
};

void setUp(EasyHandle& h, Transfer& t, long timeoutSeconds)
{
    h.easy = curl_easy_init();
    if (!h.easy) return;
    t.maxBytes = TransferLimit::maxBytes();
    HttpPolicy::apply(h.easy, t.url);
    // curl's own "Expect: 100-continue" would hold larger bodies up; no cache may answer for
    // the server.
    h.headers = curl_slist_append(nullptr, "Expect:");
    h.headers = curl_slist_append(h.headers, "Cache-Control: no-cache");
    curl_easy_setopt(h.easy, CURLOPT_POST, 1L);
    curl_easy_setopt(h.easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.body.size()));
    curl_easy_setopt(h.easy, CURLOPT_POSTFIELDS, t.body.data());
    curl_easy_setopt(h.easy, CURLOPT_HTTPHEADER, h.headers);
    curl_easy_setopt(h.easy, CURLOPT_TIMEOUT, timeoutSeconds);
    // A declared length past the limit is refused before any of the body comes.
    curl_easy_setopt(h.easy, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(t.maxBytes));
    curl_easy_setopt(h.easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(h.easy, CURLOPT_HEADERDATA, &t);
    curl_easy_setopt(h.easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(h.easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(h.easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(h.easy, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(h.easy, CURLOPT_NOPROGRESS, 0L);
}

void conclude(Transfer& t, CURLcode result)
{
    if (result == CURLE_FILESIZE_EXCEEDED) t.tooLarge = true;
    t.ok = result == CURLE_OK && t.status == 200 && !t.badStatus && !t.tooLarge;
    if (!t.ok) {
        std::string().swap(t.response);  // frees what was received
        t.digest.clear();
        if (t.tooLarge) t.error = "the reply is " + TransferLimit::exceededMessage(t.maxBytes) + ": " + t.url;
        else if (!t.badStatus && result != CURLE_OK) t.error = curl_easy_strerror(result);
    }
}

void eraseLive(WebConnection connection);

// Finished transfers for the main run loop, which reports them as soon as it is signalled.
struct Finished {
    std::mutex mutex;
    std::deque<std::shared_ptr<Transfer>> transfers;
};

Finished& finished()
{
    // Never destroyed: the worker may still post while the program's statics go.
    static Finished* const instance = new Finished;
    return *instance;
}

// Main thread: reports a finished transfer to its receiver.
void complete(const std::shared_ptr<Transfer>& t)
{
    if (t->cancelled) return;
    eraseLive(t->connection);
    if (!t->error.empty()) VRN_LOG_ERROR("NSURLConnection Error: %s", t->error.c_str());
    t->receiver->webRequestComplete(t->requestId, t->url, t->ok ? t->digest : std::string(),
                                    t->ok ? t->response : std::string(), t->ok, int(t->ok ? 200 : t->status));
}

// Main thread: reports what has finished, in order, each transfer once.
void completeFinished()
{
    for (;;) {
        std::shared_ptr<Transfer> t;
        {
            std::lock_guard<std::mutex> lock(finished().mutex);
            if (finished().transfers.empty()) return;
            t = std::move(finished().transfers.front());
            finished().transfers.pop_front();
        }
        try {
            complete(t);
        } catch (const std::exception& e) {
            // As the frame tick reports what its drain throws.
            Error::showError("ENGINE_TIMENODE_PASSTIME_ERROR", e.what());
        }
    }
}

// The main run loop reports the transfer between frames; the main-thread queue reports it in the
// next frame when no run loop waits (a program or test that only runs frames), whichever comes first.
void deliver(const std::shared_ptr<Transfer>& t)
{
    {
        std::lock_guard<std::mutex> lock(finished().mutex);
        finished().transfers.push_back(t);
    }
    Asio::postToMainThread(completeFinished);
    sg::MainRunLoop::signal();
}

// The worker thread: one curl multi handle over every running transfer.
class Worker {
public:
    Worker()
    {
        // The main-thread queue must outlive the worker, which posts into it until it stops.
        Asio::postToMainThread([] {});
        HttpPolicy::globalInit();
        m_multi = curl_multi_init();
        m_thread = std::thread([this] { run(); });
    }
    ~Worker()
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_stop = true;
        }
        curl_multi_wakeup(m_multi);
        m_thread.join();
        for (auto& [easy, entry] : m_running) curl_multi_remove_handle(m_multi, easy);
        m_running.clear();
        curl_multi_cleanup(m_multi);
    }

    void add(std::shared_ptr<Transfer> t)
    {
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            m_incoming.push_back(std::move(t));
        }
        curl_multi_wakeup(m_multi);
    }
    void wake() { curl_multi_wakeup(m_multi); }

private:
    struct Running {
        std::shared_ptr<Transfer> transfer;
        std::unique_ptr<EasyHandle> handle;
    };

    void run()
    {
        for (;;) {
            std::deque<std::shared_ptr<Transfer>> incoming;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_stop) return;
                incoming.swap(m_incoming);
            }
            for (auto& t : incoming) {
                auto handle = std::make_unique<EasyHandle>();
                setUp(*handle, *t, kAsyncTimeoutSeconds);
                if (!handle->easy) {
                    t->error = "unable to create a transfer";
                    conclude(*t, CURLE_FAILED_INIT);
                    deliver(t);
                    continue;
                }
                CURL* easy = handle->easy;
                curl_multi_add_handle(m_multi, easy);
                m_running[easy] = Running{t, std::move(handle)};
            }
            int running = 0;
            curl_multi_perform(m_multi, &running);
            int left = 0;
            while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
                if (msg->msg != CURLMSG_DONE) continue;
                auto it = m_running.find(msg->easy_handle);
                if (it == m_running.end()) continue;
                auto t = it->second.transfer;
                const CURLcode result = msg->data.result;
                curl_multi_remove_handle(m_multi, msg->easy_handle);
                m_running.erase(it);
                if (t->cancelFlag.load()) continue;
                conclude(*t, result);
                deliver(t);
            }
            curl_multi_poll(m_multi, nullptr, 0, 200, nullptr);
        }
    }

    CURLM* m_multi = nullptr;
    std::thread m_thread;
    std::mutex m_mutex;
    bool m_stop = false;
    std::deque<std::shared_ptr<Transfer>> m_incoming;
    std::map<CURL*, Running> m_running;  // worker thread only
};

// The transport of the process: the registry of live transfers (main thread) and the worker
// that runs them. Made on first use and ended by shutdown(). It is held by a plain pointer, not
// as a static of its own: server APIs held by statics (the alias store's, the engine channel's)
// may be destroyed after it, and their cancels must then find no transport, not a destroyed one.
struct Transport {
    Transport() : source(sg::MainRunLoop::addSource(completeFinished)) {}
    ~Transport() { sg::MainRunLoop::removeSource(source); }

    sg::MainRunLoop::SourceId source;
    std::map<WebConnection, std::shared_ptr<Transfer>> live;
    Worker worker;  // last member: stopped and joined before the registry goes
};

Transport* g_transport = nullptr;
bool g_exiting = false;  // the statics are being destroyed: no new transport
WebConnection g_nextConnection = 1;

// Ends the transport with the statics of a program that did not call shutdown() itself. Made
// after the main-thread queue the worker posts into, so it runs before that queue goes.
struct ShutdownAtExit {
    ~ShutdownAtExit()
    {
        shutdown();
        g_exiting = true;
    }
};

Transport* transport()
{
    if (!g_transport && !g_exiting) {
        g_transport = new Transport;
        static ShutdownAtExit guard;
    }
    return g_transport;
}

void eraseLive(WebConnection connection)
{
    if (g_transport) g_transport->live.erase(connection);
}

}  // namespace

WebConnection startWebRequest(const std::string& url, const std::string& body, WebResponseDelegate* receiver,
                              int requestId)
{
    Transport* current = transport();
    if (!current) {
        VRN_LOG_ERROR("NSURLConnection Error: the program is ending; not sent: %s", url.c_str());
        return 0;
    }
    auto t = std::make_shared<Transfer>();
    t->connection = g_nextConnection++;
    t->url = url;
    t->body = body;
    t->receiver = receiver;
    t->requestId = requestId;
    current->live[t->connection] = t;
    if (!HttpPolicy::isAllowedUrl(url)) {
        t->error = "refused URL (https, or http to loopback only): " + url;
        deliver(t);
    } else {
        current->worker.add(t);
    }
    return t->connection;
}

void cancelWebRequest(WebConnection connection)
{
    // After shutdown() nothing runs any more, so there is nothing to cancel.
    if (!g_transport) return;
    auto& live = g_transport->live;
    auto it = live.find(connection);
    if (it == live.end()) return;
    it->second->cancelled = true;
    it->second->cancelFlag.store(true);
    live.erase(it);
    g_transport->worker.wake();
}

void shutdown()
{
    Transport* current = std::exchange(g_transport, nullptr);
    if (!current) return;
    // Completions already queued for the main thread see the flag and stay silent.
    for (auto& [connection, t] : current->live) {
        t->cancelled = true;
        t->cancelFlag.store(true);
    }
    if (!current->live.empty()) VRN_LOG_INFO("Dropping %zu pending web requests", current->live.size());
    delete current;  // joins the worker, then frees its transfers
    std::lock_guard<std::mutex> lock(finished().mutex);
    finished().transfers.clear();
}

Reply sendWebRequestSync(const std::string& url, const std::string& body)
{
    Reply reply;
    if (!HttpPolicy::isAllowedUrl(url)) {
        VRN_LOG_ERROR("NSURLConnection Error: refused URL (https, or http to loopback only): %s", url.c_str());
        return reply;
    }
    Transfer t;
    t.url = url;
    t.body = body;
    EasyHandle h;
    setUp(h, t, kSyncTimeoutSeconds);
    if (!h.easy) return reply;
    const CURLcode result = curl_easy_perform(h.easy);
    conclude(t, result);
    if (!t.error.empty()) VRN_LOG_ERROR("NSURLConnection Error: %s", t.error.c_str());
    reply.success = t.ok;
    reply.status = int(t.status);
    reply.digest = t.digest;
    reply.body = t.response;
    return reply;
}

class CurlTransport final : public WebTransport::Transport {
public:
    WebConnection startWebRequest(const std::string& url, const std::string& body, WebResponseDelegate* receiver,
                                  int requestId) override
    {
        return HttpWebTransport::startWebRequest(url, body, receiver, requestId);
    }
    void cancelWebRequest(WebConnection connection) override { HttpWebTransport::cancelWebRequest(connection); }
    void shutdown() override { HttpWebTransport::shutdown(); }
    Reply sendWebRequestSync(const std::string& url, const std::string& body) override
    {
        return HttpWebTransport::sendWebRequestSync(url, body);
    }
    bool isAllowedUrl(const std::string& url) override { return HttpPolicy::isAllowedUrl(url); }
};

WebTransport::Transport& instance()
{
    // Never destroyed: owners of requests held by statics may cancel while the program ends.
    static CurlTransport* const curl = new CurlTransport;
    return *curl;
}

}  // namespace Vrn::PlatformUtils::HttpWebTransport

namespace Vrn::PlatformUtils {

std::string sendSynchronousRequest(const std::string& url, const std::string& body)
{
    WebTransport::Reply reply = HttpWebTransport::sendWebRequestSync(url, body);
    return reply.success ? std::move(reply.body) : std::string();
}

}  // namespace Vrn::PlatformUtils
