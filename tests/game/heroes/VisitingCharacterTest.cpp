#include <lua.hpp>

#include "CharacterFactory.h"
#include "CharacterSkinFactory.h"
#include "DecoCharacter.h"
#include "DialogNotes.h"
#include "HeroesFixture.h"
#include "CharacterSequenceRunner.h"
#include "VisitingCharacter.h"
#include "deco/Behavior.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharActionBlankNode.h"
#include "view/CharActionEdge.h"

using namespace Vrn;

namespace {

// A decorative character whose sequence runners stand still and are noted by id and behaviour type.
class NotingDeco : public DecoCharacter {
public:
    using DecoCharacter::DecoCharacter;
    std::vector<std::pair<std::string, int>> made;

protected:
    RunnerPtr makeSequenceRunner(const std::string& sequenceId, int behaviorType) override
    {
        made.emplace_back(sequenceId, behaviorType);
        auto sequence = std::make_shared<CharActionAnimSequence>();
        auto blank = std::make_unique<CharActionBlankNode>("Blank");
        sequence->setStartEdge(std::make_unique<CharActionEdge>(blank->nodeId()));
        sequence->addNode(std::move(blank));
        return std::make_shared<CharacterSequenceRunner>(std::move(sequence), this, nullptr, false, behaviorType,
                                                         std::vector<Character*>(), nullptr);
    }
};

// A behaviour of a given type that runs until removed.
class TypedBehavior : public Behavior {
public:
    TypedBehavior(int type, Actor* actor) : Behavior(type, "typed", actor) {}
};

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
                       {"characterId": "statue", "class": "DecoCharacter", "defaultSkinId": "v"},
                       {"characterId": "dancer", "class": "DecoCharacter", "defaultSkinId": "v",
                        "flourishSequenceId": "twirl"}])");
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

TEST_F(VisitingCharacterTest, DecoTapPlaysItsFlourishOnceAboveIdleUnlessOneIsPlaying)
{
    NotingDeco dancer(CharacterInfoFactory::instance().getShared("dancer"));
    dancer.applySkin();
    ASSERT_EQ(dancer.sequenceStack().size(), 1u);
    const ZOActor::RunnerPtr idle = dancer.currentSequence();

    dancer.onSelected(false);
    EXPECT_TRUE(dancer.made.empty()) << "only a tap plays it";
    dancer.onSelected(true);
    ASSERT_EQ(dancer.made, (std::vector<std::pair<std::string, int>>{{"twirl", DecoCharacter::kFlourishBehaviorType}}));
    ASSERT_EQ(dancer.sequenceStack().size(), 2u);
    const ZOActor::RunnerPtr flourish = dancer.currentSequence();
    EXPECT_EQ(flourish->behaviorType(), DecoCharacter::kFlourishBehaviorType);
    EXPECT_TRUE(flourish->isOneShot());
    EXPECT_EQ(dancer.sequenceStack().back(), idle);
    EXPECT_EQ(notes.count("selected"), 0) << "the actor's own selection handling does not run";

    // While a flourish behaviour is current a tap is ignored.
    dancer.pushBehavior(std::make_shared<TypedBehavior>(DecoCharacter::kFlourishBehaviorType, &dancer));
    dancer.onSelected(true);
    EXPECT_EQ(dancer.made.size(), 1u);
    EXPECT_EQ(dancer.currentSequence(), flourish);

    // At any other time a tap starts a new flourish from the idle sequence.
    dancer.clearBehaviors();
    dancer.onSelected(true);
    EXPECT_EQ(dancer.made.size(), 2u);
    EXPECT_EQ(dancer.sequenceStack().size(), 2u) << "the old flourish was popped first";
    EXPECT_NE(dancer.currentSequence(), flourish);
}

}  // namespace
