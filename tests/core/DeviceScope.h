#pragma once
// Test settings of the device: the player's locales and the screen's asset scale, restored
// when the scope ends.

#include <string>
#include <string_view>
#include <vector>

#include "common/Hooks.h"
#include "common/Localization/LocalDataManager.h"
#include "core/AssetScale.h"

namespace Vrn::TestSupport {

class DeviceScope {
public:
    // Language and country, such as "fr" and "FR"; empty language: en_US.
    DeviceScope(const std::string& language, const std::string& country, int assetScale)
    {
        s_language = language;
        s_country = country;
        s_scale = assetScale;
        if (!language.empty()) Hooks::registry().platformLocale = &locale;
        m_previousReader = Hooks::registry().readFile;
        s_previousReader = m_previousReader;
        Hooks::registry().readFile = &readFile;
        AssetScale::setSource({&scale, &maxScale, nullptr});
        LocalDataManager::getInstance().reload();
    }
    ~DeviceScope()
    {
        Hooks::registry().platformLocale = nullptr;
        Hooks::registry().readFile = m_previousReader;
        AssetScale::setSource({});
        LocalDataManager::getInstance().reload();
    }
    DeviceScope(const DeviceScope&) = delete;
    DeviceScope& operator=(const DeviceScope&) = delete;

private:
    static std::vector<std::string> locale()
    {
        const std::string full = s_language + "_" + s_country;
        return {full, full, s_language, s_language, s_country, ""};
    }
    static float scale(int sizing)
    {
        if (sizing == 0 || s_scale <= 1) return float(s_scale);
        return float(s_scale) / 2;
    }
    static int maxScale() { return 4; }
    // The shipped localisation files hold no texts here.
    static bool readFile(std::string& out, std::string_view name)
    {
        if (name == "EngineLocalData.json" || name == "GameLocalData.json") {
            out = "{}";
            return true;
        }
        return s_previousReader && s_previousReader(out, name);
    }

    Hooks::FileReader m_previousReader = nullptr;
    static inline Hooks::FileReader s_previousReader = nullptr;

    static inline std::string s_language;
    static inline std::string s_country;
    static inline int s_scale = 1;
};

}  // namespace Vrn::TestSupport
