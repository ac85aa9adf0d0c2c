#pragma once
// Empty localisation while it lives, for the readers that localise names: the two localisation
// files read as empty objects, every other file not found. The hooks it replaces (with the file
// cache's reader registered first) come back when it goes.

#include <string>
#include <string_view>

#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "core/FileCacheManager.h"

namespace Vrn::TestSupport {

class EmptyLocalisation {
public:
    EmptyLocalisation()
    {
        Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            if (name != "GameLocalData.json" && name != "EngineLocalData.json") return false;
            out = "{}";
            return true;
        };
        JsonCache::registry().clear();
        LocalDataManager::getInstance().reload();
    }
    ~EmptyLocalisation() { Hooks::registry() = m_saved; }
    EmptyLocalisation(const EmptyLocalisation&) = delete;
    EmptyLocalisation& operator=(const EmptyLocalisation&) = delete;

private:
    Hooks::Registry m_saved = (FileCacheManager::getInstance(), Hooks::registry());
};

}  // namespace Vrn::TestSupport
