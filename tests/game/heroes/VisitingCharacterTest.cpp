#include <lua.hpp>

#include "CharacterFactory.h"
#include "CharacterSkinFactory.h"
#include "DecoCharacter.h"
#include "DialogNotes.h"
#include "HeroesFixture.h"
#include "VisitingCharacter.h"

using namespace Vrn;

namespace {

class VisitingCharacterTest : public HeroesTest::HeroesFixture {
protected:
    void SetUp() override
    {
        section("CharacterSkin", R"({"v": {"skinId": "v", "modelId": "mv", "idleAnimId": "idle"}})");
        CharacterSkinFactory::instance().reload();
        characters(R"([{"characterId": "pick", "class": "VisitingCharacter", "defaultSkinId": "v",
                        "modalIds": ["first", "second"], "modalPredicates": ["visitorFlag"], "hudDialogue": "hi"},
                       {"characterId": "talk", "class": "VisitingCharacter", "defaultSkinId": "v",
                        "modalIds": ["only"], "modalPredicates": ["visitorFlag", "true"], "hudDialogue": "hello"},
                       {"characterId": "mute", "class": "VisitingCharacter", "defaultSkinId": "v"},
                       {"characterId": "statue", "class": "DecoCharacter", "defaultSkinId": "v"}])");
        notes.follow<ShowHUDDialogueNote>("hud", [](const ShowHUDDialogueNote& note) { return note.dialogueId; });
        notes.follow<ActorSelectedNote>("selected");
    }
    void TearDown() override
    {
        HeroesFixture::TearDown();
        CharacterSkinFactory::instance().reload();
    }
    static void flag(bool on)
    {
        ASSERT_EQ(luaL_dostring(LuaScriptManager::getInstance().m_luaState, on ? "visitorFlag = true" : "visitorFlag = false"),
                  0);
    }
    std::shared_ptr<ZOActor> make(const std::string& id) { return CharacterFactory::instance().newCharacterForId(id); }

    ModelTest::BasicEnvironment<HeroesTest::HeroesTestGame> env;
    ModelTest::NoteLog notes;
};

TEST_F(VisitingCharacterTest, TapShowsTheFirstModalThatHoldsElseTheHudDialogue)
{
    flag(false);
    auto pick = make("pick");
    ASSERT_NE(std::dynamic_pointer_cast<VisitingCharacter>(pick), nullptr);
    pick->onSelected(true);
    EXPECT_EQ(env.game.actions, std::vector<std::string>{"showFeaturedModal(second)"})
        << "the missing predicate is empty and holds";

    env.game.actions.clear();
    auto talk = make("talk");
    talk->onSelected(true);
    EXPECT_TRUE(env.game.actions.empty()) << "the extra predicate is ignored";
    EXPECT_EQ(notes.names, std::vector<std::string>{"hud:hello"});

    make("mute")->onSelected(true);
    EXPECT_EQ(notes.count("hud"), 1) << "no modal and no dialogue: nothing";
    EXPECT_EQ(notes.count("selected"), 0) << "the actor's own selection handling does not run";
}

TEST_F(VisitingCharacterTest, DespawnMarkStaysAndDecoWithoutFlourishIgnoresTaps)
{
    auto visitor = std::dynamic_pointer_cast<VisitingCharacter>(make("mute"));
    EXPECT_FALSE(visitor->shouldDespawn());
    visitor->markForDespawn();
    EXPECT_TRUE(visitor->shouldDespawn());

    auto statue = std::dynamic_pointer_cast<DecoCharacter>(make("statue"));
    ASSERT_NE(statue, nullptr);
    statue->applyIdleBehavior();
    statue->onSelected(true);
    EXPECT_TRUE(statue->sequenceStack().empty());
    EXPECT_EQ(notes.count("selected"), 0);
}

}  // namespace
