#include "platform/linux/HttpAsynConnection.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>

#include "common/DLog.h"
#include "platform/Data.h"
#include "platform/FileUtils.h"

namespace sg {

namespace {
void initCurlOnce() {
    static const bool done = [] {
        curl_global_init(CURL_GLOBAL_DEFAULT);
        return true;
    }();
    (void)done;
}

std::string trim(const std::string& s) {
    std::size_t a = 0;
    std::size_t b = s.size();
    while (a < b && std::isspace(static_cast<unsigned char>(s[a]))) ++a;
    while (b > a && std::isspace(static_cast<unsigned char>(s[b - 1]))) --b;
    return s.substr(a, b - a);
}
}  // namespace

HttpAsynConnection::HttpAsynConnection() { initCurlOnce(); }

HttpAsynConnection::~HttpAsynConnection() { cleanUp(); }

void HttpAsynConnection::cleanUp() {
    if (multi_ && easy_) curl_multi_remove_handle(static_cast<CURLM*>(multi_), static_cast<CURL*>(easy_));
    if (easy_) curl_easy_cleanup(static_cast<CURL*>(easy_));
    if (multi_) curl_multi_cleanup(static_cast<CURLM*>(multi_));
    if (headerList_) curl_slist_free_all(static_cast<curl_slist*>(headerList_));
    easy_ = nullptr;
    multi_ = nullptr;
    headerList_ = nullptr;
}

std::string HttpAsynConnection::statusText(int64_t code) {
    switch (code) {
        case 100: return "Continue";
        case 200: return "OK";
        case 201: return "Created";
        case 202: return "Accepted";
        case 204: return "No Content";
        case 206: return "Partial Content";
        case 301: return "Moved Permanently";
        case 302: return "Found";
        case 304: return "Not Modified";
        case 400: return "Bad Request";
        case 401: return "Unauthorized";
        case 403: return "Forbidden";
        case 404: return "Not Found";
        case 405: return "Method Not Allowed";
        case 408: return "Request Timeout";
        case 409: return "Conflict";
        case 429: return "Too Many Requests";
        case 500: return "Internal Server Error";
        case 501: return "Not Implemented";
        case 502: return "Bad Gateway";
        case 503: return "Service Unavailable";
        case 504: return "Gateway Timeout";
        default: break;
    }
    if (code >= 100 && code < 200) return "Informational";
    if (code >= 200 && code < 300) return "Success";
    if (code >= 300 && code < 400) return "Redirection";
    if (code >= 400 && code < 500) return "Client Error";
    return "Server Error";
}

std::string HttpAsynConnection::derToPem(const std::vector<uint8_t>& der) {
    static const char* const kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    std::string encoded;
    for (std::size_t i = 0; i < der.size(); i += 3) {
        const uint32_t b0 = der[i];
        const uint32_t b1 = i + 1 < der.size() ? der[i + 1] : 0;
        const uint32_t b2 = i + 2 < der.size() ? der[i + 2] : 0;
        const uint32_t v = (b0 << 16) | (b1 << 8) | b2;
        encoded += kAlphabet[(v >> 18) & 63];
        encoded += kAlphabet[(v >> 12) & 63];
        encoded += i + 1 < der.size() ? kAlphabet[(v >> 6) & 63] : '=';
        encoded += i + 2 < der.size() ? kAlphabet[v & 63] : '=';
    }
    std::string pem = "-----BEGIN CERTIFICATE-----\n";
    for (std::size_t i = 0; i < encoded.size(); i += 64) pem += encoded.substr(i, 64) + "\n";
    pem += "-----END CERTIFICATE-----\n";
    return pem;
}

bool HttpAsynConnection::startRequest(const Request& request) {
    cleanUp();
    VRN_LOG_INFO("Starting to load %s", srcURL.c_str());
    finish = false;
    responseData.clear();
    getDataTime = 0;
    responseError.clear();
    responseHeader.clear();
    pendingHeaders_.clear();
    responseCode = 0;
    statusString.clear();
    responseSeen_ = false;
    cancelled_ = false;

    CURL* easy = curl_easy_init();
    CURLM* multi = curl_multi_init();
    easy_ = easy;
    multi_ = multi;
    if (!easy || !multi) {
        didFailWithError("cannot create the connection");
        return false;
    }
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_TIMEOUT, request.timeoutSeconds);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, &HttpAsynConnection::onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, this);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &HttpAsynConnection::onData);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
    if (!sslFile.empty()) {
        // The named certificate becomes the only trust anchor.
        const std::string path = FileUtils::getInstance()->resolvePath(sslFile + ".der");
        const Data der = path.empty() ? Data() : FileUtils::getInstance()->readBinaryFile(path);
        if (der.getSize() <= 0) {
            didFailWithError("trust anchor " + sslFile + ".der not found");
            return false;
        }
        caPem_ = derToPem(std::vector<uint8_t>(der.getBytes(), der.getBytes() + der.getSize()));
        curl_blob blob{caPem_.data(), caPem_.size(), CURL_BLOB_NOCOPY};
        curl_easy_setopt(easy, CURLOPT_CAINFO_BLOB, &blob);
    }
    curl_slist* list = nullptr;
    for (const std::string& header : request.headers) list = curl_slist_append(list, header.c_str());
    headerList_ = list;
    if (list) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, list);
    if (request.method == "POST" || !request.body.empty()) {
        requestBody_ = request.body;
        curl_easy_setopt(easy, CURLOPT_POSTFIELDS, requestBody_.data());
        curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE, static_cast<long>(requestBody_.size()));
    }
    if (request.method != "GET" && request.method != "POST") {
        curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, request.method.c_str());
    }
    curl_multi_add_handle(multi, easy);
    return true;
}

void HttpAsynConnection::runOnce(int waitMilliseconds) {
    if (finish || !multi_) return;
    auto* multi = static_cast<CURLM*>(multi_);
    int running = 0;
    curl_multi_perform(multi, &running);
    if (running > 0) {
        curl_multi_poll(multi, nullptr, 0, waitMilliseconds, nullptr);
        curl_multi_perform(multi, &running);
    }
    int left = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &left)) {
        if (message->msg != CURLMSG_DONE) continue;
        if (cancelled_) continue;
        if (message->data.result == CURLE_OK) {
            if (!responseSeen_) didReceiveResponse();
            if (!finish) connectionDidFinishLoading();
        } else {
            didFailWithError(curl_easy_strerror(message->data.result));
        }
    }
}

size_t HttpAsynConnection::onHeader(char* data, size_t size, size_t count, void* self) {
    auto* connection = static_cast<HttpAsynConnection*>(self);
    const std::string line(data, size * count);
    if (line.rfind("HTTP/", 0) == 0) {
        // A new response (after a redirect or an interim one) starts its own header block.
        connection->pendingHeaders_.clear();
    } else {
        const std::size_t colon = line.find(':');
        if (colon != std::string::npos) {
            connection->pendingHeaders_[trim(line.substr(0, colon))] = trim(line.substr(colon + 1));
        }
    }
    return size * count;
}

size_t HttpAsynConnection::onData(char* data, size_t size, size_t count, void* self) {
    auto* connection = static_cast<HttpAsynConnection*>(self);
    if (!connection->responseSeen_) connection->didReceiveResponse();
    if (connection->cancelled_) return 0;  // ends the transfer
    connection->didReceiveData(data, size * count);
    return size * count;
}

void HttpAsynConnection::didReceiveResponse() {
    responseSeen_ = true;
    VRN_LOG_INFO("Received response from request to url %s", srcURL.c_str());
    long code = 0;
    curl_easy_getinfo(static_cast<CURL*>(easy_), CURLINFO_RESPONSE_CODE, &code);
    responseHeader = pendingHeaders_;
    responseCode = code;
    statusString = statusText(code);
    if (code >= 200 && code <= 299) {
        responseData.clear();
    } else {
        cancelled_ = true;
        finish = true;
    }
}

void HttpAsynConnection::didReceiveData(const char* data, size_t length) {
    responseData.insert(responseData.end(), data, data + length);
    getDataTime += 1;
}

void HttpAsynConnection::didFailWithError(const std::string& error) {
    responseError = error;
    finish = true;
}

void HttpAsynConnection::connectionDidFinishLoading() { finish = true; }

}  // namespace sg
