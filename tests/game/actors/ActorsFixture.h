#pragma once
// The stage of the actor tests: configuration sections from JSON text, animation and model
// records in the binary configuration, actor records and skins, placeable records, a log capture.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Building.h"
#include "CharacterInfoFactory.h"
#include "CharacterSkinFactory.h"
#include "PlaceableInfoFactory.h"
#include "ZOActor.h"
#include "ZOPlaceableManager.h"
#include "common/CLog.h"
#include "common/Base64.h"
#include "core/BinaryConfiguration.h"
#include "core/ConfigurationSet.h"
#include "deco/Animation3DFactory.h"
#include "support/BsonFromJson.h"
#include "support/ConfigSections.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"
#include "view/CharAnimSequenceFactory.h"
#include "view/Model3DConfigFactory.h"

namespace ActorsTest {

class ActorsFixture : public ::testing::Test {
protected:
    void TearDown() override
    {
        Vrn::BinaryConfiguration::getInstance().clear();
        Vrn::Animation3DFactory::instance().reload();
        Vrn::Model3DConfigFactory::instance().reload();
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::CharacterSkinFactory::instance().reload();
        Vrn::CharacterInfoFactory::instance().reload();
    }

    static void section(const std::string& name, const std::string& json) { Vrn::TestSupport::setSection(name, json); }

    // Animation and model records of the given names (nothing else in them).
    static void records(const std::vector<std::string>& animations, const std::vector<std::string>& models)
    {
        const auto table = [](const std::vector<std::string>& names) {
            std::string text;
            for (const std::string& name : names)
                text += (text.empty() ? "" : ",") + ("\"" + name + "\":{\"name\":\"" + name + "\"}");
            return "{" + text + "}";
        };
        binaryRecords("{\"Animation3D\":" + table(animations) + ",\"3DModelConfig\":" + table(models) + "}");
    }

    // The binary configuration made of the JSON text alone, with the animation, model and
    // character sequence tables read anew.
    static void binaryRecords(const std::string& json)
    {
        const std::string bytes = Vrn::TestSupport::bsonFromJson(json);
        Vrn::BinaryConfiguration& binary = Vrn::BinaryConfiguration::getInstance();
        binary.clear();
        binary.addData(Vrn::base64Encode(bytes));
        Vrn::Animation3DFactory::instance().reload();
        Vrn::Model3DConfigFactory::instance().reload();
        Vrn::CharAnimSequenceFactory::instance().reload();
    }

    // Skins and actor records, read into their tables.
    static void actors(const std::string& skins, const std::string& characters)
    {
        section("CharacterSkin", skins);
        Vrn::CharacterSkinFactory::instance().reload();
        section("Character", characters);
        Vrn::CharacterInfoFactory::instance().reload();
    }

    // An actor of the record, wearing its first skin or its default skin.
    static std::shared_ptr<Vrn::ZOActor> actor(const std::string& id)
    {
        return std::make_shared<Vrn::ZOActor>(Vrn::CharacterInfoFactory::instance().getShared(id), id, true);
    }

    // Placeable records ("Placeable" by id), read into their tables.
    static void placeables(const std::string& json)
    {
        section("Placeable", json);
        section("Buildings", "{}");
        section("TileMapping", R"([{"modelId": "road_tile"}])");
        Vrn::ZOPlaceableManager::instance().reload();
        Vrn::PlaceableInfoFactory::instance().reload();
    }
    static std::unique_ptr<Vrn::ZOPlaceable> placeable(const std::string& id)
    {
        return std::unique_ptr<Vrn::ZOPlaceable>(Vrn::ZOPlaceableManager::instance().newObjectForId(id));
    }

    // Content errors of the format recorded so far (the log counts them per format).
    static int reports(const std::string& format) { return Vrn::TestSupport::contentErrors(format); }
    // The message recorded first under the format ("" when none).
    static std::string firstMessage(const std::string& format)
    {
        for (const auto& [entry, count] : Vrn::CLog::registry())
            if (entry.format == format) return entry.message;
        return {};
    }

    static std::string failure(const std::function<void()>& f) { return Vrn::TestSupport::failure(f); }

    Vrn::TestSupport::LogCapture log;
};

}  // namespace ActorsTest
