#include "core/Download/DownloadPlatform.h"

#include <mutex>
#include <utility>
#include <vector>

#include "common/DLog.h"

namespace Vrn {
namespace {

std::mutex g_factoryMutex;

DownloadPlatform::Factory& factory()
{
    static DownloadPlatform::Factory registered;
    return registered;
}

// Stands in when the platform layer registered no transfers: each download fails at the next poll.
class NoTransfers final : public DownloadPlatform {
public:
    void startDownload(const std::string& url, const std::string&, DownloadDelegate& delegate) override
    {
        VRN_LOG_ERROR("Download of %s failed: no HTTP transfers are registered by the platform layer", url.c_str());
        m_failed.emplace_back(&delegate, DownloadPlatformResult{url, 5, 0, "No HTTP transfers registered", ""});
    }
    void poll() override
    {
        auto failed = std::exchange(m_failed, {});
        for (auto& [delegate, result] : failed) delegate->downloadComplete(result);
    }
    std::size_t runningCount() const override { return 0; }

private:
    std::vector<std::pair<DownloadDelegate*, DownloadPlatformResult>> m_failed;
};

}  // namespace

void DownloadPlatform::setHttpFactory(Factory made)
{
    std::lock_guard lock(g_factoryMutex);
    factory() = std::move(made);
}

std::unique_ptr<DownloadPlatform> DownloadPlatform::makeHttp()
{
    Factory made;
    {
        std::lock_guard lock(g_factoryMutex);
        made = factory();
    }
    if (made) return made();
    return std::make_unique<NoTransfers>();
}

}  // namespace Vrn
