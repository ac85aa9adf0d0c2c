#include "core/Asset/AssetDescriptor.h"

#include <algorithm>
#include <cctype>
#include <ostream>
#include <sstream>

#include "common/DLog.h"
#include "common/Localization/LocalDataManager.h"
#include "common/StringUtils.h"
#include "core/AssetScale.h"
#include "core/ImageManager.h"

namespace Vrn {
namespace {

bool containsIgnoreCase(const std::string& text, const std::string& lowerNeedle)
{
    std::string lower = text;
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return lower.find(lowerNeedle) != std::string::npos;
}

// "hero@2x.png" -> "hero.png": the last "@" and the two characters after it go.
std::string unscaled(const std::string& name)
{
    const std::size_t at = name.rfind('@');
    if (at == std::string::npos) return name;
    std::string out = name;
    out.erase(at, 3);
    return out;
}

std::string withLocale(const std::string& name, const std::string& locale)
{
    const std::string tag = "(" + locale + ")";
    const std::size_t mark = name.find_first_of(".@");
    if (mark == std::string::npos || mark == 0) return name + tag;
    return name.substr(0, mark) + tag + name.substr(mark);
}

}  // namespace

AssetDescriptor::AssetDescriptor(std::string assetId, int32_t sizing, int32_t localization)
    : m_assetId(std::move(assetId)), m_sizing(sizing), m_localization(localization)
{
    if (m_assetId.empty()) VRN_FAIL("Requesting empty assetId");
    m_preferredName = m_assetId;
    if (m_assetId.find(".compressed") != std::string::npos || m_assetId.find(".pvr.sgz") != std::string::npos)
        m_preferredName = ImageManager::resolveCompressedName(m_assetId);
    m_unscaledName = unscaled(m_preferredName);
}

bool AssetDescriptor::isLocalized() const
{
    switch (m_localization) {
        case Localized: return true;
        case LocalizedWhenNamed: return containsIgnoreCase(m_assetId, "localize");
        case NotLocalized: return false;
        default: VRN_FAIL("Unhandled enum case");
    }
}

std::vector<std::string> AssetDescriptor::getFilenames() const
{
    const int scale = int(AssetScale::get(m_sizing));
    const std::string sized = StringUtils::addScaleSuffix(m_preferredName, scale);
    std::vector<std::string> names;
    if (isLocalized()) {
        for (const std::string& locale : LocalDataManager::getInstance().localeChain())
            if (locale != LocalDataManager::kDefaultLocale) names.push_back(withLocale(sized, locale));
    }
    names.push_back(sized);
    return names;
}

std::ostream& operator<<(std::ostream& out, const AssetDescriptor& asset)
{
    return out << "AssetEntry: { \n"
               << "  Preferred   : " << asset.preferredName() << "\n"
               << "  Sizing      : " << asset.sizing() << "\n"
               << "  Localization: " << asset.localization() << "\n"
               << "} \n";
}

std::string toString(const AssetDescriptor& asset)
{
    std::ostringstream out;
    out << asset;
    return out.str();
}

}  // namespace Vrn
