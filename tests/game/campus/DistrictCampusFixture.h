#pragma once
// A campus over land of three districts: "home" (x 0..8) open from the start, "east" (x 8..16)
// opened by its goal and under fog, "yard" (a sliver without area) open but not walkable; with a
// road, a bench and a hut to place.

#include <memory>
#include <string>
#include <vector>

#include "Campus.h"
#include "ExpansionFixture.h"
#include "Torvik.pb.h"
#include "common/Random.h"
#include "common/Scene/IsoMath.h"

namespace CampusTest {

inline const char* const kLandPlaceables = R"({
    "road": {"id": "road", "class": "Road"},
    "bench": {"id": "bench", "class": "Decoration", "footprint": [2, 1]},
    "hut": {"id": "hut", "class": "Building", "footprint": [2, 2], "constructionTime": 30},
    "sign": {"id": "sign", "class": "Decoration", "removeEpisodeId": "ep"}})";

inline const char* const kLandMaps = R"([
    {"id": "home", "corners": [0, 0, 8, 0, 8, 8, 0, 8],
     "placeableData": [{"id": "road", "pos": [1, 1]}, {"id": "bench", "pos": [3, 3], "rotated": 1},
                       {"id": "hut", "pos": [5, 5], "addEpisodeId": "ep"}]},
    {"id": "east", "corners": [8, 0, 16, 0, 16, 8, 8, 8],
     "placeableData": [{"id": "bench", "pos": [10, 2], "rotated": 1, "ignoreTileCheck": 0}]},
    {"id": "yard", "corners": [20, 0, 24, 0, 28, 0]}
])";
inline const char* const kLandDistricts = R"([
    {"id": "home"},
    {"id": "east", "unlockGoalId": "open_east", "lockedSpriteId": "fog", "previousDistrictId": "home"},
    {"id": "yard", "isWalkable": false}
])";

class DistrictCampusFixture : public ExpansionFixture {
protected:
    void SetUp() override
    {
        ExpansionFixture::SetUp();
        Vrn::IsoMath::setTileSizeSource([] { return 200; });
        load(kLandPlaceables);
        setLand(kLandMaps, kLandDistricts, "[]", R"([{"id": "default"}])");
    }
    void TearDown() override
    {
        Vrn::setRandomSource(nullptr);
        Vrn::IsoMath::setTileSizeSource(nullptr);
        ExpansionFixture::TearDown();
    }

    // A campus loaded from an empty save: the configured districts and their placements.
    static std::unique_ptr<Vrn::Campus> fresh()
    {
        auto campus = std::make_unique<Vrn::Campus>(nullptr);
        campus->load(KestrinMessages::Campus());
        return campus;
    }

    // "id@x,y" of every placeable, in the campus's order.
    static std::vector<std::string> placed(const Vrn::Campus& campus)
    {
        std::vector<std::string> out;
        for (const Vrn::Placeable* p : campus.getPlaceables())
            out.push_back(p->getId() + "@" + std::to_string(int(p->getPosition().x)) + "," +
                          std::to_string(int(p->getPosition().y)));
        return out;
    }
};

}  // namespace CampusTest
