#include "Character.h"

#include <utility>

#include "ActorSpriteNotes.h"
#include "Campus.h"
#include "CharacterAction.h"
#include "CharacterInfo.h"
#include "CharacterLevelProgress.h"
#include "CharacterNotes.h"
#include "CharacterSequenceRunner.h"
#include "CharacterSkinFactory.h"
#include "CharacterSkinInfo.h"
#include "DialogNotes.h"
#include "ObjectiveEventNames.h"
#include "UpdateProgressHelper.h"
#include "ZOPlayer.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "deco/Actor.h"
#include "deco/Behavior.h"
#include "deco/Placeable.h"
#include "model/GoalManager.h"
#include "model/Goal.h"
#include "model/GoalProgress.h"
#include "save/CharacterRecord.h"

namespace Vrn {

namespace {

auto& notes() { return Notif::NC<Notif::Generic>::instance(); }

bool tutorialStepRunning()
{
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    return player && player->isTutorialActive();
}

}  // namespace

// --- Construction ------------------------------------------------------------------------------

Character::Character(std::shared_ptr<ZOActorInfo> info)
    : ActorBase(info), m_characterInfo(recordAs<CharacterInfo>(info, "Character"))
{
    m_ownedSkins = std::make_unique<OwnedSkins>(m_characterInfo->characterId());
    indexSkins();
    m_premium = m_characterInfo->isPremium();
    if (!m_characterInfo->bribeSequenceId().empty()) {
        m_bribeSequenceRunner = makeSequenceRunner(m_characterInfo->bribeSequenceId(), 0);
        m_bribeSequenceRunner->startDownload();
    }
    subscribeBribeNotes();
}

Character::Character(const std::string& kindName, const sg::Vec2& position)
    : ActorBase(kindName, position), m_ownedSkins(std::make_unique<OwnedSkins>(kindName))
{
    m_cachedUnlockState = Unlocked;
}

Character::~Character()
{
    // Callbacks bound to the hero stop before its members go.
    m_lifetime.release();
}

void Character::indexSkins()
{
    auto& skins = CharacterSkinFactory::instance();
    const std::string& id = m_characterInfo->characterId();
    if (!skins.hasSkinsFor(id)) return;
    std::set<std::string> notOwned;
    for (const CharacterSkinInfo* skin : skins.skinsForCharacter(id)) {
        // The first skin listed keeps an action that two skins unlock.
        for (const std::string& action : skin->unlocksActions()) m_actionUnlockingSkins.emplace(action, skin->skinId());
        if (!m_ownedSkins->contains(skin->skinId())) notOwned.insert(skin->skinId());
    }
    m_ownedSkins->setNotOwned(std::move(notOwned));
}

void Character::subscribeBribeNotes()
{
    notes().subscribe<BribeObjectiveSatisfiedNote>(
        LifetimeCallback<void()>(&Character::onBribeObjectiveSatisfied, *this));
}

void Character::onBribeObjectiveSatisfied() { notifyTooltipChanged(); }

void Character::onAddedToCampus()
{
    auto& nc = notes();
    nc.subscribe<PlaceableSelectedNote>(LifetimeCallback<void()>(&Character::deselect, *this));
    nc.subscribe<ShowModalNote>(LifetimeCallback<void()>(&Character::deselect, *this));
    // Another actor's selection deselects this one; its own does not.
    nc.subscribe<ActorSelectedNote>(LifetimeCallback<void(const ActorSelectedNote&)>(
        [](Character& self, const ActorSelectedNote& note) {
            if (note.actor != &self) self.deselect();
        },
        *this));
    nc.subscribe<GoalViewedNote>(LifetimeCallback<void(const GoalViewedNote&)>(
        [](Character& self, const GoalViewedNote& note) {
            if (note.goal && (note.goal == self.bribeGoal() || note.goal == self.pendingGoal()))
                self.notifyTooltipChanged();
        },
        *this));
}

// --- Selection and tooltips ----------------------------------------------------------------------

void Character::onSelected(bool selected)
{
    ActorBase::onSelected(selected);
    if (!selected) {
        deselect();
        return;
    }
    updateObjectiveProgress(ObjectiveEvent::tappedCharacter, getId(), 1, 0);
    m_selected = true;
    notifyTooltipChanged();
}

void Character::deselect()
{
    if (!m_selected) return;
    m_selected = false;
    notifyTooltipChanged();
}

void Character::refreshTooltipIfSelectedAndLocked()
{
    if (m_selected && unlockState() != Unlocked) notifyTooltipChanged();
}

void Character::setTappedFlag()
{
    m_tapped = true;
    if (unlockState() == Unlocked) m_justUnlocked = false;
}

void Character::onPlaceableAdded(Placeable* placeable)
{
    ActorBase::onPlaceableAdded(placeable);
    refreshTooltipIfSelectedAndLocked();
}

void Character::onPlaceableMoved(Placeable* placeable, const sg::Vec2& oldPosition, float oldAngle)
{
    ActorBase::onPlaceableMoved(placeable, oldPosition, oldAngle);
}

void Character::onPlaceableRemoved(Placeable* placeable)
{
    ActorBase::onPlaceableRemoved(placeable);
    refreshTooltipIfSelectedAndLocked();
}

// --- Frame step --------------------------------------------------------------------------------

void Character::passTime(double dt)
{
    ActorBase::passTime(dt);
    stepAction(dt);
    if (m_tutorialPause && !tutorialStepRunning()) m_tutorialPause = false;
    if (m_tooltipCountdown > 0.0) {
        m_tooltipCountdown -= dt;
        if (m_tooltipCountdown <= 0.0) {
            m_tooltipCountdown = 0.0;
            notifyTooltipChanged();
        }
    }
}

void Character::stepAction(double dt)
{
    Campus* campus = getCampus();
    if (!campus) return;
    SequenceCoordinator& coordinator = campus->sequenceCoordinator();
    const std::shared_ptr<Behavior> current = getCurrentBehavior();
    const bool idle = current && current->getType() == 1;
    if (CharacterAction* action = coordinator.currentAction(*this)) {
        // The lead's clock is the action's; its supports end when they see it run out.
        if (action->character() == this) action->passTime(dt);
        if (action->isTimeUp())
            coordinator.endAction(*this);
        else if (idle)
            coordinator.updateCharacter(*this);
    } else if (idle) {
        // Idle after its action: on its way out of the building it worked in.
        coordinator.requestLeaveBuilding(*this, false);
    }
}

void Character::setPausedForTutorial(bool paused)
{
    m_tutorialPause = paused && tutorialStepRunning();
}

// --- Goals offered -----------------------------------------------------------------------------

Goal* Character::bribeGoal() const
{
    return m_characterInfo ? GoalManager::getInstance().findGoal(m_characterInfo->briberyId()) : nullptr;
}

Goal* Character::pendingGoal() const
{
    return GoalManager::getInstance().findGoal(m_pendingGoalId);
}

bool Character::setPendingGoal(Goal* goal)
{
    if (goal && pendingGoal()) return false;
    m_pendingGoalId = goal ? goal->getId() : std::string();
    notifyTooltipChanged();
    return true;
}

bool Character::isUnlockedAndFlagged()
{
    return pendingGoal() && unlockState() == Unlocked;
}

// --- The current action ------------------------------------------------------------------------

CharacterAction* Character::currentAction()
{
    Campus* campus = getCampus();
    return campus ? campus->sequenceCoordinator().currentAction(*this) : nullptr;
}

void Character::completeHideOutAndLeaveBuilding()
{
    CharacterAction* action = currentAction();
    VRN_ASSERT(action && action->isHideOut(),
               "Character::completeHideOutAndLeaveBuilding called on %s while not in Hide Out.", getId().c_str());
    SequenceCoordinator& coordinator = getCampus()->sequenceCoordinator();
    coordinator.endAction(*this);
    coordinator.requestLeaveBuilding(*this, false);
}

// --- Persistence -------------------------------------------------------------------------------

void Character::applyJson(const JsonMap&)
{
    VRN_FAIL("Psssshhhh, json...");
}

JsonMap Character::toJson() const
{
    VRN_FAIL("Psssshhhh, json...");
}

void Character::saveValues(KestrinMessages::Entity* msg) const
{
    ActorBase::saveValues(msg);
    CharacterRecord record;
    record.ownedSkinIds = m_ownedSkins->owned();
    record.combatLocked = m_combatLocked;
    if (m_levelProgress) record.level = m_levelProgress->level();
    record.write(*msg);
    if (Campus* campus = const_cast<Character*>(this)->getCampus())
        campus->sequenceCoordinator().saveAction(*this, *msg);
}

void Character::loadValues(const KestrinMessages::Entity& msg)
{
    ActorBase::loadValues(msg);
    const CharacterRecord::Load load = CharacterRecord::read(msg);
    m_combatLocked = load.combatLocked;
    // Skins that are no longer the hero's are left out.
    auto& skins = CharacterSkinFactory::instance();
    for (const std::string& skinId : load.ownedSkinIds)
        if (skins.hasConfig(skinId)) m_ownedSkins->add(*skins.getConfig(skinId));
    const CharacterSkinInfo* worn = getBaseSkin();
    if (load.level && *load.level > 0) restoreLevel(static_cast<int32_t>(*load.level));
    // The model follows a skin the level made the worn one.
    if (getBaseSkin() != worn) applySkin();
}

}  // namespace Vrn
