#include <gtest/gtest.h>

#include <bson/bson.h>

#include <filesystem>
#include <map>
#include <memory>

#include "common/CLog.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "common/Localization/LocalDataManager.h"
#include "common/PlatformIO.h"
#include "support/LogCapture.h"
#include "support/TempDir.h"

using namespace Vrn;

namespace {

std::filesystem::path g_dir;
std::map<std::string, std::string> g_defaults;
std::vector<std::string> g_device;

bool readFixture(std::string& out, std::string_view name)
{
    return PlatformIO::getDataFromPath(out, (g_dir / std::string(name)).string());
}
std::string getDefault(const std::string& key, const std::string& fallback)
{
    const auto it = g_defaults.find(key);
    return it == g_defaults.end() ? fallback : it->second;
}
void setDefault(const std::string& key, const std::string& value)
{
    g_defaults[key] = value;
}
std::vector<std::string> device()
{
    return g_device;
}

// The configuration: a "Localization" section and a "LocalData" table built with libbson.
struct FakeConfig : LocalDataManager::ConfigSource {
    std::string section;  // JSON text of the section; empty for none
    std::shared_ptr<std::vector<uint8_t>> table = std::make_shared<std::vector<uint8_t>>();

    JSONNode localizationSection() override
    {
        if (section.empty()) return JSONNode();
        return section[0] == '[' ? JsonArray(section).node() : JsonMap(section).node();
    }
    Bson::View localDataTable() override
    {
        if (table->empty()) return Bson::View();
        return Bson::View(table->data(), table->size(), table);
    }
    // token -> locale -> text; a token mapped to nothing gets a non-document element.
    void setTable(const std::map<std::string, std::map<std::string, std::string>>& tokens)
    {
        bson_t* b = bson_new();
        for (const auto& [token, texts] : tokens) {
            if (texts.empty()) {
                bson_append_int32(b, token.c_str(), -1, 7);
                continue;
            }
            bson_t child;
            bson_append_document_begin(b, token.c_str(), -1, &child);
            for (const auto& [locale, text] : texts) {
                if (text == "#int") bson_append_int32(&child, locale.c_str(), -1, 3);
                else bson_append_utf8(&child, locale.c_str(), -1, text.c_str(), -1);
            }
            bson_append_document_end(b, &child);
        }
        table = std::make_shared<std::vector<uint8_t>>(bson_get_data(b), bson_get_data(b) + b->len);
        bson_destroy(b);
    }
};

int reportCount(const std::string& format, const std::string& context)
{
    int count = 0;
    for (const auto& [entry, n] : CLog::registry())
        if (entry.format == format && entry.context1 == context) count += n;
    return count;
}

class LocalDataManagerTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = Hooks::registry();
        g_dir = m_dir.path();
        g_defaults.clear();
        g_device = {"fr_CA", "fr_CA", "fr", "fr", "CA", ""};
        auto& hooks = Hooks::registry();
        hooks.readFile = readFixture;
        hooks.getUserDefaultString = getDefault;
        hooks.setUserDefaultString = setDefault;
        hooks.platformLocale = device;
        m_dir.write("EngineLocalData.json", R"({
            "ENGINE_DATA_ERROR": {"en_US": "Data error", "fr": "Erreur de données"},
            "ENGINE_ONLY_EN": {"en_US": "English only"},
            "SHARED": {"en_US": "engine", "de_DE": "Motor"},
            "NOT_AN_OBJECT": "plain",
            "NUMERIC": {"en_US": 4}
        })");
        m_dir.write("GameLocalData.json", R"({"SHARED": {"en_US": "game"}, "GAME_ONLY": {"fr_CA": "jeu"}})");
        JsonCache::registry().clear();
        LocalDataManager::setConfigSource(&m_config);
        manager().reload();
    }
    void TearDown() override
    {
        LocalDataManager::setConfigSource(nullptr);
        JsonCache::registry().clear();
        Hooks::registry() = m_saved;
    }
    static LocalDataManager& manager() { return LocalDataManager::getInstance(); }

    TestSupport::TempDir m_dir;
    FakeConfig m_config;
    TestSupport::LogCapture m_log;
    Hooks::Registry m_saved;
};

using Chain = std::vector<std::string>;

TEST_F(LocalDataManagerTest, ChainFromDeviceOrPreferredLocale)
{
    EXPECT_EQ(manager().localeChain(), (Chain{"fr_CA", "fr", "en_US"}));

    g_device = {"en_GB", "en_GB", "en", "en", "GB", ""};
    manager().reload();
    EXPECT_EQ(manager().localeChain(), (Chain{"en_GB", "en_US"}));

    g_device = {"en_US", "en_US", "en", "en", "US", ""};
    manager().reload();
    EXPECT_EQ(manager().localeChain(), (Chain{"en_US"}));

    g_device = {"pt-BR_BR", "pt_BR", "pt-BR", "pt", "BR", ""};
    manager().reload();
    EXPECT_EQ(manager().localeChain(), (Chain{"pt-BR_BR", "pt_BR", "pt", "en_US"}));

    LocalDataManager::setPreferredLocale("de_DE");
    EXPECT_EQ(LocalDataManager::getPreferredLocale(), "de_DE");
    manager().reload();
    EXPECT_EQ(manager().localeChain(), (Chain{"de_DE", "en_US"}));
    EXPECT_FALSE(manager().fallsBackToDefault());
}

TEST_F(LocalDataManagerTest, ShippedFilesFollowTheChainAndGameTextsWin)
{
    EXPECT_EQ(manager().localize("ENGINE_DATA_ERROR"), "Erreur de données");
    EXPECT_EQ(manager().localize("ENGINE_ONLY_EN"), "English only");
    EXPECT_EQ(manager().localize("GAME_ONLY"), "jeu");
    EXPECT_EQ(manager().localize(std::string("SHARED")), "game");
    EXPECT_EQ(manager().defaultText("ENGINE_DATA_ERROR"), "Data error");
    EXPECT_TRUE(manager().hasToken("NOT_AN_OBJECT"));
    EXPECT_FALSE(manager().hasToken("NOWHERE"));
    // A member that is not an object or a text that is not a string is no text.
    EXPECT_EQ(manager().localize("NUMERIC"), "NUMERIC");
    EXPECT_EQ(reportCount("Token %s not found in LocalData", "NUMERIC"), 0);
}

TEST_F(LocalDataManagerTest, MissingTokenReturnsItselfAndIsReportedOnce)
{
    for (int i = 0; i < 3; ++i) EXPECT_EQ(manager().localize("LDM_TEST_MISSING"), "LDM_TEST_MISSING");
    EXPECT_EQ(manager().localize("NOT_AN_OBJECT"), "NOT_AN_OBJECT");
    EXPECT_EQ(reportCount("Token %s not found in LocalData", "LDM_TEST_MISSING"), 1);
    EXPECT_EQ(reportCount("Token %s not found in LocalData", "NOT_AN_OBJECT"), 1);
    EXPECT_TRUE(m_log.contains("CLog: LocalDataManager: Token LDM_TEST_MISSING not found in LocalData"));
}

TEST_F(LocalDataManagerTest, ChooseLocaleFromTheConfiguration)
{
    m_config.section = R"({"de_DE": 1})";
    EXPECT_EQ(manager().chooseLocale(LocalDataManager::deviceLocale()), "en_US");
    m_config.section = R"({"de_DE": 1, "fr": 1})";
    EXPECT_EQ(manager().chooseLocale(LocalDataManager::deviceLocale()), "fr");
    LocalDataManager::setPreferredLocale("de_DE");
    EXPECT_EQ(manager().chooseLocale(LocalDataManager::deviceLocale()), "de_DE");
    LocalDataManager::setPreferredLocale("it_IT");
    EXPECT_EQ(manager().chooseLocale(LocalDataManager::deviceLocale()), "fr");
    // Without a section the preferred locale stands.
    m_config.section.clear();
    EXPECT_EQ(manager().chooseLocale(LocalDataManager::deviceLocale()), "it_IT");
}

TEST_F(LocalDataManagerTest, ConfigurationTableWithFallbackToEnglish)
{
    m_config.section = R"({"fr": 1, "en_US": 1})";
    m_config.setTable({{"LDM_T_BOTH", {{"fr", "Bonjour"}, {"en_US", "Hello"}}},
                       {"LDM_T_EN", {{"en_US", "Only English"}}},
                       {"LDM_T_NONE", {{"de_DE", "Nur Deutsch"}, {"fr", "#int"}}},
                       {"LDM_T_SCALAR", {}},
                       {"ENGINE_DATA_ERROR", {{"fr", "Erreur (table)"}}}});
    manager().applyConfig();
    EXPECT_EQ(manager().localeChain(), (Chain{"fr"}));
    EXPECT_TRUE(manager().fallsBackToDefault());

    EXPECT_EQ(manager().localize("LDM_T_BOTH"), "Bonjour");
    EXPECT_EQ(manager().localize("LDM_T_EN"), "Only English");
    EXPECT_EQ(manager().localize("ENGINE_DATA_ERROR"), "Erreur (table)");  // the table wins over the files
    EXPECT_EQ(manager().localize("LDM_T_NONE"), "");
    EXPECT_EQ(manager().localize("LDM_T_NONE"), "");
    EXPECT_EQ(reportCount("Supported locale %s has no translation for token %s.", "fr"), 1);
    // A scalar under the token is no entry of the table: the files are asked, then the token stands.
    EXPECT_TRUE(manager().hasToken("LDM_T_SCALAR"));
    EXPECT_EQ(manager().localize("LDM_T_SCALAR"), "LDM_T_SCALAR");
    EXPECT_EQ(reportCount("Token %s not found in LocalData", "LDM_T_SCALAR"), 1);
    EXPECT_EQ(manager().defaultText("LDM_T_BOTH"), "Hello");
    EXPECT_EQ(manager().defaultText("LDM_T_NONE"), "");

    // A reload drops the table and rebuilds the chain.
    manager().reload();
    EXPECT_EQ(manager().localeChain(), (Chain{"fr_CA", "fr", "en_US"}));
    EXPECT_EQ(manager().localize("LDM_T_BOTH"), "LDM_T_BOTH");
}

TEST_F(LocalDataManagerTest, EnglishChainDoesNotReportUntranslatedTokens)
{
    g_device = {"en_US", "en_US", "en", "en", "US", ""};
    m_config.section = R"({"en_US": 1})";
    m_config.setTable({{"LDM_E_NONE", {{"de_DE", "Nur Deutsch"}}}});
    manager().applyConfig();
    EXPECT_EQ(manager().localeChain(), (Chain{"en_US"}));
    EXPECT_FALSE(manager().fallsBackToDefault());
    EXPECT_EQ(manager().localize("LDM_E_NONE"), "");
    EXPECT_EQ(reportCount("Supported locale %s has no translation for token %s.", "en_US"), 0);
    EXPECT_EQ(reportCount("Token %s not found in LocalData", "LDM_E_NONE"), 0);
}

TEST_F(LocalDataManagerTest, ConfigurationWithoutSectionOrTableUsesEnglish)
{
    m_config.setTable({{"LDM_X", {{"fr", "x"}}}});
    manager().applyConfig();
    EXPECT_EQ(manager().localeChain(), (Chain{"en_US"}));
    EXPECT_TRUE(m_log.contains("Localization data not found in config. Using en_US."));

    m_config.section = "[]";
    manager().applyConfig();
    EXPECT_EQ(manager().localeChain(), (Chain{"en_US"}));
}

TEST_F(LocalDataManagerTest, MissingEngineFileIsFatal)
{
    std::filesystem::remove(m_dir.path() / "EngineLocalData.json");
    JsonCache::registry().clear();
    EXPECT_THROW(manager().reload(), std::runtime_error);
}

TEST_F(LocalDataManagerTest, LocalizedTextLooksUpOnce)
{
    LocalizedText text(JsonMap(R"({"local:body": "ENGINE_DATA_ERROR", "title": "x"})"), "body");
    EXPECT_FALSE(text.isEmpty());
    EXPECT_EQ(text.get(), "Erreur de données");
    // Later changes of the store do not reach a text already looked up.
    LocalDataManager::setPreferredLocale("en_US");
    manager().reload();
    EXPECT_EQ(text.get(), "Erreur de données");
    text.setToken("ENGINE_DATA_ERROR");
    EXPECT_EQ(text.get(), "Data error");

    EXPECT_TRUE(LocalizedText(JsonMap(R"({"local:title": 5})"), "title").isEmpty());
    LocalizedText empty("");
    EXPECT_EQ(empty.get(), "");
}

}  // namespace
