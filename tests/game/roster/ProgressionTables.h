#pragma once
// The hero progression tests' tables: sections set from JSON text (an object or an array) on the
// configuration set, cleared at the end of each test.

#include <gtest/gtest.h>

#include <string>

#include "common/JsonCache.h"
#include "common/JsonMap.h"
#include "common/Localization/LocalDataManager.h"
#include "core/ConfigurationSet.h"
#include "support/LocalTexts.h"

namespace Vrn::TestSupport {

class ProgressionTables : public ::testing::Test {
protected:
    ProgressionTables() { englishTexts(); }
    void TearDown() override { ConfigurationSet::getInstance().clear(); }

    static void section(const std::string& name, const std::string& json)
    {
        auto& set = ConfigurationSet::getInstance();
        if (!json.empty() && json.front() == '[')
            set.setSection(name, JsonArray(json).node());
        else
            set.setSection(name, JsonMap(json).node());
    }

    // The tests' English texts, set once for the process and kept (putting the previous texts
    // back needs the game's files); other tokens read as themselves. Read again for each test: a
    // model test environment in between leaves its own texts loaded.
    static void englishTexts()
    {
        static const TestSupport::LocalTexts* const texts =
            new TestSupport::LocalTexts(R"({"SHIELD_UP": {"en_US": "+%1% armour, +%2% block"}})");
        (void)texts;
        JsonCache::registry().clear();
        LocalDataManager::getInstance().reload();
    }
};

}  // namespace Vrn::TestSupport
