#pragma once
// The stage of the character, action, building and enemy hint tests: the hints' local player and
// campus with configured heroes (hero and walker can stand on the campus, star never does), their
// skins and levels, character actions at buildings and in the open, buildings with an upgrade,
// a teaser standing for the star and the gym, enemies of every kind and a hero of the roster;
// helpers that place heroes and buildings in the states the tests need.

#include <memory>
#include <string>
#include <vector>

#include "Building.h"
#include "Character.h"
#include "CharacterAction.h"
#include "CharacterActionManager.h"
#include "CharacterEarlyUnlockInfoFactory.h"
#include "CharacterInfoFactory.h"
#include "CharacterLevel.h"
#include "CharacterLevelSets.h"
#include "CharacterSkinFactory.h"
#include "HintsFixture.h"
#include "ProgressionCombatantInfoFactory.h"
#include "SequenceCoordinator.h"
#include "common/Base64.h"
#include "core/BinaryConfiguration.h"
#include "support/BsonFromJson.h"
#include "support/LocalTexts.h"
#include "view/Model3DConfigFactory.h"

namespace hintstest {

inline const char* const kStagePlaceables = R"({
    "cafe": {"id": "cafe", "class": "Building", "footprint": [2, 2], "constructionTime": 30, "upgrade": "cafe2",
             "name": "CAFE", "modelName": "cafeModel"},
    "cafe2": {"id": "cafe2", "class": "Building", "footprint": [2, 2], "modelName": "cafeModel"},
    "gym": {"id": "gym", "class": "Building", "footprint": [2, 2], "name": "GYM"},
    "gymTeaser": {"id": "gymTeaser", "class": "Weenie", "footprint": [1, 1], "unlockedBuilding": "gym",
                  "unlockedCharacter": "star", "name": "TEASER"},
    "skinShop": {"id": "skinShop", "class": "SkinShop", "footprint": [1, 1]},
    "csi": {"id": "csi", "class": "CSIBuilding", "footprint": [1, 1]}})";

inline const char* const kStageCharacters = R"([
    {"characterId": "hero", "class": "Character", "defaultSkinId": "plain", "actionPortrait": "hero.png",
     "fullName": "HERO", "levelSetId": "heroLevels"},
    {"characterId": "walker", "class": "Character", "defaultSkinId": "plain", "actionPortrait": "walker.png",
     "fullName": "WALKER"},
    {"characterId": "star", "class": "Character", "defaultSkinId": "plain", "actionPortrait": "star.png",
     "fullName": "STAR"},
    {"characterId": "rat", "class": "Squatter", "defaultSkinId": "plain", "combatPortrait": "rat_fight.png",
     "actionPortrait": "rat.png", "fullName": "RAT"},
    {"characterId": "boss", "class": "BossCharacter", "defaultSkinId": "plain", "actionPortrait": "boss.png",
     "fullName": "BOSS"},
    {"characterId": "timedBoss", "class": "BossGoonSquatter", "defaultSkinId": "plain", "lifetime": 60,
     "actionPortrait": "goon.png", "fullName": "GOON"},
    {"characterId": "stayingBoss", "class": "BossGoonSquatter", "defaultSkinId": "plain",
     "actionPortrait": "goon.png", "fullName": "GOON"}])";

// brew happens at the cafe, jog in the open, lift needs level 3, nap is hidden, paint needs the
// gym (only a teaser stands for it), taste needs the cafe's upgrade.
inline const char* const kStageActions = R"([
    {"actionId": "brew", "leadAnimSequenceId": "brew_seq", "validLeadType": ["All"], "actionType": "Building", "requiredBuilding": "cafe", "duration": 60, "local:name": "BREW",
     "validLeadSlots": ["seat"]},
    {"actionId": "jog", "actionType": "Playspace", "leadAnimSequenceId": "jog_seq", "validLeadType": ["All"], "duration": 30, "local:name": "JOG"},
    {"actionId": "lift", "actionType": "Playspace", "leadAnimSequenceId": "lift_seq", "validLeadType": ["All"], "requiredLevel": 3, "local:name": "LIFT"},
    {"actionId": "nap", "actionType": "Playspace", "leadAnimSequenceId": "nap_seq", "validLeadType": ["All"], "hidePredicate": "true", "local:name": "NAP"},
    {"actionId": "paint", "leadAnimSequenceId": "paint_seq", "validLeadType": ["All"], "actionType": "Building", "requiredBuilding": "gym", "local:name": "PAINT"},
    {"actionId": "taste", "leadAnimSequenceId": "taste_seq", "validLeadType": ["All"], "actionType": "Building", "requiredBuilding": "cafe2", "local:name": "TASTE",
     "validLeadSlots": ["seat"]}])";

// The cafes' model has one seat.
inline const char* const kStageModels = R"({"3DModelConfig": {"cafeModel": {"name": "cafeModel",
    "locators": {"actionSlots": [{"name": "seat", "position": [-1, 0, -1], "direction": [0, 1]}]}}}})";

class HintCampusStage : public HintsFixture {
protected:
    void SetUp() override
    {
        HintsFixture::SetUp();
        Vrn::BinaryConfiguration& binary = Vrn::BinaryConfiguration::getInstance();
        binary.clear();
        binary.addData(Vrn::base64Encode(Vrn::TestSupport::bsonFromJson(kStageModels)));
        Vrn::Model3DConfigFactory::instance().reload();
        placeables(kStagePlaceables);
        characters(kStageCharacters);
        section("CharacterAction", kStageActions);
        Vrn::CharacterActionManager::instance().reload();
        section("ProgressionCombatant", R"([{"id": "ace", "showPredicate": "true"}, {"id": "rookie", "showPredicate": "false"}])");
        Vrn::ProgressionCombatantInfoFactory::instance().reload();
        section("GoButtonOverride", "{}");
    }

    void TearDown() override
    {
        HintsFixture::TearDown();
        Vrn::BinaryConfiguration::getInstance().clear();
        Vrn::Model3DConfigFactory::instance().reload();
        Vrn::CharacterActionManager::instance().reload();
        Vrn::ProgressionCombatantInfoFactory::instance().reload();
        Vrn::CharacterSkinFactory::instance().reload();
        Vrn::CharacterEarlyUnlockInfoFactory::instance().reload();
        Vrn::CharacterInfoFactory::instance().reload();
    }

    // The actor tables: the given character records with the stage's skins and level set.
    static void characters(const std::string& records)
    {
        section("CharacterSkin", R"({"plain": {"skinId": "plain", "modelId": "m"},
                                     "gold": {"skinId": "gold", "modelId": "m", "actionPortrait": "gold.png"}})");
        section("CharacterEarlyUnlock", "[]");
        section("Character", records);
        section("CharacterLevel", R"([{"levelSetId": "heroLevels", "level": 1}, {"levelSetId": "heroLevels", "level": 2},
                                      {"levelSetId": "heroLevels", "level": 3}])");
        Vrn::CharacterSkinFactory::instance().reload();
        Vrn::CharacterEarlyUnlockInfoFactory::instance().reload();
        Vrn::CharacterInfoFactory::instance().reload();
        Vrn::CharacterLevelSets::instance().load();
    }

    // A hero standing on the campus, idle.
    std::shared_ptr<Vrn::Character> arrive(const std::string& id)
    {
        campus->addCharacter(id);
        return campus->findCharacter(id);
    }

    // The hero runs the action at the building (null: in the open) with the seconds left.
    void startAction(Vrn::Character& character, const std::string& actionId, Vrn::Placeable* building,
                     double secondsLeft)
    {
        auto info = Vrn::CharacterActionManager::instance().getShared(actionId);
        if (building) campus->sequenceCoordinator().startGroupAction({&character}, building, info);
        else campus->sequenceCoordinator().startPlaySpaceGroupAction({&character}, info);
        campus->sequenceCoordinator().currentAction(character)->setRemainingTime(secondsLeft);
    }

    // A building of the id: built, or under construction (state 0), or ready to finish (state 1).
    Vrn::Building* building(const std::string& id, float x, float y, int state = Vrn::Building::Built)
    {
        auto* placed = dynamic_cast<Vrn::Building*>(place(id, x, y));
        if (state != Vrn::Building::Built) placed->startConstruction();
        if (state == Vrn::Building::ReadyToFinish) placed->passTime(placed->constructionTime() + 1.0);
        return placed;
    }

    // Go action and arguments with the priority of each hint, as "action:arguments@priority"; the
    // unit separator shows as '|'.
    static std::vector<std::string> targets(const Vrn::HintList& list)
    {
        std::vector<std::string> out;
        for (const auto& hint : list) {
            std::string arguments = hint->m_goArguments;
            for (char& c : arguments)
                if (c == '\x1f') c = '|';
            out.push_back(hint->m_goAction + ":" + arguments + "@" + std::to_string(hint->m_priority));
        }
        return out;
    }

    Vrn::TestSupport::LocalTexts stageTexts{R"({
        "HERO": {"en_US": "Hero"}, "WALKER": {"en_US": "Walker"}, "STAR": {"en_US": "Star"}, "RAT": {"en_US": "Rat"},
        "BOSS": {"en_US": "Boss"}, "GOON": {"en_US": "Goon"}, "CAFE": {"en_US": "Cafe"}, "GYM": {"en_US": "Gym"},
        "TEASER": {"en_US": "Gym site"}, "BREW": {"en_US": "Brew"}, "JOG": {"en_US": "Jog"},
        "GAME_HINT_ACTION": {"en_US": "%1% with %2%"},
        "GAME_HINT_CHARACTER_TEASERBUILDING": {"en_US": "%1% comes with the %2%"},
        "GAME_HINT_DEFEATBOSS": {"en_US": "Defeat %1%"}})"};
};

}  // namespace hintstest
