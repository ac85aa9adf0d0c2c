#pragma once
// The stage of the cursor tests: the view tests' headless GL stage with the footprint images
// (told apart by their sizes) and the two cursor layouts in the file cache, a space of 10 x 10
// squares whose purchases the test completes, placeables whose placement test and copies the
// test controls, a real play area with the engine's decorate cursor, and the HUD view the
// cursors build their controls in.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "2d/Scene.h"
#include "base/Touch.h"
#include "common/Hooks.h"
#include "common/JsonCache.h"
#include "core/FileCacheManager.h"
#include "common/Scene/IsoMath.h"
#include "deco/DecoPlayArea.h"
#include "deco/DecorateCursor.h"
#include "deco/FloorPlan.h"
#include "deco/SelectionCursor.h"
#include "view/Button.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"
#include "view/ViewTestSupport.h"
#include "PlayAreaFixture.h"

namespace DecoTest {

// A space that records the cursor's requests; the test completes the purchases.
class ShopSpace : public GroundSpace {
public:
    using GroundSpace::GroundSpace;
    void confirmNewPlaceable(Vrn::Placeable* placeable) override { purchases.push_back(placeable); }
    void confirmSell(Vrn::Placeable* placeable) override { sold.push_back(placeable); }
    bool storePlaceable(Vrn::Placeable* placeable) override
    {
        stored.push_back(placeable);
        return storeAnswer;
    }

    std::vector<Vrn::Placeable*> purchases;
    std::vector<Vrn::Placeable*> sold;
    std::vector<Vrn::Placeable*> stored;
    bool storeAnswer = true;
};

// A placeable of the space whose placement test and copies the test controls. Without a test
// of its own it asks the space's floor plan. Copies (previews and repeated placements) keep no
// log; the instances alive are counted.
class Block : public Piece {
public:
    Block(const std::string& id, Vrn::Space* home, std::vector<std::string>* log = nullptr) : Piece(id, log), home(home)
    {
        ++alive;
    }
    ~Block() override { --alive; }

    Vrn::SpaceInterface* getSpace() override { return home; }
    bool isValidPlacement(Vrn::TiledEntity* candidate) override
    {
        ++placementTests;
        if (valid) return valid(candidate);
        return home && home->canPlaceAt(*candidate, this);
    }
    Vrn::Placeable* clone() const override
    {
        if (!cloneable) return nullptr;
        auto* copy = new Block(getId(), home);
        copy->setPlacement(getPosition(), getFootprint(), getAngle());
        copy->valid = valid;
        copy->clearable = clearable;
        copy->m_canMultiPlace = m_canMultiPlace;
        return copy;
    }
    bool isClearable() const override { return clearable; }
    void select() override { record("select"); }
    void setMultiPlace(bool multi) { m_canMultiPlace = multi; }

    Vrn::Space* home = nullptr;
    std::function<bool(Vrn::TiledEntity*)> valid;
    bool cloneable = true;
    bool clearable = false;
    int placementTests = 0;
    static inline int alive = 0;
};

// A box sprite that never loads a model (the cursor tests' entities have none).
class ModelessSprite : public BoxSprite {
public:
    void loadModel() override {}
};

class ModelessSpriteFactory : public Vrn::SpriteFactory {
public:
    Vrn::PlaySprite* createSprite(Vrn::TiledEntity* entity, sg::Node* parent, bool overlaysHidden) override
    {
        auto* sprite = new ModelessSprite();
        sprite->initWithEntity(entity, parent, overlaysHidden, false);
        sprite->autorelease();
        return sprite;
    }
    using Vrn::SpriteFactory::createSprite;
};

class CursorTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        // The screen of the play-area tests (the game interface keeps the first size it sees).
        sg::Director::getInstance()->setWindowSize(sg::Size(480.0f, 320.0f));
        Vrn::IsoMath::setTileSizeSource([] { return 200; });
        // Layouts are parsed through the file cache's reader (an earlier fixture may have left
        // the hook empty).
        savedReadFile = Vrn::Hooks::registry().readFile;
        Vrn::Hooks::registry().readFile = [](std::string& out, std::string_view name) {
            return Vrn::FileCacheManager::getInstance().readFile(out, name);
        };
        viewtest::writePng("footbox.png", 10, 10, 255, 255, 255);
        viewtest::writePng("footbox_corner.png", 12, 12, 255, 255, 255);
        viewtest::writePng("footbox_edge.png", 14, 14, 255, 255, 255);
        viewtest::writePng("footbox_middle.png", 16, 16, 255, 255, 255);
        viewtest::writePng("footbox_rotated.png", 18, 18, 255, 255, 255);
        viewtest::writePng("buildings_selectionsquid.png", 20, 20, 255, 255, 255);
        viewtest::writePng("btn.png", 8, 8, 255, 255, 255);
        writeLayout("ui_hud_decorate.json", decorateLayout({"closeDecorateButton", "sellButton", "cancelButton",
                                                            "doneButton", "rotateButton", "okButton",
                                                            "inventoryButton"}));
        writeLayout("ui_hud_selection.json", decorateLayout({"backButton"}));

        game = std::make_unique<CursorGame>();
        player = std::make_shared<LevelPlayer>();
        Vrn::Player::setCurrentPlayer(player);
        space = std::make_unique<ShopSpace>(player.get());
        space->getFloorPlan()->extendBounds({0.0f, 0.0f}, {10.0f, 10.0f}, 0);
        player->space = space.get();
        stage = sg::Node::make();
        stage->retain();
        stage->setContentSize(sg::Size(480.0f, 320.0f));
        hud = Vrn::View::create();
        hud->retain();
    }

    void TearDown() override
    {
        if (area) {
            area->cleanupNode();
            area->detachFromParent();
            area->release();
        }
        area = nullptr;
        hud->release();
        stage->release();
        Vrn::ViewControllerManager::getInstance().setPlayAreaDragging(false);
        Vrn::ViewControllerManager::getInstance().setQueuePaused(false);
        Vrn::ViewControllerManager::getInstance().reset();
        Vrn::Player::setCurrentPlayer(nullptr);
        space.reset();
        player.reset();
        game.reset();
        Vrn::Hooks::registry().readFile = savedReadFile;
        ViewTest::TearDown();
    }

    // A layout with one 8 x 8 button per name (and the menu sign).
    static std::string decorateLayout(const std::vector<std::string>& buttons)
    {
        std::string children = R"({"class":"image","name":"menu sign","image":"btn.png"})";
        for (const std::string& name : buttons)
            children += R"(,{"class":"button","name":")" + name + R"(","image":"btn.png","width":8,"height":8})";
        return R"({"view":{"children":[)" + children + "]}}";
    }
    static void writeLayout(const std::string& name, const std::string& text)
    {
        viewtest::writeCacheFile(name, text);
        Vrn::JsonCache::registry().erase(name);
    }

    // The play area over the space, its cursors' controls built in the HUD view.
    template <class Area = Vrn::DecoPlayArea>
    Area& makeArea()
    {
        auto* made = new Area(space.get());
        area = made;
        EXPECT_TRUE(area->init());
        stage->attachChild(area);
        cursor().createUI(hud);
        area->getSelectionCursor()->createUI(hud);
        return *made;
    }
    Vrn::DecorateCursor& cursor() { return *area->getDecorateCursor(); }
    Block* add(const std::string& id, sg::Vec2 at, sg::Size size = {1.0f, 1.0f})
    {
        auto* block = new Block(id, space.get(), &log);
        block->setPlacement(at, size, 0.0f);
        space->addPlaceable(block);
        return block;
    }
    Block* fresh(const std::string& id, sg::Size size = {1.0f, 1.0f})
    {
        auto* block = new Block(id, space.get(), &log);
        block->setFootprint(size);
        return block;
    }
    Vrn::Button* button(const char* name) { return Vrn::AugmentedNode::findChild<Vrn::Button>(hud, name); }
    // A finger down and up on the middle of the button (the HUD and its views stand at the origin).
    void press(const char* name)
    {
        Vrn::Button* target = button(name);
        ASSERT_NE(target, nullptr) << name;
        const sg::Rect bounds = target->getBoundsInParentAlias();
        const sg::Vec2 at = sg::Director::getInstance()->glToScreen(
            sg::Vec2(bounds.origin.x + bounds.size.width / 2, bounds.origin.y + bounds.size.height / 2));
        auto* touch = new sg::Touch();
        touch->autorelease();
        touch->recordPosition(1, at.x, at.y);
        target->onTouchBegan(touch);
        target->onTouchEnded(touch);
    }
    // The footprint's far corner as the preview stands.
    sg::Vec2 farCorner() { return cursor().getPreviewEntity()->getFarCorner(); }

    class CursorGame : public TestDecoGame {
    public:
        Vrn::SpriteFactory* getSpriteFactory() override { return &sprites; }
        ModelessSpriteFactory sprites;
    };

    std::unique_ptr<CursorGame> game;
    std::shared_ptr<LevelPlayer> player;
    std::unique_ptr<ShopSpace> space;
    sg::Node* stage = nullptr;
    Vrn::View* hud = nullptr;
    Vrn::DecoPlayArea* area = nullptr;
    std::vector<std::string> log;
    Vrn::Hooks::FileReader savedReadFile = nullptr;
};

}  // namespace DecoTest
