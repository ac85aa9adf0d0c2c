#include "view/AnimationPool.h"

#include <algorithm>
#include <vector>

#include "common/DLog.h"
#include "common/StringUtils.h"
#include "core/Asset/AssetDescriptor.h"
#include "core/ConfigurationSet.h"
#include "core/Download/Download.h"
#include "core/FileCacheManager.h"
#include "core/ImageManager.h"
#include "common/Random.h"
#include "view/ScreenScale.h"

namespace Vrn {

namespace {

constexpr int32_t kDownloadPriority = 3;

}  // namespace

AnimationPool& AnimationPool::getInstance()
{
    static AnimationPool pool;
    return pool;
}

AnimationPool::AnimationPool()
    : m_poolSize(ConfigurationSet::getInstance().getIntOr("animationPoolSize", 10)),
      m_poolTime(ConfigurationSet::getInstance().getIntOr("animationPoolTime", 20))
{
}

std::string AnimationPool::imageNameFor(const std::string& plist)
{
    const std::size_t dot = plist.rfind('.');
    VRN_ASSERT(dot != std::string::npos, "invalid image name");
    return plist.substr(0, dot) + ".png";
}

std::string AnimationPool::plistNameFor(const std::string& image)
{
    const std::size_t dot = image.rfind('.');
    VRN_ASSERT(dot != std::string::npos, "invalid plist name");
    return image.substr(0, dot) + ".plist";
}

void AnimationPool::request(const std::string& plist, const AnimationRequestorHandle& requestor)
{
    m_requestors[plist].insert(requestor);
    m_requested.insert(plist);
    if (!verify(plist)) downloadSheet(plist);
}

void AnimationPool::unsubscribe(const std::string& plist, const AnimationRequestorHandle& requestor)
{
    const auto found = m_requestors.find(plist);
    if (found == m_requestors.end()) return;
    found->second.erase(requestor);
    if (found->second.empty()) dropName(plist);
}

void AnimationPool::dropName(const std::string& plist)
{
    m_requestors.erase(plist);
    m_requested.erase(plist);
    m_active.erase(plist);
}

bool AnimationPool::verify(const std::string& plist)
{
    const float assetScale = ScreenScale::getAssetScale(0);
    const std::string scaled =
        assetScale > 1.0f ? StringUtils::addScaleSuffix(plist, static_cast<int>(assetScale)) : plist;
    const std::string image = ImageManager::stripCompressedSuffix(imageNameFor(scaled));
    FileCacheManager& files = FileCacheManager::getInstance();
    const bool plistFound = !files.getFullPath(scaled).empty();
    const bool imageFound = !files.getFullPath(image).empty();
    if (plistFound && imageFound) {
        m_verified.insert(plist);
        if (static_cast<int>(m_active.size()) < m_poolSize) {
            m_active.insert(plist);
            notifyRequestors(plist, true);
        }
        return true;
    }
    Log::internalLog(Log::Error, __FILE__, __LINE__, "Plist not verified: %d:%s %d:%s", plistFound ? 1 : 0,
                     scaled.c_str(), imageFound ? 1 : 0, image.c_str());
    return false;
}

void AnimationPool::downloadSheet(const std::string& plist) { enqueueFile(plist, true); }

void AnimationPool::enqueueFile(const std::string& name, bool isPlist)
{
    Download::enqueue(AssetDescriptor(name, 0, 0),
                      Download::Callback(
                          [isPlist](AnimationPool& self, const Download::Result& r) {
                              const std::string file = r.descriptor ? r.descriptor->assetId() : std::string();
                              if (file.empty()) return;
                              if (isPlist) self.onPlistDownloaded(file);
                              else self.onImageDownloaded(file);
                          },
                          *this),
                      kDownloadPriority);
}

void AnimationPool::onPlistDownloaded(const std::string& name)
{
    enqueueFile(ImageManager::stripCompressedSuffix(imageNameFor(name)), false);
}

void AnimationPool::onImageDownloaded(const std::string& name)
{
    const std::string plist = plistNameFor(name);
    // A sheet nobody wants any more is left alone.
    if (m_requested.count(plist)) verify(plist);
}

void AnimationPool::notifyRequestors(const std::string& plist, bool added)
{
    const auto found = m_requestors.find(plist);
    if (found == m_requestors.end()) return;
    const std::set<AnimationRequestorHandle> requestors = found->second;
    for (const AnimationRequestorHandle& handle : requestors) {
        if (handle.expired()) {
            unsubscribe(plist, handle);
            continue;
        }
        if (added) handle.requestor->animationReady(plist);
        else handle.requestor->animationUnloaded(plist);
    }
}

void AnimationPool::refresh(float fraction)
{
    VRN_ASSERT(fraction > 0.0f && fraction <= 1.0f, "Invalid AnimationPool::refresh");
    std::vector<std::string> names;
    for (const auto& [name, set] : m_requestors) names.push_back(name);
    for (const std::string& name : names) {
        std::set<AnimationRequestorHandle>& set = m_requestors[name];
        for (auto it = set.begin(); it != set.end();) it = it->expired() ? set.erase(it) : std::next(it);
        if (set.empty()) dropName(name);
    }
    if (static_cast<int>(m_requested.size()) <= m_poolSize) return;

    const std::set<std::string> before = m_active;
    std::vector<std::string> candidates;
    for (const std::string& name : m_requested) {
        if (m_verified.count(name)) candidates.push_back(name);
    }
    for (std::size_t i = candidates.size(); i > 1; --i) {
        const std::size_t j = static_cast<std::size_t>(randomInt(0, static_cast<int>(i) - 1));
        std::swap(candidates[i - 1], candidates[j]);
    }
    if (static_cast<int>(candidates.size()) > m_poolSize) candidates.resize(static_cast<std::size_t>(m_poolSize));
    m_active = std::set<std::string>(candidates.begin(), candidates.end());
    for (const std::string& name : before) {
        if (!m_active.count(name)) notifyRequestors(name, false);
    }
    for (const std::string& name : m_active) {
        if (!before.count(name)) notifyRequestors(name, true);
    }
}

}  // namespace Vrn
