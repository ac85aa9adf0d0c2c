// libcurl transfers for the download queue, driven without threads from poll().

#include "HttpDownload.h"

#include <curl/curl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <vector>

#include "HttpPolicy.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/MD5.h"
#include "core/TransferLimit.h"

namespace Vrn::PlatformUtils {
namespace {

std::string lower(std::string text)
{
    for (char& c : text) c = char(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string trim(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) return {};
    const auto last = text.find_last_not_of(" \t\r\n");
    return std::string(text.substr(first, last - first + 1));
}

struct Transfer {
    std::string url;
    std::string destination;
    std::string temporary;
    DownloadDelegate* delegate = nullptr;
    std::FILE* file = nullptr;
    MD5 md5;
    uint64_t size = 0;
    uint64_t maxBytes = TransferLimit::kDefaultMaxBytes;
    bool tooLarge = false;  // the body went past maxBytes
    long status = 0;
    CURL* handle = nullptr;
    bool statusChecked = false;
    bool statusRefused = false;
    bool writeFailed = false;
    bool etagSeen = false;
    std::string etag;
    char errorText[CURL_ERROR_SIZE] = {};
};

// Creates "<destination>_XXXXXX.tmp" exclusively (0600); the name is unique among every writer.
std::FILE* createTemporary(const std::string& destination, std::string& name)
{
    name = destination + "_XXXXXX.tmp";
    const int fd = ::mkstemps(name.data(), 4);
    if (fd < 0) return nullptr;
    std::FILE* file = ::fdopen(fd, "wb");
    if (!file) {
        ::close(fd);
        std::remove(name.c_str());
    }
    return file;
}

class HttpDownload final : public DownloadPlatform {
public:
    HttpDownload()
    {
        HttpPolicy::globalInit();
        m_multi = curl_multi_init();
    }

    ~HttpDownload() override
    {
        for (auto& [handle, transfer] : m_transfers) {
            curl_multi_remove_handle(m_multi, handle);
            curl_easy_cleanup(handle);
            if (transfer->file) std::fclose(transfer->file);
            std::remove(transfer->temporary.c_str());
        }
        curl_multi_cleanup(m_multi);
    }

    void startDownload(const std::string& url, const std::string& destination, DownloadDelegate& delegate) override
    {
        if (!HttpPolicy::isAllowedUrl(url)) {
            m_ready.push_back({&delegate, {url, 5, 0, "Refused URL: only https, or http to a loopback host", ""}});
            return;
        }
        auto transfer = std::make_unique<Transfer>();
        transfer->url = url;
        transfer->destination = destination;
        transfer->delegate = &delegate;
        transfer->maxBytes = TransferLimit::maxBytes();
        transfer->file = createTemporary(destination, transfer->temporary);
        if (!transfer->file) {
            const std::string reason = std::strerror(errno);
            m_ready.push_back({&delegate, {url, 5, 0, "Cannot create the temporary file: " + reason, ""}});
            return;
        }

        CURL* handle = curl_easy_init();
        if (!handle) {
            std::fclose(transfer->file);
            std::remove(transfer->temporary.c_str());
            m_ready.push_back({&delegate, {url, 5, 0, "Cannot start the transfer", ""}});
            return;
        }
        transfer->handle = handle;
        HttpPolicy::apply(handle, url);
        curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT, 30L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, 60L);
        // A declared length past the limit is refused before any of the body comes.
        curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE, curl_off_t(transfer->maxBytes));
        curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, transfer->errorText);
        curl_easy_setopt(handle, CURLOPT_HEADERFUNCTION, &HttpDownload::onHeader);
        curl_easy_setopt(handle, CURLOPT_HEADERDATA, transfer.get());
        curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, &HttpDownload::onBody);
        curl_easy_setopt(handle, CURLOPT_WRITEDATA, transfer.get());
        curl_multi_add_handle(m_multi, handle);
        m_transfers.emplace(handle, std::move(transfer));
    }

    void poll() override
    {
        int running = 0;
        curl_multi_perform(m_multi, &running);
        std::vector<std::pair<DownloadDelegate*, DownloadPlatformResult>> done = std::move(m_ready);
        m_ready.clear();
        int left = 0;
        while (CURLMsg* message = curl_multi_info_read(m_multi, &left)) {
            if (message->msg != CURLMSG_DONE) continue;
            CURL* handle = message->easy_handle;
            const CURLcode code = message->data.result;
            auto it = m_transfers.find(handle);
            if (it == m_transfers.end()) continue;
            std::unique_ptr<Transfer> transfer = std::move(it->second);
            m_transfers.erase(it);
            curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &transfer->status);
            curl_multi_remove_handle(m_multi, handle);
            curl_easy_cleanup(handle);
            done.emplace_back(transfer->delegate, finish(*transfer, code));
        }
        for (auto& [delegate, result] : done) delegate->downloadComplete(result);
    }

    std::size_t runningCount() const override { return m_transfers.size(); }

private:
    static size_t onHeader(char* data, size_t size, size_t count, void* user)
    {
        auto* transfer = static_cast<Transfer*>(user);
        const std::string_view line(data, size * count);
        if (line.rfind("HTTP/", 0) == 0) {
            // A new status line (after a 100 Continue) starts the headers over.
            transfer->etagSeen = false;
            transfer->etag.clear();
            return size * count;
        }
        const auto colon = line.find(':');
        if (colon != std::string_view::npos && lower(std::string(line.substr(0, colon))) == "etag") {
            transfer->etagSeen = true;
            transfer->etag = trim(line.substr(colon + 1));
        }
        return size * count;
    }

    static size_t onBody(char* data, size_t size, size_t count, void* user)
    {
        auto* transfer = static_cast<Transfer*>(user);
        // A status other than 200 ends the transfer before any of its body is kept.
        if (!transfer->statusChecked) {
            transfer->statusChecked = true;
            long status = 0;
            curl_easy_getinfo(transfer->handle, CURLINFO_RESPONSE_CODE, &status);
            transfer->statusRefused = status != 200;
        }
        const size_t bytes = size * count;
        if (transfer->statusRefused) return 0;
        if (transfer->size + bytes > transfer->maxBytes) {
            transfer->tooLarge = true;
            return 0;
        }
        if (std::fwrite(data, 1, bytes, transfer->file) != bytes) {
            transfer->writeFailed = true;
            return 0;
        }
        transfer->md5.update(data, bytes);
        transfer->size += bytes;
        return bytes;
    }

    static DownloadPlatformResult finish(Transfer& t, CURLcode code)
    {
        // Buffered data that cannot be written out is a failed write, never a short file.
        if (std::fclose(t.file) != 0 && code == CURLE_OK) t.writeFailed = true;
        t.file = nullptr;
        DownloadPlatformResult result{t.url, 0, 0, {}, {}};
        if ((code == CURLE_OK && t.status != 200) || t.statusRefused) {
            std::remove(t.temporary.c_str());
            result.error = 4;
            result.httpStatus = uint16_t(t.status);
            return result;
        }
        if (t.tooLarge || code == CURLE_FILESIZE_EXCEEDED) {
            std::remove(t.temporary.c_str());
            result.error = 1;
            result.detail = TransferLimit::exceededMessage(t.maxBytes);
            result.message = "The download is " + result.detail;
            VRN_LOG_ERROR("Download of %s failed: %s", t.url.c_str(), result.message.c_str());
            return result;
        }
        if (code != CURLE_OK || t.writeFailed) {
            std::remove(t.temporary.c_str());
            result.error = 5;
            result.message = t.writeFailed ? "Failed to write the downloaded data"
                                           : (t.errorText[0] ? t.errorText : curl_easy_strerror(code));
            return result;
        }
        t.md5.finalize();
        const std::string expected = "\"" + t.md5.hexDigest() + "\"";
        std::string etagFailure;
        if (!t.etagSeen) etagFailure = "ETag is not available.";
        else if (lower(t.etag) != expected) etagFailure = "ETag/MD5 mismatch.";
        if (t.size == 0 || !etagFailure.empty()) {
            VRN_CLOG("File failed: %s %llu", t.temporary.c_str(), static_cast<unsigned long long>(t.size));
            std::remove(t.temporary.c_str());
            result.error = etagFailure.empty() ? 2 : 6;
            result.message = etagFailure;
            return result;
        }
        std::error_code ec;
        if (std::filesystem::exists(t.destination, ec)) {
            VRN_CLOG_NAMED(t.destination.c_str(), "File: %s exists, overwriting", t.destination.c_str());
            // One more try before giving up: the file may have been busy.
            if (!std::filesystem::remove(t.destination, ec) && ec) std::filesystem::remove(t.destination, ec);
            if (ec) {
                std::remove(t.temporary.c_str());
                result.error = 7;
                result.message = ec.message();
                return result;
            }
        }
        std::filesystem::rename(t.temporary, t.destination, ec);
        if (ec) {
            std::remove(t.temporary.c_str());
            result.error = 8;
            result.message = ec.message();
            return result;
        }
        result.httpStatus = 200;
        return result;
    }

    CURLM* m_multi = nullptr;
    std::map<CURL*, std::unique_ptr<Transfer>> m_transfers;
    std::vector<std::pair<DownloadDelegate*, DownloadPlatformResult>> m_ready;
};

}  // namespace

std::unique_ptr<DownloadPlatform> makeHttpDownload()
{
    return std::make_unique<HttpDownload>();
}

}  // namespace Vrn::PlatformUtils
