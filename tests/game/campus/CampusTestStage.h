#pragma once
// The stage of the campus record tests: placeable records (buildings, a road, decorations),
// actor records with their skins (a hero, a visitor, squatters, a boss, a boss goon squatter, a
// goon), and a campus that records which tiles it was asked about the live event's area.

#include <set>
#include <string>
#include <utility>

#include "CampusFixture.h"
#include "CharacterEarlyUnlockInfoFactory.h"
#include "CharacterInfoFactory.h"
#include "CharacterSkinFactory.h"
#include "ZOPlaceable.h"

namespace CampusTest {

// A campus whose live-event area is a set of tiles, recording every tile asked about; every
// point lies in its unlocked area.
struct EventAreaCampus : Vrn::Campus {
    EventAreaCampus() : Vrn::Campus(nullptr) {}
    bool isInUnlockedDistrict(const sg::Vec2&) const override { return true; }
    bool isInEventArea(const sg::Vec2& tile) const override
    {
        const std::pair<int, int> key{static_cast<int>(tile.x), static_cast<int>(tile.y)};
        asked.insert(key);
        return eventTiles.count(key) > 0;
    }
    std::set<std::pair<int, int>> eventTiles;
    mutable std::set<std::pair<int, int>> asked;
};

class CampusStage : public CampusFixture {
protected:
    static constexpr const char* kPlaceables = R"({
        "cafe": {"id": "cafe", "class": "Building", "footprint": [3, 3], "constructionTime": 30, "canStore": true},
        "cafe2": {"id": "cafe2", "class": "Building", "footprint": [3, 3.00005], "constructionTime": 30},
        "cafeWide": {"id": "cafeWide", "class": "Building", "footprint": [3, 3.0002]},
        "bench": {"id": "bench", "class": "Decoration", "footprint": [1, 1]},
        "roadBig": {"id": "roadBig", "class": "Road", "footprint": [3, 3]},
        "board": {"id": "board", "class": "OrderBoard", "footprint": [1, 1]},
        "road": {"id": "road", "class": "Road"},
        "lab1": {"id": "lab1", "class": "Building", "footprint": [1, 1], "upgrade": "lab2"},
        "lab2": {"id": "lab2", "class": "Building", "footprint": [1, 1]}})";

    void SetUp() override
    {
        CampusFixture::SetUp();
        load(kPlaceables);
        section("CharacterSkin", R"({"hs": {"skinId": "hs", "characterId": "hero", "modelId": "m"},
                                     "gs": {"skinId": "gs", "modelId": "m"}})");
        Vrn::CharacterSkinFactory::instance().reload();
        section("CharacterEarlyUnlock", "[]");
        section("Character", R"([
            {"characterId": "hero", "class": "Character"},
            {"characterId": "guest", "class": "VisitingCharacter", "defaultSkinId": "gs"},
            {"characterId": "rat", "class": "Squatter", "defaultSkinId": "gs"},
            {"characterId": "mole", "class": "Squatter", "defaultSkinId": "gs", "despawnPredicate": "true"},
            {"characterId": "guard", "class": "GuardSquatter", "defaultSkinId": "gs"},
            {"characterId": "boss", "class": "BossCharacter", "defaultSkinId": "gs"},
            {"characterId": "goonBoss", "class": "BossGoonSquatter", "defaultSkinId": "gs"},
            {"characterId": "goon", "class": "GoonCharacter", "defaultSkinId": "gs"}])");
        Vrn::CharacterEarlyUnlockInfoFactory::instance().reload();
        Vrn::CharacterInfoFactory::instance().reload();
    }

    void TearDown() override
    {
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::CharacterEarlyUnlockInfoFactory::instance().reload();
        Vrn::CharacterInfoFactory::instance().reload();
        Vrn::CharacterSkinFactory::instance().reload();
        CampusFixture::TearDown();
    }

    static void section(const std::string& name, const std::string& json)
    {
        auto& set = Vrn::ConfigurationSet::getInstance();
        const Vrn::JsonMap object(json);
        if (!object.isEmpty()) set.setSection(name, object.node());
        else set.setSection(name, Vrn::JsonArray(json).node());
    }

    // A placeable of the id added to the campus at the position.
    template <class C>
    static Vrn::ZOPlaceable* put(C& campus, const std::string& id, float x, float y)
    {
        Vrn::ZOPlaceable* placeable = make(id).release();
        placeable->setCampus(&campus);
        placeable->setPosition({x, y});
        campus.addPlaceable(placeable);
        return placeable;
    }
};

}  // namespace CampusTest
