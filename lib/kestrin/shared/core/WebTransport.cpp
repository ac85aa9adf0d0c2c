#include "core/WebTransport.h"

#include <curl/curl.h>

#include <atomic>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <strings.h>
#include <thread>

#include "common/Asio.h"
#include "common/DLog.h"

namespace Vrn::WebTransport {
namespace {

constexpr long kAsyncTimeoutSeconds = 60;
constexpr long kSyncTimeoutSeconds = 20;
constexpr const char* kDigestHeader = "x-qf-digest";

void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

// One transfer; the worker fills the reply, the main thread reads it after completion.
struct Transfer {
    WebConnection connection = 0;
    std::string url;
    std::string body;
    WebResponseDelegate* receiver = nullptr;
    int requestId = -1;

    std::atomic<bool> cancelFlag{false};
    bool cancelled = false;  // main thread only

    long status = 0;
    bool badStatus = false;
    std::string digest;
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
        if (code >= 200 && code != 200) {
            t->badStatus = true;
            return 0;  // a status other than 200 ends the transfer at once
        }
        return length;
    }
    const auto colon = line.find(':');
    if (colon != std::string::npos && colon == std::strlen(kDigestHeader) &&
        strncasecmp(line.c_str(), kDigestHeader, colon) == 0)
        t->digest = trim(line.substr(colon + 1));
    return length;
}

size_t onBody(char* data, size_t size, size_t count, void* user)
{
    auto* t = static_cast<Transfer*>(user);
    if (t->badStatus || t->cancelFlag.load()) return 0;
    t->response.append(data, size * count);
    return size * count;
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
    // curl's own "Expect: 100-continue" would hold larger bodies up.
    h.headers = curl_slist_append(nullptr, "Expect:");
    curl_easy_setopt(h.easy, CURLOPT_URL, t.url.c_str());
    curl_easy_setopt(h.easy, CURLOPT_POST, 1L);
    curl_easy_setopt(h.easy, CURLOPT_POSTFIELDSIZE_LARGE, curl_off_t(t.body.size()));
    curl_easy_setopt(h.easy, CURLOPT_POSTFIELDS, t.body.data());
    curl_easy_setopt(h.easy, CURLOPT_HTTPHEADER, h.headers);
    curl_easy_setopt(h.easy, CURLOPT_TIMEOUT, timeoutSeconds);
    curl_easy_setopt(h.easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(h.easy, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(h.easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(h.easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(h.easy, CURLOPT_SSL_VERIFYHOST, 2L);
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
    t.ok = result == CURLE_OK && t.status == 200 && !t.badStatus;
    if (!t.ok) {
        t.response.clear();
        t.digest.clear();
        if (!t.badStatus && result != CURLE_OK) t.error = curl_easy_strerror(result);
    }
}

// Set when the transfer registry or the worker is destroyed at exit. Objects made before them
// (singletons owning a server API) still cancel their requests from their own destructors,
// later; those cancels then have nothing left to touch.
bool g_exiting = false;

std::map<WebConnection, std::shared_ptr<Transfer>>& liveTransfers()
{
    struct Registry {
        std::map<WebConnection, std::shared_ptr<Transfer>> transfers;
        ~Registry() { g_exiting = true; }
    };
    static Registry registry;
    return registry.transfers;
}

void deliver(const std::shared_ptr<Transfer>& t)
{
    Asio::postToMainThread([t] {
        if (t->cancelled) return;
        liveTransfers().erase(t->connection);
        if (!t->error.empty()) VRN_LOG_ERROR("Web request error: %s", t->error.c_str());
        t->receiver->webRequestComplete(t->requestId, t->url, t->ok ? t->digest : std::string(),
                                        t->ok ? t->response : std::string(), t->ok, int(t->ok ? 200 : t->status));
    });
}

// The worker thread: one curl multi handle over every running transfer.
class Worker {
public:
    Worker()
    {
        // The main-thread queue must outlive the worker, which posts into it until it stops.
        Asio::postToMainThread([] {});
        globalInit();
        m_multi = curl_multi_init();
        m_thread = std::thread([this] { run(); });
    }
    ~Worker()
    {
        g_exiting = true;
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

Worker& worker()
{
    static Worker w;
    return w;
}

WebConnection g_nextConnection = 1;

}  // namespace

bool isAllowedUrl(const std::string& url)
{
    globalInit();
    CURLU* parsed = curl_url();
    bool allowed = false;
    if (curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* scheme = nullptr;
        char* host = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &scheme, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &host, 0) == CURLUE_OK) {
            const std::string s = scheme, h = host;
            allowed = s == "https" || (s == "http" && (h == "127.0.0.1" || h == "[::1]" || h == "localhost"));
        }
        curl_free(scheme);
        curl_free(host);
    }
    curl_url_cleanup(parsed);
    return allowed;
}

WebConnection startWebRequest(const std::string& url, const std::string& body, WebResponseDelegate* receiver,
                              int requestId)
{
    auto t = std::make_shared<Transfer>();
    t->connection = g_nextConnection++;
    t->url = url;
    t->body = body;
    t->receiver = receiver;
    t->requestId = requestId;
    liveTransfers()[t->connection] = t;
    if (!isAllowedUrl(url)) {
        t->error = "refused URL (https, or http to loopback only): " + url;
        deliver(t);
    } else {
        worker().add(t);
    }
    return t->connection;
}

void cancelWebRequest(WebConnection connection)
{
    if (g_exiting) return;
    auto& live = liveTransfers();
    auto it = live.find(connection);
    if (it == live.end()) return;
    it->second->cancelled = true;
    it->second->cancelFlag.store(true);
    live.erase(it);
    worker().wake();
}

Reply sendWebRequestSync(const std::string& url, const std::string& body)
{
    Reply reply;
    if (!isAllowedUrl(url)) {
        VRN_LOG_ERROR("Web request error: refused URL (https, or http to loopback only): %s", url.c_str());
        return reply;
    }
    globalInit();
    Transfer t;
    t.url = url;
    t.body = body;
    EasyHandle h;
    setUp(h, t, kSyncTimeoutSeconds);
    if (!h.easy) return reply;
    const CURLcode result = curl_easy_perform(h.easy);
    conclude(t, result);
    if (!t.error.empty()) VRN_LOG_ERROR("Web request error: %s", t.error.c_str());
    reply.success = t.ok;
    reply.status = int(t.status);
    reply.digest = t.digest;
    reply.body = t.response;
    return reply;
}

}  // namespace Vrn::WebTransport
