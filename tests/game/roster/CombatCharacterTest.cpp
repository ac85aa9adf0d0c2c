#include "CharacterSkinInfo.h"
#include "CombatCharacter.h"
#include "RosterFixture.h"
#include "ZOActor.h"

using namespace Vrn;

namespace {

class CombatCharacterTest : public RosterTest::RosterFixture {
protected:
    void SetUp() override
    {
        RosterFixture::SetUp();
        load({{"CharacterSkin", R"([{"skinId": "s", "characterId": "hero", "modelId": "campusModel",
                                     "dialogModelId": "dialogModel"},
                                    {"skinId": "fancy", "modelId": "fancyModel", "dialogModelId": "fancyDialog"}])"},
              {"Character", R"([{"characterId": "hero", "class": "SupportCharacter"}])"}});
    }
    static std::shared_ptr<ZOActorInfo> hero() { return CharacterInfoFactory::instance().getShared("hero"); }
};

TEST_F(CombatCharacterTest, ShowsItsOwnSkinsDialogModelAndSwitchesAnimationsAtOnce)
{
    auto shown = std::make_shared<CombatCharacter>(hero());
    ZOActor campus(hero());
    EXPECT_EQ(shown->getModelName(), "dialogModel");
    EXPECT_EQ(campus.getModelName(), "campusModel");

    shown->setOverrideSkin(CharacterSkinFactory::instance().getConfig("fancy"));
    EXPECT_EQ(shown->getModelName(), "dialogModel") << "the override skin is not consulted";
    EXPECT_EQ(shown->getTransitionMode(nullptr), 0);
    EXPECT_EQ(campus.getTransitionMode(nullptr), 1);
    EXPECT_EQ(shown->makeCombatSetup(), nullptr);

    shown->setSkin(nullptr);
    EXPECT_EQ(failure([&] { shown->getModelName(); }),
              "Trying to get the model for Character 'hero' when no skin has been set");
}

}  // namespace
