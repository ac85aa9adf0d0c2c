#include "core/Download/DownloadAssetQueue.h"
#include "common/CheckedAt.h"

#include <atomic>

#include "common/DLog.h"
#include "core/Download/Download.h"

namespace Vrn::Download::detail {
namespace {

std::atomic<int64_t> g_nextEntryId{0};

[[noreturn]] void badIndex(const char* indexName, uint64_t value, const char* container)
{
    VRN_INVALID_KEY(container, indexName, std::to_string(value));
}

}  // namespace

AssetQueue::AssetQueue(AssetDescriptor&& asset) : m_asset(std::move(asset)), m_id(g_nextEntryId++) {}

AssetQueue::AssetQueue(const std::string& url, const std::string& fileName)
    : m_asset(fileName, AssetDescriptor::Exact, AssetDescriptor::NotLocalized), m_id(g_nextEntryId++)
{
    const auto names = m_asset.getFilenames();
    if (names.empty()) badIndex("0", 0, "m_asset.getFilenames()");
    m_variants.push_back({url, names.front()});
}

void AssetQueue::ensureVariants()
{
    if (!m_variants.empty()) return;
    const std::string& base = getContentUrl();
    for (const std::string& name : m_asset.getFilenames()) m_variants.push_back({base + name, name});
}

const AssetQueue::Variant& AssetQueue::current() const
{
    if (m_curVariant >= m_variants.size()) badIndex("m_curVariant", m_curVariant, "m_variants");
    return m_variants[m_curVariant];
}

const std::string& AssetQueue::currentFileName() const
{
    return current().fileName;
}

const std::string& AssetQueue::currentUrl() const
{
    return current().url;
}

void AssetQueue::nextVariant()
{
    if (isLastVariant()) VRN_FAIL("Already at last fallback for %s", m_asset.assetId().c_str());
    ++m_curVariant;
}

std::string toString(const AssetQueue& entry)
{
    return Vrn::toString(entry.m_asset);
}

}  // namespace Vrn::Download::detail
