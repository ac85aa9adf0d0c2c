#pragma once
// The road tests' tables: road records (tile-mapped, plain, 2 x 2 and fixed), a bench and a
// road-like bench, the placeable tables read from them, and the model table the roads' models
// are looked up in.

#include <memory>
#include <string>

#include "CampusFixture.h"
#include "Road.h"
#include "common/Base64.h"
#include "core/BinaryConfiguration.h"
#include "view/Model3DConfigFactory.h"

namespace CampusTest {

class RoadFixture : public CampusFixture {
protected:
    static constexpr const char* kRecords = R"({
        "road": {"id": "road", "class": "Road", "useTileMapping": true, "modelName": "plain_road",
                 "footprint": [1, 1]},
        "lane": {"id": "lane", "class": "Road", "modelName": "lane_model", "isFloorDecal": true,
                 "footprint": [1, 1]},
        "plaza": {"id": "plaza", "class": "Road", "footprint": [2, 2]},
        "fixedroad": {"id": "fixedroad", "class": "Road", "footprint": [1, 1], "canMove": false},
        "bench": {"id": "bench", "class": "Decoration", "footprint": [1, 1]},
        "path": {"id": "path", "class": "Decoration", "footprint": [1, 1], "isLikeRoad": true}})";

    static void loadRoads(const std::string& tiles = R"([{"modelId": "road_tile"}])")
    {
        load(kRecords, "{}", tiles);
        // The BSON document {"3DModelConfig": {}}.
        static const std::string kEmptyModelTable("\x19\0\0\0\x03" "3DModelConfig\0" "\x05\0\0\0\0" "\0", 25);
        Vrn::BinaryConfiguration& configuration = Vrn::BinaryConfiguration::getInstance();
        configuration.clear();
        configuration.addData(Vrn::base64Encode(kEmptyModelTable));
        Vrn::Model3DConfigFactory::instance().reload();
    }

    void TearDown() override
    {
        Vrn::BinaryConfiguration::getInstance().clear();
        Vrn::Model3DConfigFactory::instance().reload();
        CampusFixture::TearDown();
    }

    static std::unique_ptr<Vrn::Road> makeRoad(const std::string& id)
    {
        auto placeable = make(id);
        auto* road = dynamic_cast<Vrn::Road*>(placeable.get());
        if (!road) return nullptr;
        placeable.release();
        return std::unique_ptr<Vrn::Road>(road);
    }

    static Vrn::Road::Neighbours flags(std::initializer_list<int> set)
    {
        Vrn::Road::Neighbours neighbours{};
        for (int i : set) neighbours[static_cast<std::size_t>(i)] = true;
        return neighbours;
    }
};

}  // namespace CampusTest
