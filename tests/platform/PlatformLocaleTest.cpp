#include <gtest/gtest.h>

#include <cstdlib>
#include <stdexcept>

#include "linux/PlatformLocale.h"
#include "support/LogCapture.h"
#include "support/ScopedEnv.h"

using namespace Vrn;
using Record = std::vector<std::string>;

TEST(PlatformLocaleTest, RecordsOfLocaleNames)
{
    const std::pair<const char*, Record> cases[] = {
        {"fr_CA.UTF-8", {"fr_CA", "fr_CA", "fr", "fr", "CA", ""}},
        {"de_DE", {"de_DE", "de_DE", "de", "de", "DE", ""}},
        {"sr_RS.UTF-8@latin", {"sr_RS_latin", "sr_RS", "sr", "sr", "RS", "latin"}},
        {"ast_ES", {"ast_ES", "as_ES", "ast", "as", "ES", ""}},
        {"fr", {"fr", "fr", "fr", "fr", "", ""}},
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
    const TestSupport::ScopedEnv all("LC_ALL", std::nullopt);
    const TestSupport::ScopedEnv messages("LC_MESSAGES", "");
    const TestSupport::ScopedEnv lang("LANG", "ja_JP.UTF-8");
    EXPECT_EQ(getPlatformLocale()[0], "ja_JP");
    ::setenv("LC_MESSAGES", "es_MX", 1);
    EXPECT_EQ(getPlatformLocale()[0], "es_MX");
    ::setenv("LC_ALL", "it_IT", 1);
    EXPECT_EQ(getPlatformLocale()[0], "it_IT");
    ::setenv("LC_ALL", "#bad", 1);
    EXPECT_THROW(getPlatformLocale(), std::runtime_error);
    EXPECT_TRUE(log.contains("Unable to get current locale from OS"));
}
