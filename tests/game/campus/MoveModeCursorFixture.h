#pragma once
// The game decorate cursor over a headless campus play area: the tap-test area with the game's
// cursor, a GL stage for sprites and footprint tiles, the shipped move-mode view, and a local
// player with an empty campus.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <memory>
#include <string>

#include "../playarea/TapAreaFixture.h"
#include "Player.pb.h"
#include "Torvik.pb.h"
#include "ViewTestSupport.h"
#include "ZODecorateCursor.h"
#include "ZOPlayer.h"
#include "common/Hooks.h"
#include "core/FileCacheManager.h"
#include "model/PlayerLevelManager.h"
#include "support/LocalPlayer.h"

namespace MoveModeTest {

using TapTest::box;

// The tap-test play area with the game's cursor in place of the recording one.
class CursorArea : public TapTest::TapArea {
public:
    using TapTest::TapArea::TapArea;
    Vrn::ZODecorateCursor* useGameCursor()
    {
        auto made = std::make_shared<Vrn::ZODecorateCursor>(this);
        m_decorateCursor = made;
        return made.get();
    }
};

// The view tests' stage (GL context, director, renderer) without their test body.
struct Stage : viewtest::ViewTest {
    void TestBody() override {}
    using viewtest::ViewTest::setUpStage;
    using viewtest::ViewTest::TearDown;
};

// A test building that copies itself without the placeable records.
class CursorBuilding : public TapTest::TapBuilding {
public:
    using TapTest::TapBuilding::TapBuilding;
    Vrn::ZOPlaceable* clone() const override
    {
        auto* copy = new CursorBuilding(m_id, getPosition(), getFootprint(), m_movable);
        copy->TiledEntity::setAngle(getAngle());
        copy->setFromInventory(isFromInventory());
        return copy;
    }
};

class MoveModeCursorTest : public TapTest::TapAreaFixture {
protected:
    void SetUp() override
    {
        TapAreaFixture::SetUp();
        // Sprites, footprint tiles and icons load images into textures; layouts go through the
        // file cache's reader.
        stage.setUpStage();
        savedReadFile = Vrn::Hooks::registry().readFile;
        Vrn::Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            return Vrn::FileCacheManager::getInstance().readFile(out, name);
        };
        for (const char* image : {"placeholder.png", "BadImage.png", "hud_button.png", "footbox.png", "footbox_corner.png",
                                  "footbox_edge.png", "footbox_middle.png", "buildings_selectionsquid.png"})
            viewtest::writePng(image, 8, 8, 255, 255, 255);
        std::ifstream shipped(std::string(KESTRIN_RESOURCES_DIR) + "/" + Vrn::ZODecorateCursor::kLayoutFile);
        viewtest::writeCacheFile(Vrn::ZODecorateCursor::kLayoutFile,
                                 std::string(std::istreambuf_iterator<char>(shipped), {}));
        // A local player with an empty campus: move mode shows that campus's footprints.
        Vrn::PlayerLevelManager::getInstance().buildLevels(
            Vrn::JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 1000}])"), Vrn::JsonArray("[]"));
        player = Vrn::TestSupport::loadLocalPlayer();
        // Its district pieces have no sprites on this area.
        const Vrn::Space::PlaceableList pieces = player->currentCampus().getPlaceables();
        for (Vrn::Placeable* piece : pieces) player->currentCampus().removePlaceable(piece);
        // Rebuild the area as one whose cursor the test can replace.
        area->cleanupNode();
        area->release();
        area = new CursorArea(campus.get());
        ASSERT_TRUE(area->init());
        area->useCamera(camera);
        cursor = static_cast<CursorArea*>(area)->useGameCursor();
    }
    void TearDown() override
    {
        TapAreaFixture::TearDown();
        Vrn::Player::setCurrentPlayer(nullptr);
        player.reset();
        Vrn::Hooks::registry().readFile = savedReadFile;
        stage.TearDown();
    }
    Stage stage;
    decltype(Vrn::Hooks::registry().readFile) savedReadFile;
    std::shared_ptr<Vrn::ZOPlayer> player;
    // A movable building shown on the area (the fixture keeps it).
    CursorBuilding* hall(sg::Vec2 at, sg::Size size)
    {
        auto made = std::make_unique<CursorBuilding>("hall", at, size, true);
        CursorBuilding* raw = made.get();
        buildings.push_back(std::move(made));
        area->show(raw, box(0, 0, 0, 1, 1, 1));
        return raw;
    }
    Vrn::ZODecorateCursor* cursor = nullptr;
};

}  // namespace MoveModeTest
