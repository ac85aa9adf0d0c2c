#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "linux/PlatformLocale.h"
#include "support/LogCapture.h"

using namespace Vrn;
using Record = std::vector<std::string>;

TEST(PlatformLocaleTest, RecordsOfLocaleNames)
{
    const std::pair<const char*, Record> cases[] = {
        {"fr_CA.UTF-8", {"fr_CA", "fr_CA", "fr", "fr", "CA", ""}},
        {"de_DE", {"de_DE", "de_DE", "de", "de", "DE", ""}},
        {"sr_RS.UTF-8@latin", {"sr_RS_latin", "sr_RS", "sr", "sr", "RS", "latin"}},
        {"ast_ES", {"ast_ES", "as_ES", "ast", "as", "ES", ""}},
        {"fr", {"fr", "fr_", "fr", "fr", "", ""}},
        {"C", {"en_US", "en_US", "en", "en", "US", ""}},
        {"C.UTF-8", {"en_US", "en_US", "en", "en", "US", ""}},
        {"POSIX", {"en_US", "en_US", "en", "en", "US", ""}},
        {"", {"en_US", "en_US", "en", "en", "US", ""}},
        {"fr/x_CA", {}},
        {"12_34", {}},
    };
    for (const auto& [name, record] : cases) EXPECT_EQ(PlatformLocale::recordFromName(name), record) << name;
}

TEST(PlatformLocaleTest, EnvironmentOrderAndRefusal)
{
    TestSupport::LogCapture log;
    const auto keep = [](const char* name) {
        const char* v = std::getenv(name);
        return std::pair<std::string, bool>(v ? v : "", v != nullptr);
    };
    const auto all = keep("LC_ALL"), messages = keep("LC_MESSAGES"), lang = keep("LANG");

    ::unsetenv("LC_ALL");
    ::setenv("LC_MESSAGES", "", 1);
    ::setenv("LANG", "ja_JP.UTF-8", 1);
    EXPECT_EQ(getPlatformLocale()[0], "ja_JP");
    ::setenv("LC_MESSAGES", "es_MX", 1);
    EXPECT_EQ(getPlatformLocale()[0], "es_MX");
    ::setenv("LC_ALL", "it_IT", 1);
    EXPECT_EQ(getPlatformLocale()[0], "it_IT");
    ::setenv("LC_ALL", "#bad", 1);
    EXPECT_THROW(getPlatformLocale(), std::runtime_error);
    EXPECT_TRUE(log.contains("Unable to get current locale from OS"));

    for (const auto& [name, saved] : {std::pair{"LC_ALL", all}, {"LC_MESSAGES", messages}, {"LANG", lang}}) {
        if (saved.second) ::setenv(name, saved.first.c_str(), 1);
        else ::unsetenv(name);
    }
}
