#include "core/Download/Download.h"

#include <atomic>
#include <mutex>

#include "core/Download/DownloadQueue.h"

namespace Vrn::Download {
namespace {

std::atomic<int64_t> g_nextRequestId{1};

std::mutex& downloadMutex()
{
    static std::mutex mutex;
    return mutex;
}

std::function<std::string()>& contentUrlSource()
{
    static std::function<std::string()> source;
    return source;
}

}  // namespace

int64_t nextRequestId()
{
    return g_nextRequestId++;
}

const char* errorText(int32_t error)
{
    switch (error) {
        case kNoError: return "No error";
        case kInvalidFileSize: return "Invalid file size";
        case kEmptyFile: return "Empty file";
        case kNoHttpResponse: return "No HTTP response";
        case kHttpStatusError: return "HTTP status error";
        case kNetworkError: return "Network error";
        case kFailedToWriteFile: return "Failed to write file";
        case kFailedToDeleteOldFile: return "Failed to delete old file";
        case kFailedToRenameFile: return "Failed to rename file";
        default: return "Unknown error";
    }
}

std::string resultText(int32_t error, uint16_t httpStatus, const std::string& detail)
{
    if (error == kNoError) return "No error";
    std::string text = std::string("Download error: '") + errorText(error) + "'";
    if (!detail.empty()) text += " - " + detail;
    if (httpStatus != 0) text += " - " + std::to_string(httpStatus);
    return text;
}

std::string Result::toString() const
{
    return resultText(error, httpStatus, detail);
}

bool isBareFileName(std::string_view name)
{
    return !name.empty() && name != "." && name.find_first_of(std::string_view("/\\\0", 3)) == std::string_view::npos &&
           name.find("..") == std::string_view::npos;
}

int64_t enqueue(AssetDescriptor asset, Callback callback, int32_t priority)
{
    std::lock_guard lock(downloadMutex());
    return detail::getQueue().enqueue(std::move(asset), std::move(callback), priority);
}

int64_t enqueueUrl(const std::string& url, const std::string& fileName, Callback callback, int32_t priority)
{
    std::lock_guard lock(downloadMutex());
    return detail::getQueue().enqueueUrl(url, fileName, std::move(callback), priority);
}

void cancelForOwner(const void* owner)
{
    std::lock_guard lock(downloadMutex());
    detail::getQueue().cancelForOwner(owner);
}

void reset()
{
    std::lock_guard lock(downloadMutex());
    detail::getQueue().reset();
}

void setContentUrlSource(std::function<std::string()> source)
{
    contentUrlSource() = std::move(source);
}

std::function<std::string()> getContentUrlSource()
{
    return contentUrlSource();
}

const std::string& getContentUrl()
{
    static const std::string url = contentUrlSource() ? contentUrlSource()() : std::string();
    return url;
}

}  // namespace Vrn::Download
