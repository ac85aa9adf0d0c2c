#pragma once
// Helpers of the engine-service tests: an error path that records instead of showing a screen,
// with empty localisation tables.

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "common/Error.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"

namespace ServicesTest {

class ErrorCapture {
public:
    ErrorCapture()
    {
        m_saved = Vrn::Hooks::registry();
        Vrn::Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            if (name != "EngineLocalData.json" && name != "GameLocalData.json") return false;
            out = "{}";
            return true;
        };
        Vrn::JsonCache::registry().clear();
        Vrn::LocalDataManager::getInstance().reload();
        Vrn::Error::clearReentrancy();
        Vrn::Error::setErrorHandler([this](const std::string& title, const std::string& message) {
            shown.emplace_back(title, message);
        });
    }
    ~ErrorCapture()
    {
        Vrn::Error::setErrorHandler(nullptr);
        Vrn::Error::clearReentrancy();
        Vrn::JsonCache::registry().clear();
        Vrn::Hooks::registry() = m_saved;
    }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    std::vector<std::pair<std::string, std::string>> shown;

private:
    Vrn::Hooks::Registry m_saved;
};

}  // namespace ServicesTest
