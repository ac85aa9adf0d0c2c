// The roster and the campus of the local player: a newly owned hero arrives on the campus as its
// character, and loading the campus hands each character's owned skins and old rank to the roster.

#include "Campus.h"
#include "Character.h"
#include "CharacterSkinInfo.h"
#include "CombatantCollection.h"
#include "CombatantPowerSetFactory.h"
#include "CombatantPowerTable.h"
#include "CombatantRarityFactory.h"
#include "ProgressionCombatant.h"
#include "ProgressionCombatantInfoFactory.h"
#include "ProgressionCombatantLevel.h"
#include "RosterFixture.h"
#include "Torvik.pb.h"
#include "model/GoalProgressManager.h"
#include "model/PlayerLevelManager.h"

using namespace Vrn;

namespace {

using ModelTest::RecordingGoals;
namespace KM = KestrinMessages;

// One hero; its character also has a skin that is no hero's default. Ranks and character levels
// share one set, up to 3.
const std::map<std::string, std::string> kSections = {
    {"CharacterSkin", R"([{"skinId": "heroSkin", "characterId": "hero", "modelId": "m", "defaultSkinLevel": 0},
                          {"skinId": "heroGold", "characterId": "hero", "modelId": "m2"}])"},
    {"Character", R"([{"characterId": "hero", "class": "Character", "defaultSkinId": "heroGold",
                     "levelSetId": "R"}])"},
    {"ProgressionCombatant", R"([{"id": "hero", "characterId": "hero", "defaultSkinId": "heroSkin",
                                  "levelSetId": "L", "rankLevelSetId": "R", "rarityIds": ["common"]}])"},
    {"CombatantRarity", R"([{"id": "common", "powerSetIds": []}])"},
    {"ProgressionCombatantLevel", R"([{"levelSetId": "L", "level": 1}])"},
    {"CharacterLevel", R"([{"levelSetId": "R", "level": 1}, {"levelSetId": "R", "level": 2},
                           {"levelSetId": "R", "level": 3}])"},
};

class CampusRosterTest : public RosterTest::RosterFixture {
protected:
    void SetUp() override
    {
        env.game.makeGoals = [](Player* owner) { return new RecordingGoals(owner); };
        RosterFixture::SetUp();
        load(kSections);
        reloadProgressionTables();
        PlayerLevelManager::getInstance().buildLevels(
            JsonArray(R"([{"level": 1, "xp": 0}, {"level": 2, "xp": 10}, {"level": 3, "xp": 20}])"), JsonArray("[]"));
    }

    // A local player loaded from a document with one campus holding the given characters.
    void loadPlayer(const std::vector<KM::Entity>& characters,
                    const KM::CombatantCollection& roster = KM::CombatantCollection::default_instance())
    {
        KM::Player document;
        document.set_level(1);
        KM::ZOPlayer& game = *document.MutableExtension(KM::zo_player);
        KM::Campus& saved = *game.add_campuses();
        saved.set_map_id("default");
        for (const KM::Entity& character : characters) *saved.add_actors() = character;
        game.mutable_combatant_collection()->CopyFrom(roster);
        player = std::make_shared<ZOPlayer>();
        Player::setCurrentPlayer(player);
        player->loadValues(document);
        campus = player->currentCampusOrNull();
        ASSERT_NE(campus, nullptr);
    }

    // The record of the hero's character wearing the first of the skins it owns, with field 11
    // when given.
    static KM::Entity heroRecord(const std::vector<std::string>& skins, std::optional<int64_t> oldRank)
    {
        KM::Entity record;
        record.set_id("hero");
        KM::ZOActor& actor = *record.MutableExtension(KM::tiled_entity)->MutableExtension(KM::zo_actor);
        actor.set_skin_id(skins.front());
        KM::Character& character = *actor.MutableExtension(KM::character);
        for (const std::string& skin : skins) character.add_owned_skin_ids(skin);
        if (oldRank) character.set_level(*oldRank);
        return record;
    }

    CombatantCollection& roster() { return player->combatantCollection(); }
    const std::vector<std::string>& objectives()
    {
        return static_cast<RecordingGoals&>(*player->getGoalProgressManager()).events;
    }

    Campus* campus = nullptr;
};

TEST_F(CampusRosterTest, ANewlyOwnedHeroArrivesQuietlyWearingItsDefaultSkin)
{
    loadPlayer({});
    ASSERT_EQ(campus->findCharacterById("hero"), nullptr);

    roster().unlockCombatant("hero", 1, true);
    const std::shared_ptr<Character> character = campus->findCharacterById("hero");
    ASSERT_NE(character, nullptr);
    EXPECT_EQ(character->getSkin()->skinId(), "heroSkin") << "the hero's skin, not the character's default";
    EXPECT_TRUE(character->ownedSkins().contains("heroSkin"));
    EXPECT_FALSE(character->isSelected());
    EXPECT_EQ(std::count(objectives().begin(), objectives().end(), "characterSpawned:hero"), 1)
        << "the character is spawned, not only added";

    // Owning the hero again changes nothing on the campus.
    roster().unlockCombatant("hero", 1, true);
    EXPECT_EQ(campus->findCharacterById("hero"), character);
    EXPECT_EQ(std::count(objectives().begin(), objectives().end(), "characterSpawned:hero"), 1);
}

TEST_F(CampusRosterTest, AHeroWhoseCharacterIsThereUnlocksItsSkinOnIt)
{
    loadPlayer({heroRecord({"heroGold"}, 0)});
    const std::shared_ptr<Character> character = campus->findCharacterById("hero");
    ASSERT_NE(character, nullptr);
    ASSERT_FALSE(roster().ownsCombatant("hero")) << "a skin that is no hero's default owns no hero";

    roster().unlockCombatant("hero", 1, true);
    EXPECT_EQ(campus->findCharacterById("hero"), character);
    EXPECT_TRUE(character->ownedSkins().contains("heroSkin"));
    EXPECT_EQ(std::count(objectives().begin(), objectives().end(), "characterSpawned:hero"), 0);
}

TEST_F(CampusRosterTest, LoadingTheCampusMigratesOldRanksOfItsCharacters)
{
    // Field 11 as saved: absent (read as 1), not positive, and above the hero's rank.
    const std::vector<std::pair<std::optional<int64_t>, int32_t>> cases = {
        {std::nullopt, 1}, {0, 1}, {-4, 1}, {2, 2}, {3, 3}};
    for (const auto& [oldRank, rank] : cases) {
        SCOPED_TRACE(oldRank ? std::to_string(*oldRank) : "absent");
        loadPlayer({heroRecord({"heroSkin"}, oldRank)});
        ProgressionCombatant* hero = roster().getOwnedCombatant("hero");
        ASSERT_NE(hero, nullptr) << "owning the hero's default skin owns the hero";
        EXPECT_EQ(hero->getRank(), rank);
    }

    // A rank the hero's rank set lacks is reported and kept at the top; the load completes.
    const char* tooHigh = "Character '%s' has an old rank = %lld which exceeds the max rank = %d for combatant '%s'";
    const int before = contentErrors(tooHigh);
    loadPlayer({heroRecord({"heroSkin"}, 4)});
    EXPECT_EQ(contentErrors(tooHigh), before + 1);
    ASSERT_NE(roster().getOwnedCombatant("hero"), nullptr);
    EXPECT_EQ(roster().getOwnedCombatant("hero")->getRank(), 3);
}

TEST_F(CampusRosterTest, AMigratedHeroAlsoInTheSavedRosterIsOneCombatantKeepingTheHigherRank)
{
    // The saved roster holds the hero at rank 1; the campus character's old rank is 2.
    roster().unlockCombatant("hero", 1, false);
    KM::CombatantCollection saved;
    roster().saveValues(saved);
    ASSERT_EQ(saved.combatants_size(), 1);

    loadPlayer({heroRecord({"heroSkin"}, 2)}, saved);
    ProgressionCombatant* hero = roster().getOwnedCombatant("hero");
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getRank(), 2) << "a loaded rank below the current one is ignored";
    KM::CombatantCollection again;
    roster().saveValues(again);
    EXPECT_EQ(again.combatants_size(), 1);
}

}  // namespace
