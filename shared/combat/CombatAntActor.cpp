#include "combat/CombatAntActor.h"

#include <mutex>
#include <utility>

#include "CharacterSequenceRunner.h"
#include "CharacterSkinInfo.h"
#include "ZOActorInfo.h"
#include "ZOPlayer.h"
#include "combat/CombatArenaSpace.h"
#include "combat/CombatCombatant.h"
#include "combat/CombatRunner.h"
#include "combat/CombatSkin.h"
#include "common/DLog.h"
#include "core/GameGlobals.h"
#include "deco/Animator.h"
#include "deco/DecoGameInterface.h"
#include "deco/TooltipDetails.h"
#include "view/CharAnimSequenceFactory.h"

namespace Vrn::Combat {
namespace {

// The idle runner's mode, as the campus actors build theirs.
constexpr int kIdleRunnerMode = 1;
constexpr int kTooltipKind = 4;

struct SharedDefaults {
    std::shared_ptr<ZOActorInfo> info;
    CharacterSkinInfo skin;
};

// One record and one skin for every ant actor, made on first use.
SharedDefaults& sharedDefaults()
{
    static SharedDefaults* defaults = nullptr;
    static std::once_flag once;
    std::call_once(once, [] {
        static SharedDefaults instance{std::make_shared<ZOActorInfo>(), CharacterSkinInfo()};
        defaults = &instance;
    });
    return *defaults;
}

}  // namespace

AntActor::AntActor(const std::string& id, std::string modelName, int64_t uid)
    : ZOActor(sharedDefaults().info, id, false), m_modelName(std::move(modelName)), m_uid(uid)
{
    setSkin(&sharedDefaults().skin);
}

AntActor::~AntActor() = default;

std::shared_ptr<AntActor> AntActor::make(const std::string& id, const std::string& modelName, int64_t uid)
{
    return std::make_shared<AntActor>(id, modelName, uid);
}

// ---- idle sequence ----

void AntActor::setIdleSequence(const std::string& sequenceId)
{
    auto runner = std::make_shared<CharacterSequenceRunner>(CharAnimSequenceFactory::instance().get(sequenceId), this,
                                                            nullptr, false, kIdleRunnerMode,
                                                            std::vector<Character*>(), nullptr);
    runner->startDownload();
    ZOActor::setIdleSequence(runner);
}

bool AntActor::changeIdleSequence(const std::string& sequenceId)
{
    const auto& stack = sequenceStack();
    if (!stack.empty() && stack.back()->sequence() && stack.back()->sequence()->sequenceId() == sequenceId) return false;
    setIdleSequence(sequenceId);
    return true;
}

// ---- stepping ----

void AntActor::passTime(double dt)
{
    Actor::passTime(dt);
    const RunnerPtr top = currentSequence();
    if (!top || !top->currentAnimation().empty()) return;
    stepTopRunner();
}

void AntActor::stepTopRunner()
{
    const RunnerPtr top = currentSequence();
    if (!top) return;
    top->step();
    if (top->isFinished() && currentSequence() == top) popSequence();
}

const std::string& AntActor::getAnimationState(Animator* animator)
{
    static const std::string none;
    if (animator)
        if (const PropRecord* prop = findProp(animator->getName())) return prop->animation;
    // The runner lives on the stack while the animator reads the name.
    if (const RunnerPtr top = currentSequence()) return top->currentAnimation();
    return none;
}

void AntActor::onAnimationFinished(Animator* animator)
{
    if (!animator || animator->getName() != getId()) return;
    stepTopRunner();
}

bool AntActor::pushBehavior(const BehaviorPtr& behavior)
{
    if (!getCurrentBehavior()) return true;
    return ZOActor::pushBehavior(behavior);
}

bool AntActor::replaceBehavior(const BehaviorPtr& behavior)
{
    if (!getCurrentBehavior()) return true;
    return ZOActor::replaceBehavior(behavior);
}

// ---- tooltip ----

void AntActor::tooltipInfo(TooltipDetails& details, bool flag)
{
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    if (!player || !player->hasArenaSpace()) VRN_FAIL("Combat ArenaSpace does not exist.");
    Runner* runner = player->arenaSpace().runner();
    const Ant* ant = runner ? runner->findCombatant(m_uid) : nullptr;
    if (!ant || ant->isDefeated()) return;
    details.kind = kTooltipKind;
    details.position = getPosition();
    details.anchor = sg::Vec2(0.5f, 0.0f);
    const float heightUnit = float(GameInterface::getInstance().getGlobals().getElevationHeight());
    const float skinHeight = ant->getSkin() ? ant->getSkin()->m_tooltipHeight : 0.0f;
    details.heightOffset = skinHeight + getElevation() * heightUnit;
    ZOActor::tooltipInfo(details, flag);
}

}  // namespace Vrn::Combat
