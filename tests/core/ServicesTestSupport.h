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

// The engine's localisation texts for a test (token -> {locale -> text}); restores the hooks.
class LocalTexts {
public:
    explicit LocalTexts(std::string engineTexts = "{}")
    {
        m_saved = Vrn::Hooks::registry();
        texts() = std::move(engineTexts);
        Vrn::Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            if (name == "EngineLocalData.json") out = texts();
            else if (name == "GameLocalData.json") out = "{}";
            else return false;
            return true;
        };
        Vrn::JsonCache::registry().clear();
        Vrn::LocalDataManager::getInstance().reload();
    }
    ~LocalTexts()
    {
        Vrn::JsonCache::registry().clear();
        Vrn::Hooks::registry() = m_saved;
    }
    LocalTexts(const LocalTexts&) = delete;
    LocalTexts& operator=(const LocalTexts&) = delete;

private:
    static std::string& texts()
    {
        static std::string t;
        return t;
    }
    Vrn::Hooks::Registry m_saved;
};

class ErrorCapture {
public:
    ErrorCapture()
    {
        Vrn::Error::clearReentrancy();
        Vrn::Error::setErrorHandler([this](const std::string& title, const std::string& message) {
            shown.emplace_back(title, message);
        });
    }
    ~ErrorCapture()
    {
        Vrn::Error::setErrorHandler(nullptr);
        Vrn::Error::clearReentrancy();
    }
    ErrorCapture(const ErrorCapture&) = delete;
    ErrorCapture& operator=(const ErrorCapture&) = delete;

    std::vector<std::pair<std::string, std::string>> shown;

private:
    LocalTexts m_texts;
};

}  // namespace ServicesTest
