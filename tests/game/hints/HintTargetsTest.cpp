// Where character and action hints lead on a configured campus: a hero on and off the campus, an
// action at a free and at a full building, a building still to be built, upgraded or reached
// through a teaser, the level rule, hidden actions, the go-button whitelist and the fatal
// portrait errors.
#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "CharacterActionHint.h"
#include "CharacterActionManager.h"
#include "CharacterHint.h"
#include "HangoutsManager.h"
#include "HintCampusStage.h"

namespace {

using namespace Vrn;
using hintstest::performed;

class HintTargetsTest : public hintstest::HintCampusStage {
protected:
    HintList lookup(const HintType& type, const std::string& id, bool directToAction = false)
    {
        return hints().getHintsForLoot(type, id, directToAction);
    }
    // One open district, "home", over the tiles (0, 0)–(8, 8), the campus loaded again over it:
    // buildings there can host actions.
    void openHome()
    {
        reloadOver(R"([{"id": "home", "corners": [0, 0, 8, 0, 8, 8, 0, 8]}])", R"([{"id": "home"}])");
    }
    void TearDown() override
    {
        land("[]", "[]");
        HintCampusStage::TearDown();
    }
    // The hint of one character in an action list.
    static std::shared_ptr<CharacterActionHint> of(const HintList& list, const std::string& characterId)
    {
        for (const auto& hint : list) {
            auto action = std::dynamic_pointer_cast<CharacterActionHint>(hint);
            if (action && action->m_characterId == characterId) return action;
        }
        return nullptr;
    }
};

TEST_F(HintTargetsTest, AHeroOnTheCampusIsSelectedOrReachedByItsState)
{
    const std::shared_ptr<Character> hero = arrive("hero");
    HintList list = lookup(HintType::Character, "hero");
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(targets(list), std::vector<std::string>{"selectCharacter:hero@0"});
    EXPECT_EQ(list[0]->m_imageName, "hero.png") << "the record's portrait when the skin has none";
    EXPECT_EQ(list[0]->m_text, "Hero");

    hero->wearSkin("gold");
    EXPECT_EQ(lookup(HintType::Character, "hero")[0]->m_imageName, "gold.png") << "the worn skin's portrait first";

    startAction(*hero, "jog", nullptr, 12.0);
    EXPECT_EQ(targets(lookup(HintType::Character, "hero")), std::vector<std::string>{"selectCharacter:hero@0"});
    campus->sequenceCoordinator().currentAction(*hero)->setRemainingTime(0.0);
    EXPECT_EQ(targets(lookup(HintType::Character, "hero")), std::vector<std::string>{"goToCharacter:hero@0"});

    // The hook runs the first hint's go action.
    EXPECT_TRUE(ActionPerformer::performAction("hintCharacter", "hero"));
    EXPECT_EQ(performed(), std::vector<std::string>{"goToCharacter:hero"});
    EXPECT_TRUE(lookup(HintType::Character, "nobody").empty());
}

TEST_F(HintTargetsTest, AHeroOffTheCampusIsReachedThroughItsTeaserElseTheUnavailableDialogue)
{
    // star: a teaser outside every district stands for it.
    place("gymTeaser", 6.0f, 6.0f);
    HintList star = lookup(HintType::Character, "star");
    EXPECT_EQ(targets(star), std::vector<std::string>{"goToLockedDistrict:@36"});
    EXPECT_EQ(star[0]->m_text, "Star comes with the Gym site");
    EXPECT_EQ(star[0]->m_imageName, "star.png");

    // walker: no prize, teaser or offer.
    EXPECT_EQ(targets(lookup(HintType::Character, "walker")),
              std::vector<std::string>{"showTimedHUDDialogue:characterUnavailable|Walker@41"});
    EXPECT_EQ(targets(hints().hintsForCharacterOrOverride("walker", false, true)),
              std::vector<std::string>{"showTimedHUDDialogAsModal:characterUnavailable|Walker@41"});
    EXPECT_TRUE(ActionPerformer::performAction("hintCharacter", "walker"));
    EXPECT_EQ(performed(), std::vector<std::string>{"showTimedHUDDialogue:characterUnavailable\x1fWalker"});
}

TEST_F(HintTargetsTest, ATeaserInsideTheOpenDistrictsIsSelectedElseItsLockedDistrictIsShown)
{
    // Two districts, "home" open and "east" locked by its goal; the campus loaded again over them.
    reloadOver(R"([{"id": "home", "corners": [0, 0, 8, 0, 8, 8, 0, 8]},
                   {"id": "east", "corners": [8, 0, 16, 0, 16, 8, 8, 8]}])",
               R"([{"id": "home"}, {"id": "east", "unlockGoalId": "open_east"}])");

    ZOPlaceable* teaser = place("gymTeaser", 2.0f, 2.0f);
    EXPECT_EQ(targets(lookup(HintType::Character, "star")), std::vector<std::string>{"selectPlaceable:gymTeaser@24"});
    EXPECT_EQ(targets(hints().hintsForBuilding("gym")), std::vector<std::string>{"selectPlaceable:gymTeaser@24"});
    teaser->setPosition(sg::Vec2{11.0f, 2.0f});
    EXPECT_EQ(targets(lookup(HintType::Character, "star")), std::vector<std::string>{"goToLockedDistrict:east@36"});
    EXPECT_EQ(targets(hints().hintsForBuilding("gym")), std::vector<std::string>{"goToLockedDistrict:east@36"});

    land("[]", "[]");
}

TEST_F(HintTargetsTest, AnActionAtAFreeBuildingFollowsTheIdleHeroAndOrdersTheOthersBehind)
{
    openHome();
    arrive("hero");
    building("cafe", 2.0f, 2.0f);
    // The gym's teaser outside every district.
    place("gymTeaser", 5.0f, 5.0f)->setPosition(sg::Vec2{12.0f, 12.0f});

    const HintList list = lookup(HintType::Action, "brew");
    EXPECT_EQ(targets(list), (std::vector<std::string>{"goToCharacterFollow:hero@2", "goToLockedDistrict:@36",
                                                       "showTimedHUDDialogue:characterUnavailable|Walker@41"}));
    EXPECT_EQ(list[0]->m_text, "Brew with Hero");
    EXPECT_EQ(list[0]->m_imageName, "hero.png");
    EXPECT_TRUE(list[0]->usesCharacterPortrait());

    // Direct to the action: the hero's hint opens it, keeping the building's priority.
    const HintList direct = hints().hintsForActionOrOverride("brew", true, nullptr, nullptr, true);
    EXPECT_EQ(targets(direct)[0], "goToCharacterAction:hero|brew@6");

    // Only the given character.
    const std::shared_ptr<Character> hero = campus->findCharacter("hero");
    EXPECT_EQ(targets(hints().hintsForActionOrOverride("brew", true, hero.get(), nullptr, false)),
              std::vector<std::string>{"goToCharacterFollow:hero@2"});
}

TEST_F(HintTargetsTest, AnActionAtAFullBuildingPointsAtTheBuildingOrAtTheHero)
{
    openHome();
    const std::shared_ptr<Character> hero = arrive("hero");
    const std::shared_ptr<Character> walker = arrive("walker");
    Building* cafe = building("cafe", 2.0f, 2.0f);
    startAction(*walker, "brew", cafe, 40.0);

    // From the actions screen (not via the character): the building where the walker works.
    EXPECT_EQ(targets({of(lookup(HintType::ActionFromActions, "brew"), "hero")}),
              std::vector<std::string>{"selectPlaceable:cafe@17"});
    campus->sequenceCoordinator().currentAction(*walker)->setRemainingTime(0.0);
    EXPECT_EQ(targets({of(lookup(HintType::ActionFromActions, "brew"), "hero")}),
              std::vector<std::string>{"goToPlaceable:cafe@17"});

    // Via the character: the hero itself, at the building's priority.
    EXPECT_EQ(targets({of(lookup(HintType::Action, "brew"), "hero")}),
              std::vector<std::string>{"goToCharacterFollow:hero@17"});
    // The walker is busy there.
    campus->sequenceCoordinator().currentAction(*walker)->setRemainingTime(40.0);
    EXPECT_EQ(targets({of(lookup(HintType::Action, "brew"), "walker")}),
              std::vector<std::string>{"selectCharacter:walker@17"});

    // A second cafe that is free takes the hero at once.
    building("cafe", 6.0f, 2.0f);
    EXPECT_EQ(targets({of(lookup(HintType::ActionFromActions, "brew"), "hero")}),
              std::vector<std::string>{"goToCharacterFollow:hero@2"});
}

TEST_F(HintTargetsTest, ABusyOrFinishedHeroIsSelectedOrReached)
{
    const std::shared_ptr<Character> hero = arrive("hero");
    startAction(*hero, "jog", nullptr, 10.0);
    EXPECT_EQ(targets({of(lookup(HintType::Action, "jog"), "hero")}), std::vector<std::string>{"selectCharacter:hero@18"});
    campus->sequenceCoordinator().currentAction(*hero)->setRemainingTime(0.0);
    EXPECT_EQ(targets({of(lookup(HintType::Action, "jog"), "hero")}), std::vector<std::string>{"goToCharacter:hero@5"});
}

TEST_F(HintTargetsTest, TheRequiredBuildingNotStandingLeadsToItsLineageItsConstructionOrItsTeaser)
{
    arrive("hero");
    const auto heroTarget = [&](const std::string& action, bool viaCharacter) {
        return targets({of(lookup(viaCharacter ? HintType::Action : HintType::ActionFromActions, action), "hero")});
    };

    // Nothing of the gym: no offer, no teaser, no go action.
    EXPECT_EQ(heroTarget("paint", false), std::vector<std::string>{":@41"});
    // Via the character, the hero is followed at the "building to upgrade" priority.
    EXPECT_EQ(heroTarget("paint", true), std::vector<std::string>{"goToCharacterFollow:hero@32"});
    // The teaser of the gym (outside the districts).
    place("gymTeaser", 8.0f, 8.0f);
    EXPECT_EQ(heroTarget("paint", false), std::vector<std::string>{"selectPlaceable:gymTeaser@36"});

    // The cafe under construction (a priority above 22 stays), then ready to finish.
    Building* cafe = building("cafe", 2.0f, 2.0f, Building::UnderConstruction);
    EXPECT_EQ(heroTarget("brew", false), std::vector<std::string>{"selectPlaceable:cafe@41"});
    cafe->passTime(31.0);
    EXPECT_EQ(heroTarget("brew", false), std::vector<std::string>{"goToPlaceable:cafe@21"});
}

TEST_F(HintTargetsTest, ABuildingToUpgradeIsAPurchaseWhoseGoButtonNeedsTheWhitelist)
{
    arrive("hero");
    building("cafe", 2.0f, 2.0f);
    // taste needs the cafe's upgrade; the cafe stands.
    const HintList upgrade = {of(lookup(HintType::ActionFromActions, "taste"), "hero")};
    EXPECT_EQ(targets(upgrade), std::vector<std::string>{"goToBuildingUpgrade:cafe@32"});
    EXPECT_FALSE(upgrade[0]->isGoEnabled());
    section("GoButtonOverride", R"({"cafe2": true})");
    EXPECT_TRUE(of(lookup(HintType::ActionFromActions, "taste"), "hero")->isGoEnabled());
}

TEST_F(HintTargetsTest, TheLevelRuleAndHiddenActions)
{
    const std::shared_ptr<Character> hero = arrive("hero");
    hero->setLevelInfo(CharacterLevel::sharedLevelInSet("heroLevels", 1));

    const HintList upgrade = {of(lookup(HintType::ActionFromActions, "lift"), "hero")};
    EXPECT_EQ(targets(upgrade), std::vector<std::string>{"goToCharacterUpgrade:hero@20"});
    EXPECT_FALSE(upgrade[0]->isGoEnabled()) << "a character upgrade is a purchase";
    section("GoButtonOverride", R"({"hero": 1})");
    EXPECT_TRUE(of(lookup(HintType::ActionFromActions, "lift"), "hero")->isGoEnabled());
    EXPECT_EQ(targets({of(lookup(HintType::Action, "lift"), "hero")}),
              std::vector<std::string>{"goToCharacterFollow:hero@20"});
    EXPECT_EQ(targets({of(lookup(HintType::Action, "lift", true), "hero")}),
              std::vector<std::string>{"goToCharacterAction:hero|lift@20"});

    hero->setLevelInfo(CharacterLevel::sharedLevelInSet("heroLevels", 3));
    EXPECT_EQ(targets({of(lookup(HintType::Action, "lift"), "hero")}), std::vector<std::string>{"goToCharacterFollow:hero@2"});

    EXPECT_EQ(targets({of(lookup(HintType::Action, "nap"), "hero")}),
              std::vector<std::string>{"showTimedHUDDialogue:actionHidden@20"});
}

TEST_F(HintTargetsTest, EqualPrioritiesPutTheHeroOnTheCampusFirst)
{
    // From the actions screen nothing of the gym gives any hero a target: all three keep 41, and
    // the walker (last by id) stands on the campus.
    arrive("walker");
    const HintList list = lookup(HintType::ActionFromActions, "paint");
    ASSERT_EQ(list.size(), 3u);
    for (const auto& hint : list) EXPECT_EQ(hint->m_priority, 41);
    EXPECT_EQ(std::dynamic_pointer_cast<CharacterActionHint>(list[0])->m_characterId, "walker");
    EXPECT_TRUE(list[0]->isAvailable());
    EXPECT_FALSE(list[1]->isAvailable());
}

TEST_F(HintTargetsTest, AHangoutActionAdmitsOnlyTheHeroesEnteredInItsEventsHangouts)
{
    section("CharacterAction", R"([{"actionId": "picnic", "actionType": "Playspace",
                                    "leadAnimSequenceId": "picnic_seq", "validLeadType": ["All"], "type": 1,
                                    "eventId": "fair"},
                                   {"actionId": "party", "actionType": "Playspace",
                                    "leadAnimSequenceId": "party_seq", "validLeadType": ["All"], "type": 1,
                                    "eventId": "gala"}])");
    CharacterActionManager::instance().reload();
    player->hangoutsManager("fair").addEntry("walker");
    player->hangoutsManager("fair").addEntry("star");

    std::vector<std::string> picnic;
    for (const auto& hint : lookup(HintType::Action, "picnic"))
        picnic.push_back(std::dynamic_pointer_cast<CharacterActionHint>(hint)->m_characterId);
    std::sort(picnic.begin(), picnic.end());
    EXPECT_EQ(picnic, (std::vector<std::string>{"star", "walker"}));
    EXPECT_EQ(lookup(HintType::Action, "party").size(), 3u) << "no hangouts of the gala: every hero";
}

TEST_F(HintTargetsTest, AnEmptyPortraitIsAFatalConfigurationError)
{
    characters(R"([{"characterId": "blank", "class": "Character", "defaultSkinId": "plain", "actionPortrait": ""}])");
    EXPECT_EQ(failure([&] { lookup(HintType::Action, "jog"); }), "Empty actionPortrait for blank");
    arrive("blank");
    EXPECT_EQ(failure([&] { lookup(HintType::Character, "blank"); }), "Empty actionPortrait for blank, skin plain");
}

}  // namespace
