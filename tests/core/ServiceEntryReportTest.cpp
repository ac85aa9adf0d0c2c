// The start-up report of the registries' empty entries: what it names, with which layer and
// note, and that it is said once.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/EngineServices.h"
#include "core/ServiceEntryReport.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

const EmptyServiceEntry* find(const std::vector<EmptyServiceEntry>& entries, const std::string& name)
{
    const auto at = std::find_if(entries.begin(), entries.end(), [&](const auto& e) { return e.name == name; });
    return at == entries.end() ? nullptr : &*at;
}

TEST(ServiceEntryReportTest, NamesEmptyEntriesWithTheirLayerAndWhyTheyMayStayEmpty)
{
    const EngineServices saved = engineServices();
    engineServices().showWebView = nullptr;
    engineServices().setIapGame = nullptr;
    engineServices().limitFrameRate = [] { return true; };
    const std::vector<EmptyServiceEntry> empty = emptyServiceEntries();
    engineServices() = saved;

    const EmptyServiceEntry* webView = find(empty, "EngineServices.showWebView");
    ASSERT_NE(webView, nullptr);
    EXPECT_EQ(webView->layer, "platform (lib/kestrin/linux)");
    EXPECT_EQ(webView->note, "") << "nothing but the platform may fill it";
    const EmptyServiceEntry* iap = find(empty, "EngineServices.setIapGame");
    ASSERT_NE(iap, nullptr);
    EXPECT_NE(iap->note.find("waiting for issue"), std::string::npos) << iap->note;
    EXPECT_EQ(find(empty, "EngineServices.limitFrameRate"), nullptr) << "a filled entry is not named";
}

TEST(ServiceEntryReportTest, TheLogSaysItOnce)
{
    TestSupport::LogCapture log;
    const EngineServices saved = engineServices();
    engineServices().showWebView = nullptr;
    logEmptyServiceEntries();
    logEmptyServiceEntries();
    engineServices() = saved;
    const auto said = std::count_if(log.lines().begin(), log.lines().end(), [](const std::string& line) {
        return line.find("Service entry still empty: EngineServices.showWebView, filled by platform") !=
                   std::string::npos &&
               line.find(kNothingFillsIt) != std::string::npos;
    });
    EXPECT_EQ(said, 1);
}

}  // namespace
