#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "CombatFixture.h"
#include "Torvik.pb.h"
#include "combat/CombatFormation.h"
#include "combat/CombatLaunchParams.h"
#include "common/JsonMap.h"

using Vrn::CombatLaunchParams;
using CombatTest::section;

namespace {

KestrinMessages::CachedCombatLaunchParams written(const CombatLaunchParams& params)
{
    KestrinMessages::CachedCombatLaunchParams message;
    params.writeTo(&message);
    return message;
}

// The round trip through the serialised save form.
CombatLaunchParams reloaded(const CombatLaunchParams& params)
{
    KestrinMessages::CachedCombatLaunchParams parsed;
    EXPECT_TRUE(parsed.ParseFromString(written(params).SerializeAsString()));
    return CombatLaunchParams::fromMessage(parsed);
}

TEST(CombatLaunchParamsTest, TheSaveFormKeepsEverythingButTheDialogFlag)
{
    const uint64_t seed = (uint64_t(1) << 63) + 5;
    const CombatLaunchParams params({{"zed", "f1"}, {"amy", "f2"}}, "arena", seed, false, {{"zed", 30}, {"bob", -2}});
    const KestrinMessages::CachedCombatLaunchParams message = written(params);
    ASSERT_EQ(message.party_slots_size(), 2);
    EXPECT_EQ(message.party_slots(0).key(), "amy");
    EXPECT_EQ(message.party_slots(1).value(), "f1");
    EXPECT_EQ(message.random_seed(), static_cast<int64_t>(seed));
    ASSERT_EQ(message.starting_health_deficits_size(), 2);
    EXPECT_EQ(message.starting_health_deficits(0).combatant_id(), "bob");

    const CombatLaunchParams back = reloaded(params);
    EXPECT_EQ(back.getPlacements(), params.getPlacements());
    EXPECT_EQ(back.getStartingHealthDeficits(), params.getStartingHealthDeficits());
    EXPECT_EQ(back.getArenaId(), "arena");
    EXPECT_EQ(back.getSeed(), seed);
    EXPECT_TRUE(back.getShowDialogs());
}

TEST(CombatLaunchParamsTest, AnArenaAloneWritesNoEntriesAndSeedZero)
{
    const CombatLaunchParams params("tutorial");
    EXPECT_TRUE(params.getShowDialogs());
    const KestrinMessages::CachedCombatLaunchParams message = written(params);
    EXPECT_EQ(message.party_slots_size(), 0);
    EXPECT_EQ(message.starting_health_deficits_size(), 0);
    EXPECT_TRUE(message.has_random_seed());
    EXPECT_EQ(message.random_seed(), 0);
    // An empty arena id is still written.
    EXPECT_TRUE(written(CombatLaunchParams("")).has_arena_id());

    const CombatLaunchParams back = reloaded(params);
    EXPECT_EQ(back.getArenaId(), "tutorial");
    EXPECT_EQ(back.getSeed(), 0u);
    EXPECT_TRUE(back.getPlacements().empty());
}

TEST(CombatLaunchParamsTest, OfRepeatedKeysTheFirstWins)
{
    KestrinMessages::CachedCombatLaunchParams message;
    for (const auto& [key, value] : {std::pair{"a", "s1"}, std::pair{"b", "s3"}, std::pair{"a", "s2"}}) {
        KestrinMessages::Str_Str* slot = message.add_party_slots();
        slot->set_key(key);
        slot->set_value(value);
    }
    for (int64_t deficit : {4, 8}) {
        KestrinMessages::CombatStartingHealthDeficits* entry = message.add_starting_health_deficits();
        entry->set_combatant_id("a");
        entry->set_health_deficit(deficit);
    }
    const CombatLaunchParams params = CombatLaunchParams::fromMessage(message);
    EXPECT_EQ(params.getPlacements(), (CombatLaunchParams::Placements{{"a", "s1"}, {"b", "s3"}}));
    EXPECT_EQ(params.getStartingHealthDeficits(), (CombatLaunchParams::Deficits{{"a", 4}}));
    EXPECT_EQ(params.getArenaId(), "");
}

TEST(CombatLaunchParamsTest, WritingIntoAMessageThatHoldsOlderParametersReplacesThem)
{
    KestrinMessages::CachedCombatLaunchParams message;
    CombatLaunchParams({{"old", "f1"}, {"amy", "f9"}}, "first", 1, true, {{"old", 5}}).writeTo(&message);
    CombatLaunchParams({{"amy", "f2"}}, "second", 2, true).writeTo(&message);
    const CombatLaunchParams back = CombatLaunchParams::fromMessage(message);
    EXPECT_EQ(back.getPlacements(), (CombatLaunchParams::Placements{{"amy", "f2"}}));
    EXPECT_TRUE(back.getStartingHealthDeficits().empty());
    EXPECT_EQ(back.getArenaId(), "second");
}

TEST(CombatLaunchParamsTest, TheSetUpScreenPlacesTheNthChoiceOnTheNthNonEmptySlot)
{
    section("CombatFormation", R"({"f1": {"id": "f1", "activeLoc": "l"}, "f2": {"id": "f2", "activeLoc": "l"},
                                  "f3": {"id": "f3", "activeLoc": "l"}})");
    Vrn::Combat::FormationInfoFactory::instance().reload();
    const Vrn::Combat::FormationLayout layout(Vrn::JsonArray(R"([[{}, "f2"], [{}, {}], ["f3", "f1"]])"), "arena", {});
    // Slots 0, 1 and 2 are f2, f3 and f1; the player left slot 1 free and gave no choice for slot 2.
    EXPECT_EQ(CombatLaunchParams::placementsFor(layout, {"amy", ""}),
              (CombatLaunchParams::Placements{{"amy", "f2"}}));
    EXPECT_EQ(CombatLaunchParams::placementsFor(layout, {"amy", "bob", "cat", "dan"}),
              (CombatLaunchParams::Placements{{"amy", "f2"}, {"bob", "f3"}, {"cat", "f1"}}));
    EXPECT_LE(CombatLaunchParams::drawSeed(), uint64_t(UINT32_MAX));
    Vrn::ConfigurationSet::getInstance().clear();
    Vrn::Combat::FormationInfoFactory::instance().reload();
}

}  // namespace
