#include <cmath>
#include <limits>

#include "CharacterSequenceRunner.h"
#include "CharacterInfo.h"
#include "CharacterSkinFactory.h"
#include "Entity.pb.h"
#include "HangoutsCandidateInfoFactory.h"
#include "HeroesFixture.h"
#include "ZOActor.h"
#include "ZOActorNotes.h"
#include "model/ModelFixtures.h"
#include "common/Scene/IsoMath.h"
#include "deco/Behavior.h"
#include "save/ActorRecord.h"
#include "view/CharActionAnimSequence.h"

using namespace Vrn;

namespace {

// A runner that records what the actor's stack does with it.
class RecordingRunner : public CharacterSequenceRunner {
public:
    RecordingRunner(ZOActor* actor, std::string name, int type, std::vector<std::string>& log)
        : CharacterSequenceRunner(std::make_shared<CharActionAnimSequence>(), actor, nullptr, false, type, {}, nullptr),
          m_name(std::move(name)),
          m_log(log)
    {
    }
    void resetToStart() override { m_log.push_back(m_name + ".reset"); }
    void step() override
    {
        m_log.push_back(m_name + ".step");
        if (finishOnStep) m_finished = true;
    }
    void runLeaveHook() override { m_log.push_back(m_name + ".leave"); }
    bool finishOnStep = false;

private:
    std::string m_name;
    std::vector<std::string>& m_log;
};

class ZOActorTest : public HeroesTest::HeroesFixture {
protected:
    void SetUp() override
    {
        section("CharacterSkin", R"({"s1": {"skinId": "s1", "characterId": "hero", "modelId": "m1", "sortOrder": 1,
                                            "idleAnimId": "idle1"},
                                     "s0": {"skinId": "s0", "characterId": "hero", "modelId": "m0", "sortOrder": 0,
                                            "idleAnimId": "idle0"},
                                     "varnokSkin": {"skinId": "varnokSkin", "modelId": "none"},
                                     "named": {"skinId": "named", "modelId": "mn", "idleAnimId": "idleN"}})");
        CharacterSkinFactory::instance().reload();
        characters(R"([{"characterId": "hero", "class": "Character", "defaultSkinId": "named"},
                       {"characterId": "ghost", "class": "ZOActor", "ignoresModel": true, "defaultSkinId": "named"},
                       {"characterId": "npc", "class": "ZOActor", "defaultSkinId": "named"},
                       {"characterId": "bare", "class": "ZOActor"}])");
    }
    void TearDown() override
    {
        HeroesFixture::TearDown();
        CharacterSkinFactory::instance().reload();
    }
    static std::shared_ptr<ZOActor> actor(const std::string& id)
    {
        return std::make_shared<ZOActor>(CharacterInfoFactory::instance().getShared(id));
    }
    std::shared_ptr<RecordingRunner> runner(ZOActor& a, const std::string& name, int type = 0)
    {
        return std::make_shared<RecordingRunner>(&a, name, type, calls);
    }

    std::vector<std::string> calls;
};

TEST_F(ZOActorTest, ChoosesItsSkin)
{
    EXPECT_EQ(actor("hero")->getSkin()->skinId(), "s0") << "the first listed skin, not the default";
    EXPECT_EQ(actor("hero")->getModelName(), "m0");
    EXPECT_EQ(actor("ghost")->getSkin()->skinId(), "varnokSkin");
    EXPECT_EQ(actor("npc")->getSkin()->skinId(), "named");
    EXPECT_EQ(failure([&] { actor("bare"); }),
              "ZOActor with id: bare needs at least one skin in config or needs to be ignoring the model altogether!");

    auto hero = actor("hero");
    const CharacterSkinInfo* other = CharacterSkinFactory::instance().getConfig("named");
    hero->setOverrideSkin(other);
    EXPECT_EQ(hero->getModelName(), "mn");
    EXPECT_EQ(hero->getBaseSkin()->skinId(), "s0");
}

TEST_F(ZOActorTest, StoresOnlyReasonablePositions)
{
    struct Case {
        sg::Vec2 given;
        sg::Vec2 stored;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    auto a = actor("npc");
    for (const Case& c : {Case{{150000, 2}, {0, 0}}, Case{{99999.5f, -99999.5f}, {99999.5f, -99999.5f}},
                          Case{{nan, 3}, {0, 0}}, Case{{4, std::numeric_limits<float>::infinity()}, {0, 0}}}) {
        a->setPosition(sg::Vec2(1, 1));
        a->setPosition(c.given);
        EXPECT_EQ(a->getPosition(), c.stored) << c.given;
    }
}

TEST_F(ZOActorTest, HitBoxIsStrictAtItsEdges)
{
    IsoMath::setTileSizeSource([] { return 200; });
    auto a = actor("npc");
    a->setPosition(sg::Vec2(5, 5));
    const sg::Vec2 centre = IsoMath::tileToWorld(sg::Vec2(5, 5));
    const auto tileOf = [&](float dx, float dy) {
        // The tile point whose world image lies (dx, dy) from the actor's: the map is linear.
        const sg::Vec2 ex = IsoMath::tileToWorld(sg::Vec2(1, 0));
        const sg::Vec2 ey = IsoMath::tileToWorld(sg::Vec2(0, 1));
        const sg::Vec2 o = IsoMath::tileToWorld(sg::Vec2(0, 0));
        const float ax = ex.x - o.x, ay = ex.y - o.y, bx = ey.x - o.x, by = ey.y - o.y;
        const float det = ax * by - bx * ay;
        const float wx = centre.x + dx - o.x, wy = centre.y + dy - o.y;
        return sg::Vec2((wx * by - bx * wy) / det, (ax * wy - wx * ay) / det);
    };
    EXPECT_TRUE(a->containsPoint(tileOf(0, 0.5f)));
    EXPECT_TRUE(a->containsPoint(tileOf(0.4f, 0.9f)));
    EXPECT_FALSE(a->containsPoint(tileOf(0, 0))) << "the lower edge does not hit";
    EXPECT_FALSE(a->containsPoint(tileOf(0.6f, 0.5f)));
    EXPECT_FALSE(a->containsPoint(tileOf(0, 1.1f)));
    IsoMath::setTileSizeSource(nullptr);
}

TEST_F(ZOActorTest, SequenceStackQueuesAboveIdleAndRestartsTheTop)
{
    auto a = actor("npc");
    a->applyIdleBehavior();
    auto idle = runner(*a, "idle", 1);
    auto first = runner(*a, "A");
    auto second = runner(*a, "B");

    a->setIdleSequence(idle);
    EXPECT_EQ(calls, (std::vector<std::string>{"idle.reset", "idle.step"}));
    calls.clear();
    a->pushSequence(first);
    EXPECT_EQ(calls, (std::vector<std::string>{"idle.reset", "idle.leave", "A.reset", "A.step"}));
    calls.clear();
    a->pushSequence(second);
    EXPECT_EQ(calls, (std::vector<std::string>{"A.reset", "A.step"})) << "A stays on top and starts again";
    EXPECT_EQ(a->sequenceStack(), (std::list<ZOActor::RunnerPtr>{first, second, idle}));

    calls.clear();
    a->popToIdleSequence();
    EXPECT_EQ(calls, (std::vector<std::string>{"A.reset", "A.reset", "A.leave", "B.reset", "B.step", "B.reset",
                                               "B.reset", "B.leave", "idle.reset", "idle.step"}));
    EXPECT_EQ(a->sequenceStack().size(), 1u);
    calls.clear();
    a->popSequence();
    EXPECT_TRUE(calls.empty()) << "the idle sequence alone is never popped";

    auto empty = actor("npc");
    EXPECT_EQ(failure([&] { empty->popSequence(); }), "illegal state: empty sequence stack");
    EXPECT_EQ(failure([&] { empty->insertSequences({first}); }), "Illegal state: no idle behavior");
    EXPECT_EQ(failure([&] { empty->pushSequence(nullptr); }), "illegal arguement: null sequence");
    EXPECT_EQ(failure([&] { empty->setIdleSequence(nullptr); }), "illegal arguement: null sequence");
}

TEST_F(ZOActorTest, FramesStepOnlyNonIdleRunnersWhileInTheBaseBehaviour)
{
    auto a = actor("npc");
    a->applyIdleBehavior();
    auto idle = runner(*a, "idle", 1);
    a->setIdleSequence(idle);
    calls.clear();
    a->passTime(0.1);
    EXPECT_TRUE(calls.empty()) << "an idle-type top is not stepped by frames";

    auto work = runner(*a, "W");
    a->pushSequence(work);
    calls.clear();
    a->passTime(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"W.step"}));
    work->finishOnStep = true;
    calls.clear();
    a->passTime(0.1);
    EXPECT_EQ(calls, (std::vector<std::string>{"W.step", "W.reset", "W.reset", "W.leave", "idle.reset", "idle.step"}))
        << "a finished top is popped";
    EXPECT_EQ(a->currentSequence(), idle);
}

TEST_F(ZOActorTest, SavesAndLoadsItsSkinAndFlags)
{
    auto a = actor("hero");
    a->setOverrideSkin(CharacterSkinFactory::instance().getConfig("named"));
    a->hide();
    a->setMovementStopped(true);
    KestrinMessages::Entity saved;
    a->saveValues(&saved);
    const ActorRecord::Load written = ActorRecord::read(saved);
    EXPECT_EQ(written.skinId, "s0") << "never the override";
    EXPECT_FALSE(written.hidden) << "hidden is kept only while a tutorial step runs";
    EXPECT_TRUE(written.movementStopped);

    ActorRecord record;
    record.skinId = "s1";
    record.movementStopped = false;
    KestrinMessages::Entity other;
    record.write(other, true);
    auto loaded = actor("hero");
    loaded->loadValues(other);
    EXPECT_EQ(loaded->getSkin()->skinId(), "s1");
    EXPECT_FALSE(loaded->isMovementStopped());
    ASSERT_NE(loaded->getCurrentBehavior(), nullptr);
    EXPECT_EQ(loaded->getCurrentBehavior()->getType(), 1) << "the idle behaviour is rebuilt";
}

TEST_F(ZOActorTest, PresentationChangesPostOnlyWhenTheyChange)
{
    ModelTest::NoteLog notes;
    notes.follow<ShadowChangedNote>("shadow");
    notes.follow<OutlineFloorChangedNote>("outline");
    auto a = actor("npc");
    a->setShadowVisible(true);
    a->setOutlineFloor(true);
    EXPECT_EQ(notes.count("shadow") + notes.count("outline"), 0) << "unchanged";
    a->setShadowVisible(false);
    a->setShadowVisible(false);
    a->setOutlineFloor(false);
    EXPECT_EQ(notes.count("shadow"), 1);
    EXPECT_EQ(notes.count("outline"), 1);
    EXPECT_FALSE(a->isShadowVisible());
}

TEST_F(ZOActorTest, RecordAndSkinsOutliveAReloadWhileTheActorLives)
{
    auto a = actor("npc");
    a->setOverrideSkin(CharacterSkinFactory::instance().getConfig("s1"));
    characters("[]");
    section("CharacterSkin", "[]");
    CharacterSkinFactory::instance().reload();
    EXPECT_EQ(a->getInfo()->characterId(), "npc");
    EXPECT_EQ(a->getBaseSkin()->idleAnimId(), "idleN") << "the worn skins stay alive";
    EXPECT_EQ(a->getModelName(), "m1");
}

TEST_F(ZOActorTest, HeroRecordsLinkTheirHangoutCandidateAcrossAReload)
{
    const auto candidates = [](const std::string& json) {
        section("HangoutsCandidate", json);
        Hangouts::CandidateInfoFactory::instance().reload();
    };
    const auto link = [](const std::string& id) {
        const auto* hero = dynamic_cast<CharacterInfo*>(CharacterInfoFactory::instance().getConfig(id));
        return hero && hero->hangoutCandidate() ? hero->hangoutCandidate()->characterId() : std::string("none");
    };
    candidates(R"([{"characterId": "hero"}])");
    characters(R"([{"characterId": "hero", "class": "Character"}, {"characterId": "other", "class": "Character"}])");
    EXPECT_EQ(link("hero"), "hero");
    EXPECT_EQ(link("other"), "DEFAULT") << "added when the section has none";

    candidates(R"({"DEFAULT": {"characterId": "configured"}})");
    characters(R"([{"characterId": "other", "class": "Character"}])");
    EXPECT_EQ(link("other"), "configured") << "a configured DEFAULT is kept";

    // A hero record held past a reload of the candidates still reads its candidate.
    const std::shared_ptr<ZOActorInfo> held = CharacterInfoFactory::instance().getShared("other");
    candidates("[]");
    EXPECT_EQ(dynamic_cast<CharacterInfo&>(*held).hangoutCandidate()->characterId(), "configured");
    Hangouts::CandidateInfoFactory::instance().reload();
}

}  // namespace
