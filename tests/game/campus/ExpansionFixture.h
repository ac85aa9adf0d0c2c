#pragma once
// The land tables of the campus tests: expansion map data, environment records, districts, blocks
// and prices set as configuration sections and read in the order of the configuration load, and
// the count of content errors by format.

#include <string>

#include "BlockManager.h"
#include "CampusFixture.h"
#include "DistrictManager.h"
#include "PriceFactory.h"
#include "ZOEnvironmentDataManager.h"
#include "ZOExpansionMapDataManager.h"
#include "support/LogCapture.h"

namespace CampusTest {

class ExpansionFixture : public CampusFixture {
protected:
    // The land tables are left empty for the tests that follow.
    void TearDown() override
    {
        setLand("[]");
        CampusFixture::TearDown();
    }

    // Each argument is an array section; the tables are read again.
    static void setLand(const std::string& maps, const std::string& districts = "[]", const std::string& blocks = "[]",
                        const std::string& environments = "[]",
                        const std::string& prices = R"([{"priceId": "free"}])")
    {
        auto& set = Vrn::ConfigurationSet::getInstance();
        set.setSection("Price", Vrn::JsonArray(prices).node());
        set.setSection("ExpansionMapData", Vrn::JsonArray(maps).node());
        set.setSection("EnvironmentData", Vrn::JsonArray(environments).node());
        set.setSection("Districts", Vrn::JsonArray(districts).node());
        set.setSection("Block", Vrn::JsonArray(blocks).node());
        Vrn::PriceFactory::instance().reload();
        Vrn::ZOExpansionMapDataManager::instance().reload();
        Vrn::ZOEnvironmentDataManager::instance().reload();
        Vrn::DistrictManager::instance().reload();
        Vrn::BlockManager::instance().reload();
    }

    // How often a content error of this format was reported so far.
    static int reports(const std::string& format) { return Vrn::TestSupport::contentErrors(format); }
};

}  // namespace CampusTest
