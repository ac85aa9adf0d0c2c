// Character and action hints as rows: the record's portrait and name, the live availability and
// progress of an action hint, and the order of action lists.
#include <memory>
#include <string>
#include <vector>

#include "Character.h"
#include "CharacterActionHint.h"
#include "CharacterActionManager.h"
#include "CharacterEarlyUnlockInfoFactory.h"
#include "CharacterHint.h"
#include "CharacterInfoFactory.h"
#include "CharacterLevelSets.h"
#include "CharacterSkinFactory.h"
#include "CharacterSpawnRequest.h"
#include "HintsFixture.h"
#include "ZOActor.h"

namespace {

using namespace Vrn;

class HintCharacterTest : public hintstest::HintsFixture {
protected:
    void SetUp() override
    {
        HintsFixture::SetUp();
        section("CharacterSkin", R"({"s": {"skinId": "s", "modelId": "m"}})");
        section("CharacterEarlyUnlock", "[]");
        section("Character", R"([
            {"characterId": "hero", "class": "Character", "defaultSkinId": "s", "fullName": "HERO",
             "actionPortrait": "hero_face.png", "spawnPosition": [5, 5], "lockedPosition": [5, 5]},
            {"characterId": "rookie", "class": "Character", "defaultSkinId": "s", "fullName": "ROOKIE",
             "actionPortrait": "rookie_face.png", "spawnPosition": [6, 6], "lockedPosition": [6, 6]}])");
        section("CharacterAction", R"([{"actionId": "study", "actionType": "Playspace", "leadAnimSequenceId": "study_seq", "validLeadType": ["All"], "duration": 12.7}])");
        CharacterSkinFactory::instance().reload();
        CharacterEarlyUnlockInfoFactory::instance().reload();
        CharacterInfoFactory::instance().reload();
        CharacterActionManager::instance().reload();
        CharacterLevelSets::instance().load();
    }

    void TearDown() override
    {
        HintsFixture::TearDown();
        CharacterSkinFactory::instance().reload();
        CharacterEarlyUnlockInfoFactory::instance().reload();
        CharacterInfoFactory::instance().reload();
        CharacterActionManager::instance().reload();
    }

    void spawn(const std::string& id)
    {
        CharacterSpawnRequest request;
        request.characterId = id;
        ASSERT_NE(campus->spawnCharacter(request), nullptr);
        ASSERT_NE(campus->findCharacterById(id), nullptr);
    }

    std::shared_ptr<CharacterActionHint> actionHint(const std::string& characterId)
    {
        return std::make_shared<CharacterActionHint>(*campus, *CharacterInfoFactory::instance().getConfig(characterId),
                                                     *CharacterActionManager::instance().get("study"), true,
                                                     std::string(), false);
    }
};

TEST_F(HintCharacterTest, ACharacterHintShowsItsRecordsPortraitAndName)
{
    const CharacterHint hint("hero");
    EXPECT_EQ(hint.m_characterId, "hero");
    EXPECT_EQ(hint.m_imageName, "hero_face.png");
    EXPECT_EQ(hint.m_text, "Ada");
    EXPECT_FALSE(hint.m_asModal);
    const CharacterHint unknown("nobody");
    EXPECT_TRUE(unknown.m_imageName.empty() && unknown.m_text.empty());
}

TEST_F(HintCharacterTest, AnActionHintIsAvailableWhileItsCharacterIsOnTheCampusAndKeepsItsDuration)
{
    const std::shared_ptr<CharacterActionHint> away = actionHint("hero");
    EXPECT_TRUE(away->hasProgress());
    EXPECT_TRUE(away->usesCharacterPortrait());
    EXPECT_FALSE(away->isAvailable());
    EXPECT_EQ(away->progress(), 0.0f);
    EXPECT_EQ(away->duration(), 12.0f) << "whole seconds";

    spawn("hero");
    EXPECT_TRUE(away->isAvailable()) << "looked up again, not kept";
    EXPECT_EQ(away->progress(), 0.0f) << "an idle character has no progress";
}

TEST_F(HintCharacterTest, ActionListsOrderByPriorityThenTheCharacterOnTheCampus)
{
    spawn("hero");
    const std::shared_ptr<Hint> onCampus = actionHint("hero");
    const std::shared_ptr<Hint> away = actionHint("rookie");
    const std::shared_ptr<Hint> plain = std::make_shared<Hint>();
    for (const auto& hint : {onCampus, away, plain}) hint->m_priority = 20;

    EXPECT_TRUE(HintManager::compareHints(onCampus, away));
    EXPECT_FALSE(HintManager::compareHints(away, onCampus));
    EXPECT_TRUE(HintManager::compareHints(onCampus, plain));
    EXPECT_FALSE(HintManager::compareHints(plain, away));
    EXPECT_FALSE(HintManager::compareHints(onCampus, onCampus));

    away->m_priority = 19;
    EXPECT_TRUE(HintManager::compareHints(away, onCampus)) << "a lower priority wins first";
    EXPECT_EQ(HintManager::findHintCharacter(*onCampus), campus->findCharacterById("hero"));
    EXPECT_EQ(HintManager::findHintCharacter(*plain), nullptr);
}

}  // namespace
