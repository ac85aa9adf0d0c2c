// The campus play area's modes (decorate, road inside it) and its entity hooks.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "TapAreaFixture.h"
#include "CharacterSkinInfo.h"
#include "ZOActor.h"
#include "ZOActorInfo.h"

namespace TapTest {
namespace {

using namespace Vrn;

using ModesTest = TapAreaFixture;

// A game actor that counts the refreshes of its perk buffs.
class PerkActor : public ZOActor {
public:
    // A skin without a model: the sprite loads nothing.
    PerkActor(std::shared_ptr<ZOActorInfo> info, const std::string& id) : ZOActor(std::move(info), id, false)
    {
        static CharacterSkinInfo skin;
        setSkin(&skin);
    }
    void refreshPerkBuffs() override { ++refreshes; }
    int refreshes = 0;
};

// An info record with "ignoresModel" set.
struct ModelessInfo : ZOActorInfo {
    ModelessInfo() { setIgnoresModel(true); }
};

TEST_F(ModesTest, RoadModeDimsBuildingsAndLeavingDecorateModeRestoresThem)
{
    TapBuilding* hall = building("hall", {0.0f, 0.0f}, {2.0f, 2.0f}, true, box(-2, 0, -2, 2, 5, 2));
    TapBuilding* shed = building("shed", {4.0f, 0.0f}, {1.0f, 1.0f}, false, box(3, 0, -1, 5, 2, 1));
    auto road = std::make_unique<Road>();
    road->setPlacement({8.0f, 8.0f}, {1.0f, 1.0f}, 0.0f);
    BoxSprite* roadSprite = area->show(road.get(), box(0, 0, 0, 1, 1, 1));
    const auto opacities = [&] {
        return std::vector<int>{area->spriteOf(hall)->getOpacity(), area->spriteOf(shed)->getOpacity(),
                                roadSprite->getOpacity()};
    };

    // Entering drops the tap-away pan and gives the cursor nothing without an entity.
    area->setTapAwayPan(hall);
    area->setDecorateMode(true, nullptr, false, -1);
    EXPECT_TRUE(area->isDecorateMode());
    EXPECT_FALSE(area->hasTapAwayPan());
    EXPECT_EQ(area->cursor->calls, (std::vector<std::string>{"show"}));

    area->setRoadMode(true);
    EXPECT_EQ(opacities(), (std::vector<int>{128, 128, 255}));
    area->setRoadMode(false);
    EXPECT_EQ(opacities(), (std::vector<int>{255, 255, 255}));

    area->setRoadMode(true);
    area->setTapAwayPan(hall);
    area->setDecorateMode(false, nullptr, false, -1);
    EXPECT_FALSE(area->isDecorateMode());
    EXPECT_FALSE(area->isRoadMode());
    EXPECT_FALSE(area->hasTapAwayPan());
    EXPECT_EQ(opacities(), (std::vector<int>{255, 255, 255}));

    // Entering with an entity hands it to the cursor.
    area->cursor->calls.clear();
    area->setDecorateMode(true, hall, false, -1);
    EXPECT_EQ(area->cursor->calls, (std::vector<std::string>{"show", "move hall"}));
}

TEST_F(ModesTest, DecorateModeTapsGoToTheCursorExceptOnBuildingsThatCannotBeEdited)
{
    CampusTest::NoteLog notes;
    notes.follow<ShowHUDDialogueNote>("hud", [](const ShowHUDDialogueNote& note) {
        EXPECT_EQ(note.dialogueId, "cantEditQuadBuildings");
    });
    TapBuilding* quad = building("quad", {0.0f, 0.0f}, {2.0f, 2.0f}, false, box(-2, 0, -2, 2, 5, 2));
    TapBuilding* hall = building("hall", {6.0f, 6.0f}, {2.0f, 2.0f}, true, box(10, 0, 10, 12, 5, 12));
    area->setDecorateMode(true, nullptr, false, -1);
    area->cursor->calls.clear();

    area->tapBegan({0.5f, 0.5f}, downAt(0, 0));
    EXPECT_EQ(area->pressedBuilding(), nullptr);
    EXPECT_EQ(area->holdIndicator(), nullptr);
    area->tapEnded({0.5f, 0.5f}, downAt(0, 0));
    EXPECT_EQ(notes.names, (std::vector<std::string>{"hud"}));
    EXPECT_TRUE(area->cursor->calls.empty());

    area->tapEnded({6.5f, 6.5f}, downAt(11, 11));
    EXPECT_EQ(notes.names.size(), 1u);
    EXPECT_EQ(area->cursor->calls, (std::vector<std::string>{"end", "move hall"}));
    EXPECT_TRUE(quad->log.taps.empty());
    EXPECT_TRUE(hall->log.taps.empty());
}

TEST_F(ModesTest, CharactersAddedAndShown)
{
    area->useCamera(nullptr);
    auto info = std::make_shared<ZOActorInfo>();
    auto shown = std::make_shared<PerkActor>(info, "shown");
    auto hidden = std::make_shared<PerkActor>(std::make_shared<ModelessInfo>(), "hidden");
    TapActor plain("plain", {1.0f, 1.0f});

    EXPECT_TRUE(area->canShowActor(shown.get()));
    EXPECT_FALSE(area->canShowActor(hidden.get()));
    EXPECT_TRUE(area->canShowActor(&plain));

    area->onActorAdded(Space::ActorAdded{campus.get(), shown.get()});
    area->onActorAdded(Space::ActorAdded{campus.get(), hidden.get()});
    EXPECT_NE(area->findNodeForEntity(shown.get(), false), nullptr);
    EXPECT_EQ(area->findNodeForEntity(hidden.get(), false), nullptr);
    EXPECT_EQ(shown->refreshes, 1);
    EXPECT_EQ(hidden->refreshes, 1);
    area->dropActorSprites();
}

TEST_F(ModesTest, AnEntityChangedInPlaceKeepsItsSprite)
{
    TapBuilding* hall = building("hall", {0.0f, 0.0f}, {2.0f, 2.0f}, true, box(-2, 0, -2, 2, 5, 2));
    BoxSprite* sprite = area->spriteOf(hall);
    const sg::Vec3 before = sprite->getPosition3D();
    hall->setPosition({6.0f, 2.0f});
    area->onEntityChanged(hall, DecoPlayArea::Moved);
    EXPECT_EQ(area->spriteOf(hall), sprite);
    EXPECT_NE(sprite->getPosition3D().x, before.x);

    // Without a sprite the change is ignored.
    auto loose = std::make_unique<TapBuilding>("loose", sg::Vec2{9.0f, 9.0f}, sg::Size{1.0f, 1.0f}, true);
    area->onEntityChanged(loose.get(), DecoPlayArea::Moved);
    EXPECT_EQ(area->findNodeForEntity(loose.get(), true), nullptr);
}

}  // namespace
}  // namespace TapTest
