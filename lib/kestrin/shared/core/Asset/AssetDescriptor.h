#pragma once
// An asset asked for by id, with its sizing and localisation options, and the candidate file
// names derived from them for this device, most specific first.

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

namespace Vrn {

class AssetDescriptor {
public:
    enum Sizing : int32_t { Full = 0, Reduced = 1, Exact = 2 };
    enum Localization : int32_t { Localized = 0, LocalizedWhenNamed = 1, NotLocalized = 2 };

    // An empty id is fatal.
    AssetDescriptor(std::string assetId, int32_t sizing, int32_t localization);

    const std::string& assetId() const { return m_assetId; }
    const std::string& unscaledName() const { return m_unscaledName; }
    const std::string& preferredName() const { return m_preferredName; }
    int32_t sizing() const { return m_sizing; }
    int32_t localization() const { return m_localization; }
    void setLocalization(int32_t localization) { m_localization = localization; }

    bool isLocalized() const;
    // Localised names for the player's locales, then the sized name itself.
    std::vector<std::string> getFilenames() const;

private:
    std::string m_assetId;
    std::string m_unscaledName;
    std::string m_preferredName;
    int32_t m_sizing;
    int32_t m_localization;
};

std::ostream& operator<<(std::ostream& out, const AssetDescriptor& asset);
std::string toString(const AssetDescriptor& asset);

}  // namespace Vrn
