// Whether a hero may lead an action: unlocked, owning the skin or a skin of the group the action
// asks for.

#include "CharacterAction.h"
#include "CharacterActionManager.h"
#include "CharacterFixture.h"

using namespace Vrn;

namespace {

class ActionLeadTest : public HeroesTest::CharacterFixture {
protected:
    void SetUp() override
    {
        CharacterFixture::SetUp();
        section("CharacterSkin", R"({
            "kaiBase": {"skinId": "kaiBase", "characterId": "kai", "defaultSkinLevel": 1},
            "kaiGold": {"skinId": "kaiGold", "characterId": "kai", "groups": ["fancy"]},
            "kaiSilk": {"skinId": "kaiSilk", "characterId": "kai", "groups": ["fancy"]},
            "rioBase": {"skinId": "rioBase", "characterId": "rio"}})");
        CharacterSkinFactory::instance().reload();
        section("CharacterAction", R"([
            {"actionId": "open", "actionType": "Playspace", "leadAnimSequenceId": "work", "validLeadType": ["All"], "validLeadId": [""]},
            {"actionId": "golden", "actionType": "Playspace", "leadAnimSequenceId": "work", "validLeadType": ["Skin"], "validLeadId": ["kaiGold"]},
            {"actionId": "fancy", "actionType": "Playspace", "leadAnimSequenceId": "work", "validLeadType": ["SkinGroup"], "validLeadId": ["fancy"]},
            {"actionId": "zeds", "actionType": "Playspace", "leadAnimSequenceId": "work",
             "local:name": "ZED_WORK", "validLeadType": ["Character"], "validLeadId": ["zed"]}])");
        CharacterActionManager::instance().reload();
        goal(R"({"goal-id": "bribe", "required-steps": ["build"]})");
        characters(R"([{"characterId": "kai", "class": "Character", "defaultSkinId": "kaiBase"},
                       {"characterId": "rio", "class": "Character", "briberyId": "bribe"}])");
    }
    void TearDown() override
    {
        CharacterFixture::TearDown();
        CharacterActionManager::instance().reload();
    }
    static int32_t reason(const std::string& actionId, Character* hero)
    {
        return CharacterAction::blockedReason(*CharacterActionManager::instance().get(actionId), hero);
    }
};

TEST_F(ActionLeadTest, LockedHeroesAndMissingSkinsAreBlocked)
{
    auto kai = hero("kai");
    auto rio = hero("rio");
    EXPECT_EQ(reason("open", nullptr), CharacterAction::CharacterLocked);
    EXPECT_EQ(reason("open", rio.get()), CharacterAction::CharacterLocked);
    EXPECT_EQ(reason("open", kai.get()), CharacterAction::NotBlocked);
    EXPECT_EQ(reason("golden", kai.get()), CharacterAction::SkinNotOwned);
    EXPECT_EQ(reason("fancy", kai.get()), CharacterAction::SkinNotOwned);
    kai->unlockSkin(*CharacterSkinFactory::instance().getConfig("kaiSilk"));
    EXPECT_EQ(reason("golden", kai.get()), CharacterAction::SkinNotOwned);
    EXPECT_EQ(reason("fancy", kai.get()), CharacterAction::NotBlocked) << "any owned skin of the group";
    kai->unlockSkin(*CharacterSkinFactory::instance().getConfig("kaiGold"));
    EXPECT_EQ(reason("golden", kai.get()), CharacterAction::NotBlocked);
    EXPECT_EQ(failure([&] { reason("zeds", kai.get()); }),
              "ActionPerformer not found matching action ZED_WORK and character kai");
}

}  // namespace
