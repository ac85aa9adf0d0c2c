#pragma once
// The stage of the craft and research building tests: the building tests' environment, a fast
// finish of 1 premium per 10 s, and the recipes "potion" (levels crafting in 10 s then 6 s,
// researched in 600 s; a special set researching in 300 s while "premiumOn" holds), "tome"
// (20 s, 5 premium; researched in 100 s) and "ore" (30 s, 2 gems; researched in 50 s for 2
// gems). The workshop crafts them with 2 base slots and two buyable slots; the lab researches
// them. The fixture's player is reloaded with one campus of 20 x 20 tiles and enough currency;
// both buildings stand on it, built.

#include <functional>
#include <memory>
#include <string>

#include "Campus.h"
#include "CraftBuilding.h"
#include "CrafterExt.h"
#include "LootFactory.h"
#include "Player.pb.h"
#include "RecipeCategory.h"
#include "RecipeInfo.h"
#include "RecipeOffer.h"
#include "ResearchBuilding.h"
#include "Torvik.pb.h"
#include "ValueMappingFactory.h"
#include "ZOFloorPlan.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "common/Notif/NC.h"
#include "game/buildings/BuildingsFixture.h"
#include "model/Player.h"
#include "model/PlayerLevelManager.h"
#include "support/LocalPlayer.h"

namespace CraftingTest {

class CraftStage : public BuildingsTest::BuildingsFixture {
protected:
    void SetUp() override
    {
        BuildingsFixture::SetUp();
        section("ValueMapping", R"([{"id": "FastFinish", "points": [0, 100], "values": [0, 10]}])");
        Vrn::ValueMappingFactory::instance().reload();
        section("LootItem", R"([{"lootId": "gem"}, {"lootId": "potionItem"}, {"lootId": "tomeItem"}, {"lootId": "oreItem"}])");
        Vrn::LootFactory::instance().reload();
        prices(R"([{"priceId": "craftPotion", "currencyName": ["regular"], "currencyAmount": [5]},
                   {"priceId": "craftTome", "currencyName": ["premium"], "currencyAmount": [5]},
                   {"priceId": "craftOre", "lootId": ["gem"], "lootAmount": [2]},
                   {"priceId": "research", "currencyName": ["regular"], "currencyAmount": [50]},
                   {"priceId": "slot1", "currencyName": ["regular"], "currencyAmount": [100]},
                   {"priceId": "slot2", "currencyName": ["regular"], "currencyAmount": [200]}])");
        section("RecipeLevel", R"([
            {"id": "potionSet", "itemId": "potionItem", "craftTime": 10, "researchTime": 0,
             "craftPrice": "craftPotion", "researchPrice": "research"},
            {"id": "potionSet", "itemId": "potionItem", "craftTime": 6, "researchTime": 600, "quantityAwarded": 2,
             "craftPrice": "craftPotion", "researchPrice": "research"},
            {"id": "potionSpecial", "itemId": "potionItem", "craftTime": 10, "craftPrice": "craftPotion",
             "researchPrice": "research"},
            {"id": "potionSpecial", "itemId": "potionItem", "craftTime": 6, "researchTime": 300,
             "craftPrice": "craftPotion", "researchPrice": "research"},
            {"id": "tomeSet", "itemId": "tomeItem", "craftTime": 20, "craftPrice": "craftTome", "researchPrice": "research"},
            {"id": "tomeSet", "itemId": "tomeItem", "craftTime": 20, "researchTime": 100, "craftPrice": "craftTome",
             "researchPrice": "research"},
            {"id": "oreSet", "itemId": "oreItem", "craftTime": 30, "craftPrice": "craftOre", "researchPrice": "craftOre"},
            {"id": "oreSet", "itemId": "oreItem", "craftTime": 30, "researchTime": 50, "craftPrice": "craftOre",
             "researchPrice": "craftOre"}])");
        section("RecipeCategory", R"([{"id": "stuff", "recipe": ["potion", "tome", "ore"]}])");
        section("RecipeInfo", R"([
            {"id": "potion", "type": "Material", "regRecipeLevelSet": "potionSet", "specRecipeLevelSet": "potionSpecial",
             "specialPredicate": "premiumOn", "crafterId": "workshop", "researcherId": "lab"},
            {"id": "tome", "type": "Material", "regRecipeLevelSet": "tomeSet", "researcherId": "lab"},
            {"id": "ore", "type": "Material", "regRecipeLevelSet": "oreSet", "researcherId": "lab"}])");
        env.bools["premiumOn"] = false;
        Vrn::RecipeLevelTable::instance().load();
        Vrn::RecipeCategoryFactory::instance().reload();
        Vrn::RecipeInfoFactory::instance().reload();
        section("CrafterExt", R"([{"id": "crafting", "baseSlots": 2, "expansionSlotPrice": ["slot1", "slot2"],
                                    "craftCategory": ["stuff"], "researcherId": "lab",
                                    "craftingAnimationSequence": "working", "readyToCollectTPImg": "ready.png",
                                    "idleTPImg": "idle.png"}])");
        Vrn::CrafterExtFactory::instance().reload();
        placeables(R"({
            "workshop": {"id": "workshop", "class": "CraftBuilding", "footprint": [2, 2], "crafterExt": "crafting",
                         "constructionTime": 30, "tooltipHeight": 4, "tooltipHeightOffset": 3},
            "lab": {"id": "lab", "class": "ResearchBuilding", "footprint": [1, 1], "crafterExt": "crafting",
                    "constructionTime": 30}})");

        Vrn::PlayerLevelManager::getInstance().buildLevels(
            Vrn::JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 1000}])"), Vrn::JsonArray("[]"));
        player = Vrn::TestSupport::loadLocalPlayer();
        // The loaded game's note: every recipe's unlocked first level is the player's.
        Vrn::Notif::NC<Vrn::Notif::Generic>::instance().post(Vrn::PlayerLoaded{player.get()});
        campus = &player->currentCampus();
        campus->floorPlan().addSquares(0, 0, 20, 20, 0);
        earn({{"regular", 1000}, {"premium", 100}});
        workshop = put<Vrn::CraftBuilding>("workshop", 2.0f, 2.0f);
        lab = put<Vrn::ResearchBuilding>("lab", 8.0f, 8.0f);
    }

    void TearDown() override
    {
        campus = nullptr;
        BuildingsFixture::TearDown();
    }

    // A placeable of the id placed on the campus at the tile, built.
    template <class T>
    T* put(const std::string& id, float x, float y)
    {
        Vrn::ZOPlaceable* placeable = Vrn::ZOPlaceableManager::instance().newObjectForId(id);
        placeable->setCampus(campus);
        placeable->setPosition({x, y});
        campus->addPlaceable(placeable);
        return dynamic_cast<T*>(placeable);
    }

    std::shared_ptr<Vrn::RecipeOffer> offer(const std::string& id) const
    {
        return player->recipeOfferManager().getOffer(id);
    }

    int64_t wallet(const char* type) const { return player->getWallet().getAmount(type); }
    int64_t held(const std::string& lootId) const { return player->numMaterials(lootId); }

    // Takes the premium the player holds, so that a premium purchase waits for the
    // not-enough-money flow; its completion is kept in pending.
    void shortOfPremium()
    {
        Vrn::WalletPrice all;
        all.setAmount("premium", wallet("premium"));
        player->getWallet().spend(all, "test");
        notes.follow<Vrn::NotEnoughMoneyNote>("notEnoughMoney", [this](const Vrn::NotEnoughMoneyNote& note) {
            pending = *note.callback;
            return std::string();
        });
    }

    // Gives the premium and completes the waiting purchase.
    void completePending(int64_t premium)
    {
        earn({{"premium", premium}});
        ASSERT_TRUE(pending);
        std::function<void(bool)> complete = std::exchange(pending, nullptr);
        complete(true);
    }

    Vrn::Campus* campus = nullptr;
    Vrn::CraftBuilding* workshop = nullptr;
    Vrn::ResearchBuilding* lab = nullptr;
    std::function<void(bool)> pending;
};

}  // namespace CraftingTest
