#pragma once
// Download requests: an asset (or a URL and file name) fetched into the file cache, answered on
// the main thread through a callback bound to its owner's lifetime.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "common/Notif/NCTraits.h"
#include "core/Asset/AssetDescriptor.h"

namespace Vrn::Download {

// What a callback receives; the pointers are valid only during the call.
struct Result {
    int64_t requestId = 0;
    const AssetDescriptor* descriptor = nullptr;
    const std::string* fileName = nullptr;
    std::string url;
    int32_t error = 0;
    uint16_t httpStatus = 0;
    std::string message;
    std::string detail;

    // "No error", or "Download error: '<text>'" with the detail and status when present.
    std::string toString() const;
};

enum Error : int32_t {
    kNoError = 0,
    kInvalidFileSize = 1,
    kEmptyFile = 2,
    kNoHttpResponse = 3,
    kHttpStatusError = 4,
    kNetworkError = 5,
    kFailedToWriteFile = 6,
    kFailedToDeleteOldFile = 7,
    kFailedToRenameFile = 8,
};
const char* errorText(int32_t error);
std::string resultText(int32_t error, uint16_t httpStatus, const std::string& detail);
// The text of a result's error (resultText of its code, detail and status).
inline std::string describeError(const Result& result)
{
    return resultText(result.error, result.httpStatus, result.detail);
}

// A download callback: the owner's address (requests are merged and cancelled by it) and the
// completion, which runs only while the owner lives.
class Callback : public SafeCallback<void(const Result&)> {
public:
    Callback() = default;
    template <class F, LifetimeOwner Owner>
    Callback(F&& fn, Owner& owner) : SafeCallback(std::forward<F>(fn), owner), m_owner(std::addressof(owner))
    {
    }

    const void* owner() const { return m_owner; }
    bool isValid() const { return isAlive(); }
    void clear()
    {
        m_owner = nullptr;
        m_callback = nullptr;
        m_isOwnerAlive = nullptr;
    }

private:
    const void* m_owner = nullptr;
};

int64_t nextRequestId();

// Stages a request; a descriptor whose localisation is not "never" is stored as "when named".
int64_t enqueue(AssetDescriptor asset, Callback callback, int32_t priority);
// Fetches exactly this URL into the file name. An empty or unsafe URL or name does nothing.
int64_t enqueueUrl(const std::string& url, const std::string& fileName, Callback callback, int32_t priority);
// Drops every callback of the owner; running transfers go on.
void cancelForOwner(const void* owner);
// Forgets staged requests, callbacks and completions (restart); transfers go on.
void reset();

// The base URL of downloadable assets, fixed at its first use.
const std::string& getContentUrl();
// Where the content URL comes from (the application configuration's "content-url", else the
// game's static host); registered by the engine at start-up.
void setContentUrlSource(std::function<std::string()> source);
std::function<std::string()> getContentUrlSource();

// A file name as received from a server is used only when it is a bare name.
bool isBareFileName(std::string_view name);

}  // namespace Vrn::Download
