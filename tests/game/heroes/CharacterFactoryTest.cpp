#include "Character.h"
#include "CharacterFactory.h"
#include "CharacterSkinFactory.h"
#include "HeroesFixture.h"

using namespace Vrn;

namespace {

class CharacterFactoryTest : public HeroesTest::HeroesFixture {
protected:
    void SetUp() override
    {
        section("CharacterSkin", R"({"s": {"skinId": "s", "characterId": "hero", "modelId": "m"},
                                     "v": {"skinId": "v", "modelId": "mv"}})");
        CharacterSkinFactory::instance().reload();
        characters(R"([{"characterId": "hero", "class": "Character"},
                       {"characterId": "guest", "class": "VisitingCharacter", "defaultSkinId": "v"}])");
    }
    void TearDown() override
    {
        HeroesFixture::TearDown();
        CharacterSkinFactory::instance().reload();
    }
};

TEST_F(CharacterFactoryTest, MakesANewActorOfTheConfiguredClassEachCall)
{
    auto& factory = CharacterFactory::instance();
    std::shared_ptr<ZOActor> first = factory.newCharacterForId("hero");
    std::shared_ptr<ZOActor> second = factory.newCharacterForId("hero");
    ASSERT_NE(first, second);
    EXPECT_EQ(first->getInfo(), second->getInfo()) << "one cached record";
    EXPECT_EQ(first->sharedAs<ZOActor>(), first) << "the self reference is bound from the start";
    auto hero = std::dynamic_pointer_cast<Character>(first);
    ASSERT_NE(hero, nullptr);
    EXPECT_EQ(hero->getId(), "hero");
    EXPECT_EQ(hero->getSkin()->skinId(), "s");
    EXPECT_EQ(factory.newCharacterForId("guest")->getSkin()->skinId(), "v");
}

TEST_F(CharacterFactoryTest, RefusesEmptyAndUnknownIds)
{
    auto& factory = CharacterFactory::instance();
    EXPECT_EQ(failure([&] { factory.newCharacterForId(""); }),
              "Empty id in std::shared_ptr<ZOActor> Vrn::CharacterFactory::newCharacterForId(const std::string &) const");
    EXPECT_FALSE(factory.hasCharacterForId("ghost"));
    EXPECT_TRUE(factory.hasCharacterForId("hero"));
    EXPECT_EQ(failure([&] { factory.newCharacterForId("ghost"); }), "Config empty for id ghost in Character");
}

}  // namespace
