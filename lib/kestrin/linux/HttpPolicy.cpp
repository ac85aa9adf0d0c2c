#include "HttpPolicy.h"

#include <curl/curl.h>

#include <cctype>
#include <mutex>

namespace Vrn::PlatformUtils::HttpPolicy {
namespace {

std::mutex g_pinMutex;
std::string g_pinnedHost;
std::string g_pinnedHashes;

std::string lower(std::string text)
{
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Scheme and host in lower case; false when the URL does not parse.
bool split(const std::string& url, std::string& scheme, std::string& host)
{
    globalInit();
    CURLU* parsed = curl_url();
    bool ok = false;
    if (parsed && curl_url_set(parsed, CURLUPART_URL, url.c_str(), 0) == CURLUE_OK) {
        char* s = nullptr;
        char* h = nullptr;
        if (curl_url_get(parsed, CURLUPART_SCHEME, &s, 0) == CURLUE_OK &&
            curl_url_get(parsed, CURLUPART_HOST, &h, 0) == CURLUE_OK) {
            scheme = lower(s);
            host = lower(h);
            ok = true;
        }
        curl_free(s);
        curl_free(h);
    }
    curl_url_cleanup(parsed);
    return ok;
}

bool isLoopback(const std::string& host)
{
    if (host == "localhost" || host == "[::1]") return true;
    // 127.0.0.0/8 written as four decimal numbers.
    if (host.rfind("127.", 0) != 0) return false;
    int parts = 0;
    std::size_t digits = 0;
    for (const char c : host) {
        if (c == '.') {
            if (digits == 0 || digits > 3) return false;
            ++parts;
            digits = 0;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            ++digits;
        } else {
            return false;
        }
    }
    return parts == 3 && digits > 0 && digits <= 3;
}

}  // namespace

void globalInit()
{
    static std::once_flag once;
    std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

bool isAllowedUrl(const std::string& url)
{
    std::string scheme, host;
    if (!split(url, scheme, host)) return false;
    return scheme == "https" || (scheme == "http" && isLoopback(host));
}

std::string hostOf(const std::string& url)
{
    std::string scheme, host;
    return split(url, scheme, host) ? host : std::string();
}

void setPinnedPublicKeys(const std::string& host, const std::string& hashes)
{
    std::lock_guard lock(g_pinMutex);
    g_pinnedHost = lower(host);
    g_pinnedHashes = hashes;
}

void apply(CURL* handle, const std::string& url)
{
    globalInit();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 0L);
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(handle, CURLOPT_SSL_VERIFYHOST, 2L);
    std::string hashes;
    {
        std::lock_guard lock(g_pinMutex);
        if (!g_pinnedHost.empty() && !g_pinnedHashes.empty() && hostOf(url) == g_pinnedHost) hashes = g_pinnedHashes;
    }
    // libcurl copies the text.
    if (!hashes.empty()) curl_easy_setopt(handle, CURLOPT_PINNEDPUBLICKEY, hashes.c_str());
}

}  // namespace Vrn::PlatformUtils::HttpPolicy
