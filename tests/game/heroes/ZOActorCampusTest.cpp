// The game actor on the campus: camera following, walking, selection, tooltip, its animator's
// root-motion receiver, its default behaviour and the idle sequence of a plain idle animation.

#include <cmath>
#include <limits>
#include <optional>
#include <sstream>

#include "CharacterSequenceRunner.h"
#include "CharacterSkinFactory.h"
#include "GameLogicParameters.h"
#include "HeroesFixture.h"
#include "ZOActor.h"
#include "ZOPlayArea.h"
#include "ZOPlayAreaNotes.h"
#include "ZOPlayer.h"
#include "deco/Actor.h"
#include "deco/TooltipDetails.h"
#include "deco/ai/AnimationMovementBehavior.h"
#include "model/ModelFixtures.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharActionAnimationNode.h"
#include "view/CharActionBlankNode.h"
#include "view/ScreenScale.h"

using namespace Vrn;

namespace {

// The campus's part of walking, recorded.
struct RecordingWalks : ZOActor::CampusWalks {
    void insertMoveSequence(ZOActor& actor, const std::string& walkAnimation, const sg::Vec2& target,
                            const sg::Vec2& facing, bool defer, std::function<void()> onArrival) override
    {
        std::ostringstream out;
        out << "move " << actor.getId() << " " << walkAnimation << " to " << target << " facing " << facing
            << (defer ? " deferred" : "") << (onArrival ? " with arrival" : "");
        calls.push_back(out.str());
    }
    void moveActorToRoad(ZOActor& actor, const sg::Vec2& facing) override
    {
        std::ostringstream out;
        out << "road " << actor.getId() << " facing " << facing;
        calls.push_back(out.str());
    }
    void claimTile(ZOActor&, const sg::Vec2& tile) override
    {
        std::ostringstream out;
        out << "claim " << tile;
        calls.push_back(out.str());
    }
    void releaseTile(ZOActor&, const sg::Vec2& tile) override
    {
        std::ostringstream out;
        out << "release " << tile;
        calls.push_back(out.str());
    }
    std::vector<std::string> calls;
};

class ZOActorCampusTest : public HeroesTest::HeroesFixture {
protected:
    void SetUp() override
    {
        section("CharacterSkin", R"({"s0": {"skinId": "s0", "characterId": "hero", "modelId": "m0",
                                            "idleAnimId": "idle0", "walkAnimId": "walk0"},
                                     "other": {"skinId": "other", "modelId": "mo", "idleAnimId": "idleO",
                                               "walkAnimId": "walkO"}})");
        CharacterSkinFactory::instance().reload();
        characters(R"([{"characterId": "hero", "class": "Character", "tooltipOffset": [3, -4]},
                       {"characterId": "quiet", "class": "ZOActor", "defaultSkinId": "other",
                        "tooltipEnabled": false}])");
        player = std::make_shared<ZOPlayer>();
        Player::setCurrentPlayer(player);
        ZOActor::setCampusWalks(&walks);
    }
    void TearDown() override
    {
        ZOActor::setCampusWalks(nullptr);
        Player::setCurrentPlayer(nullptr);
        HeroesFixture::TearDown();
        CharacterSkinFactory::instance().reload();
    }
    static std::shared_ptr<ZOActor> actor(const std::string& id)
    {
        auto a = std::make_shared<ZOActor>(CharacterInfoFactory::instance().getShared(id));
        a->applySkin();
        return a;
    }
    void block(int kind) { player->blockedInteractions().push_back(kind); }
    void unblock() { player->blockedInteractions().clear(); }

    // The zoom of a follow request at the base zoom.
    static float followZoom(float base) { return base * ZOActor::followZoomFactor(ScreenScale::getVirtualSize().width); }

    ModelTest::BasicEnvironment<HeroesTest::HeroesTestGame> env;
    std::shared_ptr<ZOPlayer> player;
    RecordingWalks walks;
};

// Camera following

class Follow {
public:
    Follow()
    {
        notes.follow<FrameRateAdjustNote>("rate", [](const FrameRateAdjustNote& n) { return n.adjust ? "on" : "off"; });
        notes.follow<PreCenterCameraNote>("pre", [this](const PreCenterCameraNote& n) {
            preTarget = n.request ? n.request->entity : nullptr;
            return std::string();
        });
        notes.follow<CenterCameraInfo>("center", [this](const CenterCameraInfo& n) {
            last.emplace(n);
            return std::string();
        });
    }
    int requests() const { return notes.count("center"); }

    ModelTest::NoteLog notes;
    std::optional<CenterCameraInfo> last;
    Entity* preTarget = nullptr;
};

TEST_F(ZOActorCampusTest, FollowsEveryFrameUntilAnAllowedPanEndsItOnTheNextFrame)
{
    Follow follow;
    auto a = actor("hero");
    a->startCameraFollow("", false, true, 0.25f, 0.8f, 1.0f, 2.0f);
    EXPECT_EQ(follow.notes.names, (std::vector<std::string>{"rate:on"}));

    a->passTime(0.1);
    a->passTime(0.1);
    ASSERT_EQ(follow.requests(), 2);
    EXPECT_EQ(follow.preTarget, a.get()) << "the note before the request carries it";
    const CenterCameraInfo& request = *follow.last;
    EXPECT_EQ(request.entity, a.get());
    EXPECT_EQ(request.offset, sg::Vec2(1, 2));
    EXPECT_FLOAT_EQ(request.horizontalRatio, 0.25f);
    EXPECT_FALSE(request.tapAwayPan);
    EXPECT_TRUE(request.name.empty());
    EXPECT_FLOAT_EQ(request.zoom, followZoom(a->labelHeight()));
    EXPECT_FLOAT_EQ(request.duration, 0.7f) << "the pan time less the frame";

    // A pan while the player blocks kind 6 changes nothing; an allowed HUD touch ends the follow
    // on the next frame, which sends no request.
    block(6);
    Notif::NC<Notif::Generic>::instance().post(UserPanNote{});
    a->passTime(0.1);
    EXPECT_TRUE(a->isFollowingCamera());
    EXPECT_EQ(follow.requests(), 3);
    unblock();
    Notif::NC<Notif::Generic>::instance().post(HudTouchedNote{});
    EXPECT_TRUE(a->isStopFollowRequested());
    EXPECT_TRUE(a->isFollowingCamera()) << "until the next frame";
    a->passTime(0.1);
    EXPECT_FALSE(a->isFollowingCamera());
    EXPECT_EQ(follow.requests(), 3);
    EXPECT_EQ(follow.notes.names.back(), "rate:off");

    // Unsubscribed: later pans do nothing.
    Notif::NC<Notif::Generic>::instance().post(UserPanNote{});
    EXPECT_FALSE(a->isStopFollowRequested());
}

TEST_F(ZOActorCampusTest, StartsAndStopsFollowing)
{
    Follow follow;
    auto a = actor("hero");

    // A start between an interruption and the next frame only cancels the interruption.
    a->startCameraFollow("", false, true, 0.5f, 0.5f, 0, 0);
    Notif::NC<Notif::Generic>::instance().post(UserPanNote{});
    a->startCameraFollow("", true, false, 0.9f, 2.0f, 5, 5);
    EXPECT_FALSE(a->isStopFollowRequested());
    a->passTime(0.1);
    EXPECT_TRUE(a->isFollowingCamera());
    EXPECT_FLOAT_EQ(follow.last->horizontalRatio, 0.5f) << "the running follow kept its settings";

    // A start that is not restartable blocks the next start until a stop.
    a->startCameraFollow("", false, false, 0.5f, 0.5f, 0, 0);
    a->startCameraFollow("", false, true, 0.75f, 0.5f, 0, 0);
    a->passTime(0.1);
    EXPECT_FLOAT_EQ(follow.last->horizontalRatio, 0.5f);
    a->stopCameraFollow();
    a->stopCameraFollow();
    EXPECT_EQ(follow.notes.count("rate:off"), 1) << "a second stop does nothing";
    a->startCameraFollow("", false, true, 0.75f, 0.5f, 0, 0);
    a->passTime(0.1);
    EXPECT_FLOAT_EQ(follow.last->horizontalRatio, 0.75f);

    // Keeping the zoom with no play area to ask: the actor's own label height.
    a->stopCameraFollow();
    a->startCameraFollow("", true, true, 0.5f, 0.5f, 0, 0);
    a->passTime(0.1);
    EXPECT_FLOAT_EQ(follow.last->zoom, followZoom(a->labelHeight()));

    // The actor goes while following: its subscriptions go with it.
    a.reset();
    Notif::NC<Notif::Generic>::instance().post(UserPanNote{});
}

TEST_F(ZOActorCampusTest, FollowPanTimesComeFromThePanConfiguration)
{
    section("PanConfig", R"({"slow": {"panTime": 2.5}, "plain": {}})");
    ZOPlayArea::loadPanConfig();
    struct Case {
        const char* name;
        float fallback;
        float firstDuration;
        float nextDuration;
    };
    const Case cases[] = {
        {"slow", 9.0f, 2.5f, 2.4f},
        {"plain", 9.0f, 0.5f, 0.4f},    // an entry without "panTime"
        {"missing", 0.3f, 0.3f, 0.2f},  // the caller's fallback
        {"", 0.05f, 0.05f, 0.0f},       // never below 0
    };
    for (const Case& c : cases) {
        Follow follow;
        auto a = actor("hero");
        a->startCameraFollow(c.name, false, true, 0.5f, c.fallback, 0, 0);
        a->passTime(0.1);
        EXPECT_FLOAT_EQ(follow.last->duration, c.firstDuration) << c.name;
        a->passTime(0.1);
        EXPECT_FLOAT_EQ(follow.last->duration, c.nextDuration) << c.name;
    }
    section("PanConfig", R"({"unused": {}})");
    ZOPlayArea::loadPanConfig();
}

TEST_F(ZOActorCampusTest, NarrowScreensZoomFurtherIn)
{
    auto& parameters = GameLogicParameters::instance();
    ASSERT_FLOAT_EQ(parameters.actionZoomNativePoints, 568.0f);
    ASSERT_FLOAT_EQ(parameters.actionZoomScalePerPoint, 0.2f);
    EXPECT_NEAR(ZOActor::followZoomFactor(480), 18.6f, 1e-4);
    EXPECT_FLOAT_EQ(ZOActor::followZoomFactor(568), 1.0f);
    EXPECT_FLOAT_EQ(ZOActor::followZoomFactor(1024), 1.0f);
}

// Walking

TEST_F(ZOActorCampusTest, MovesToTheCentreOfATileThroughTheCampus)
{
    auto a = actor("hero");
    a->setPosition(sg::Vec2(3.5f, -1.5f));
    a->moveTo(3.9f, -2.2f);
    EXPECT_TRUE(walks.calls.empty()) << "already on that tile's centre";

    a->setPosition(sg::Vec2(0, 0));
    a->setOverrideSkin(CharacterSkinFactory::instance().getConfig("other"));
    a->moveTo(3.9f, -2.2f);
    ASSERT_EQ(walks.calls.size(), 1u);
    EXPECT_EQ(walks.calls[0], "move hero walkO to (3.5, -1.5) facing (-1, 1)") << "towards zero, override's walk";

    walks.calls.clear();
    a->blockMoveTo();
    a->moveTo(7, 7);
    a->moveTo(std::numeric_limits<float>::quiet_NaN(), 1);
    a->allowMoveTo();
    a->moveTo(std::numeric_limits<float>::infinity(), 1);
    a->moveTo(1e9f, 1);
    EXPECT_TRUE(walks.calls.empty()) << "blocked, or no tile to walk to";

    a->walkToRoad();
    a->setDestination(2.5f, 3.5f);
    a->setDestination(5, 6);
    EXPECT_EQ(walks.calls, (std::vector<std::string>{"road hero facing (0, 0)", "release (0, 0)", "claim (2.5, 3.5)",
                                                     "release (2.5, 3.5)", "claim (5, 6)"}));
    EXPECT_EQ(a->getDestination(), sg::Vec2(5, 6));
}

TEST_F(ZOActorCampusTest, WalksWithoutARegisteredCampusAreLoggedAndDropped)
{
    ZOActor::setCampusWalks(nullptr);
    auto a = actor("hero");
    a->moveTo(4, 4);
    a->walkToRoad();
    a->setDestination(1, 2);
    EXPECT_EQ(a->getDestination(), sg::Vec2(1, 2));
    EXPECT_TRUE(log.contains("no campus walks are registered"));
    EXPECT_EQ(a->getCampus(), nullptr);
}

// Selection, tooltip, animator and default behaviour

TEST_F(ZOActorCampusTest, SelectionWaitsForThePlayersPermission)
{
    ModelTest::NoteLog notes;
    notes.follow<ActorSelectedNote>("selected");
    auto a = actor("hero");
    block(2);
    a->select();
    EXPECT_EQ(notes.count("selected"), 0);
    unblock();
    a->select();
    EXPECT_EQ(notes.count("selected"), 1);
}

TEST_F(ZOActorCampusTest, TooltipStandsOnTheActorAboveItsElevation)
{
    auto a = actor("hero");
    a->setPosition(sg::Vec2(4, 6));
    a->setElevation(0.5f);
    TooltipDetails details;
    a->tooltipInfo(details, false);
    EXPECT_EQ(details.position, sg::Vec2(4, 6));
    EXPECT_EQ(details.kind, 4);
    EXPECT_EQ(details.anchor, sg::Vec2(0.5f, 0.0f));
    EXPECT_FLOAT_EQ(details.heightOffset, 255 + 0.5f * 200) << "a hero's tooltip height, then the elevation";
    EXPECT_FLOAT_EQ(details.offsetX, 3);
    EXPECT_FLOAT_EQ(details.offsetZ, -4);

    TooltipDetails untouched;
    untouched.kind = 7;
    actor("quiet")->tooltipInfo(untouched, false);
    EXPECT_EQ(untouched.kind, 7);
    EXPECT_EQ(untouched.height, 0.0f) << "a disabled tooltip leaves the details as they were";
}

class WanderingActor : public ZOActor {
public:
    using ZOActor::ZOActor;
    std::shared_ptr<Behavior> createDefaultBehavior() override
    {
        return std::make_shared<AnimationMovementBehavior>(0, "wander", this, 1);
    }
};

TEST_F(ZOActorCampusTest, RootMotionGoesToTheCurrentMovementBehaviour)
{
    auto plain = actor("hero");
    plain->installDefaultBehavior();
    EXPECT_EQ(plain->getBehaviors().size(), 1u) << "nothing to add to the base behaviour";
    EXPECT_EQ(plain->getAnimatorInterface(), nullptr) << "the idle animation moves nobody";

    WanderingActor wanderer(CharacterInfoFactory::instance().getShared("hero"));
    wanderer.applySkin();
    wanderer.pushBehavior(std::make_shared<AnimationMovementBehavior>(0, "extra", &wanderer, 1));
    wanderer.installDefaultBehavior();
    ASSERT_EQ(wanderer.getBehaviors().size(), 2u) << "the default replaces what was queued";
    EXPECT_EQ(wanderer.getCurrentBehavior()->getName(), "wander");
    EXPECT_EQ(wanderer.getAnimatorInterface(), dynamic_cast<AnimatorInterface*>(wanderer.getCurrentBehavior().get()));
    EXPECT_NE(wanderer.getAnimatorInterface(), nullptr);
}

TEST_F(ZOActorCampusTest, APlainIdleAnimationBecomesALoopingIdleSequence)
{
    auto a = actor("hero");
    ASSERT_EQ(a->sequenceStack().size(), 1u);
    const ZOActor::RunnerPtr idle = a->currentSequence();
    EXPECT_EQ(idle->behaviorType(), 1);
    EXPECT_FALSE(idle->isOneShot());
    const CharActionAnimSequence& sequence = *idle->sequence();
    EXPECT_EQ(sequence.sequenceId(), "ProceduralSimpleAnimation");
    const auto* node = dynamic_cast<const CharActionAnimationNode*>(sequence.findNode("SimpleAnimation"));
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->m_animName, "idle0");
    EXPECT_EQ(node->m_maxLoops, CharActionAnimationNode::kLoopForever);
    EXPECT_NE(dynamic_cast<const CharActionBlankNode*>(sequence.findNode("Blank")), nullptr) << "no stop at the end";
    for (int frame = 0; frame < 5; ++frame) a->passTime(0.1);
    EXPECT_EQ(a->currentSequence(), idle) << "it runs until something replaces it";
}

}  // namespace
