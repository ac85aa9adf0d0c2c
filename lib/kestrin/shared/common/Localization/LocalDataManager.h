#pragma once
// Texts of localisation tokens in the player's locale. Two sources: the "LocalData" table of the
// binary configuration and the shipped files "EngineLocalData.json" / "GameLocalData.json". Both
// hold, per token, an object of locale -> text. A token without text is reported once and shown
// as it stands.

#include <string>
#include <string_view>
#include <vector>

#include "common/BsonView.h"
#include "common/JsonMap.h"

namespace Vrn {

class LocalDataManager {
public:
    // The configuration reads the store needs; the configuration layer registers one at start-up.
    class ConfigSource {
    public:
        virtual ~ConfigSource() = default;
        // The configuration section "Localization" (a null node when there is none).
        virtual JSONNode localizationSection() = 0;
        // The binary configuration table "LocalData" (raises when the configuration has none).
        virtual Bson::View localDataTable() = 0;
    };
    // Not owned; null unregisters.
    static void setConfigSource(ConfigSource* source);

    static constexpr const char* kDefaultLocale = "en_US";
    static constexpr const char* kPreferredLocaleKey = "preferredLocale";
    static constexpr const char* kLocalPrefix = "local:";

    static LocalDataManager& getInstance();

    // Chain from the user setting or the device, ending with en_US; shipped files read again;
    // the configuration table dropped.
    void reload();
    // Takes the "LocalData" table and narrows the chain to the locale the configuration supports.
    void applyConfig();

    std::string localize(const std::string& token);
    std::string localize(const char* token) { return localize(std::string(token ? token : "")); }
    // As localize; an empty token is an empty text, looked up and reported nowhere.
    std::string localizeOrEmpty(const std::string& token) { return token.empty() ? std::string() : localize(token); }
    bool hasToken(std::string_view token) const;
    // The text in en_US only, without any report.
    std::string defaultText(const std::string& token) const;
    // The locale to use for a device locale record.
    std::string chooseLocale(const std::vector<std::string>& deviceLocale) const;

    static std::string getPreferredLocale();
    static void setPreferredLocale(const std::string& locale);
    // The device locale record from the platform: [0] language_country[_variant],
    // [1] two-letter language_country, [2] language, [3] two-letter language, [4] country, [5] variant.
    static std::vector<std::string> deviceLocale();

    const std::vector<std::string>& localeChain() const { return m_localeChain; }
    bool fallsBackToDefault() const { return m_fallbackToDefault; }

private:
    LocalDataManager();

    struct Lookup {
        std::string result;
        bool known = false;
        bool found = false;
    };
    void lookup(const std::string& token, const std::vector<std::string>& chain, Lookup& out) const;

    std::vector<std::string> m_localeChain;
    JsonMap m_fileTexts;
    Bson::View m_configTexts;
    bool m_fallbackToDefault = false;
};

// A text of a configuration record: keeps its token and looks the text up on first use.
class LocalizedText {
public:
    LocalizedText() = default;
    explicit LocalizedText(const char* token) : m_token(token ? token : "") {}
    // The token is the string member "local:" + name (empty when missing or not a string).
    LocalizedText(const JsonMap& map, std::string_view name);

    void setToken(const char* token);
    const std::string& get();
    bool isEmpty() const { return m_token.empty() && m_text.empty(); }

private:
    std::string m_token;
    std::string m_text;
};

}  // namespace Vrn
