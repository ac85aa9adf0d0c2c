#include "support/LocalTexts.h"

#include <utility>
#include <vector>

#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"

namespace Vrn::TestSupport {

namespace {

// The hook is a plain function: the table of the scope lives here.
std::string& gameTable()
{
    static std::string table;
    return table;
}

void reloadTexts()
{
    JsonCache::registry().clear();
    LocalDataManager::getInstance().reload();
}

}  // namespace

LocalTexts::LocalTexts(std::string gameTexts) : m_saved(Hooks::registry())
{
    gameTable() = std::move(gameTexts);
    Hooks::Registry& hooks = Hooks::registry();
    hooks.readFile = [](std::string& out, std::string_view name) {
        if (name == "GameLocalData.json") out = gameTable();
        else if (name == "EngineLocalData.json") out = "{}";
        else return false;
        return true;
    };
    hooks.platformLocale = [] { return std::vector<std::string>{"en_US", "en_US", "en", "en", "US", ""}; };
    hooks.getUserDefaultString = nullptr;
    reloadTexts();
}

LocalTexts::~LocalTexts()
{
    Hooks::registry() = m_saved;
    reloadTexts();
}

}  // namespace Vrn::TestSupport
