#pragma once
// One requested asset inside the download queue: its candidate downloads (variants) and the one
// being tried.

#include <cstdint>
#include <string>
#include <vector>

#include "core/Asset/AssetDescriptor.h"

namespace Vrn::Download::detail {

class AssetQueue {
public:
    struct Variant {
        std::string url;
        std::string fileName;
    };

    explicit AssetQueue(AssetDescriptor&& asset);
    // Exactly this URL and file name.
    AssetQueue(const std::string& url, const std::string& fileName);

    int64_t id() const { return m_id; }
    // Builds the variants from the asset's candidate names when there are none yet.
    void ensureVariants();
    const std::string& currentFileName() const;
    const std::string& currentUrl() const;
    bool isLastVariant() const { return m_curVariant + 1 >= m_variants.size(); }
    void nextVariant();

    AssetDescriptor m_asset;
    std::vector<Variant> m_variants;
    uint64_t m_curVariant = 0;
    uint64_t m_retryCount = 0;

private:
    const Variant& current() const;

    int64_t m_id;
};

std::string toString(const AssetQueue& entry);

}  // namespace Vrn::Download::detail
