#pragma once
// The stage of the building tests: the game player's fixture (engine environment, currencies, a
// local player at level 1, a note log), plus the tables a building reads: prices, progression
// gates, placeable records and the BSON model records that hold the locators.

#include <bson/bson.h>

#include <string>

#include "PriceFactory.h"
#include "ProgressionGateInfoFactory.h"
#include "common/Base64.h"
#include "core/BinaryConfiguration.h"
#include "game/player/PlayerFixture.h"
#include "view/Model3DConfigFactory.h"

namespace BuildingsTest {

class BuildingsFixture : public PlayerTest::PlayerFixture {
protected:
    void TearDown() override
    {
        Vrn::BinaryConfiguration::getInstance().clear();
        Vrn::Model3DConfigFactory::instance().reload();
        PlayerFixture::TearDown();
    }

    // Sets a JSON section (an object, else an array).
    static void section(const char* name, const std::string& json)
    {
        auto& set = Vrn::ConfigurationSet::getInstance();
        const Vrn::JsonMap object(json);
        if (!object.isEmpty()) set.setSection(name, object.node());
        else set.setSection(name, Vrn::JsonArray(json).node());
    }

    static void prices(const std::string& json)
    {
        section("Price", json);
        Vrn::PriceFactory::instance().reload();
    }

    static void gates(const std::string& json)
    {
        section("ProgressionGateInfo", json);
        Vrn::ProgressionGateInfoFactory::instance().reload();
    }

    // The "3DModelConfig" records, keyed by name, as the binary configuration holds them.
    static void models(const std::string& recordsByName)
    {
        const std::string json = "{\"3DModelConfig\":" + recordsByName + "}";
        bson_error_t error;
        bson_t* document = bson_new_from_json(reinterpret_cast<const uint8_t*>(json.data()), ssize_t(json.size()), &error);
        ASSERT_NE(document, nullptr) << error.message;
        const std::string bytes(reinterpret_cast<const char*>(bson_get_data(document)), document->len);
        bson_destroy(document);
        Vrn::BinaryConfiguration& configuration = Vrn::BinaryConfiguration::getInstance();
        configuration.clear();
        configuration.addData(Vrn::base64Encode(bytes));
        Vrn::Model3DConfigFactory::instance().reload();
    }

    // The message of the failure f raises, or "no failure".
    template <class F>
    static std::string failure(F&& f)
    {
        try {
            f();
        } catch (const std::runtime_error& error) {
            return error.what();
        }
        return "no failure";
    }
};

}  // namespace BuildingsTest
