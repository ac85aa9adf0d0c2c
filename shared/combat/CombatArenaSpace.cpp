#include "combat/CombatArenaSpace.h"

#include <algorithm>
#include <utility>

#include "BuildingActionSlot.h"
#include "CameraManager.h"
#include "PveResultsVC.h"
#include "UIJsonOverrideManager.h"
#include "core/ActionPerformer.h"
#include "core/ConfigAction.h"
#include "CombatantCollection.h"
#include "ZOPlayer.h"
#include "ZOSoundManager.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "combat/CombatAction.h"
#include "combat/CombatAnimationLoader.h"
#include "combat/CombatArena.h"
#include "combat/CombatArenaEvents.h"
#include "combat/CombatArenaPlayArea.h"
#include "combat/CombatCoordinatedAnimation.h"
#include "combat/CombatDialogVC.h"
#include "combat/CombatEvents.h"
#include "combat/CombatFormation.h"
#include "combat/CombatLoadingVC.h"
#include "combat/CombatNpc.h"
#include "combat/CombatRosterHero.h"
#include "combat/CombatRunner.h"
#include "combat/CombatSkin.h"
#include "combat/CombatUtils.h"
#include "common/CheckedAt.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "core/Download/Download.h"
#include "core/EngineController.h"
#include "deco/Actor.h"
#include "deco/AnimationTrigger.h"
#include "deco/DecoGameInterface.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharAnimSequenceFactory.h"
#include "view/MultiDownloadRequest.h"
#include "view/ViewControllerManager.h"

namespace Vrn::Combat {

namespace {

Notif::NC<Notif::Generic>& nc() { return Notif::NC<Notif::Generic>::instance(); }

sg::Scheduler& scheduler() { return *sg::Director::getInstance()->getScheduler(); }

// The battle's asset set, filled by the gathering steps below.
using Wanted = MultiDownloadRequest::Wanted;

void addSequence(Wanted& wanted, const std::string& sequenceId)
{
    if (sequenceId.empty()) return;
    // A sequence without a record is reported as missing models are, and left out.
    CharAnimSequenceFactory& sequences = CharAnimSequenceFactory::instance();
    if (!sequences.hasConfig(sequenceId)) {
        VRN_CLOG("Missing CharAnimSequence '%s'", sequenceId.c_str());
        return;
    }
    const std::shared_ptr<CharActionAnimSequence> sequence = sequences.get(sequenceId);
    if (!sequence) return;
    std::set<std::string> spare;
    sequence->collectAssetNames(wanted.models, wanted.animations, spare);
}

void addAction(Wanted& wanted, const std::string& actionId)
{
    const ActionInfo* action = ActionInfoFactory::instance().getConfig(actionId);
    for (const auto* mapping : {&action->m_regularSequenceMapping, &action->m_critSequenceMapping})
        for (const auto& [environment, sequence] : *mapping) addSequence(wanted, sequence);
    for (const auto* mapping : {&action->m_regularCameraAnimMapping, &action->m_critCameraAnimMapping})
        for (const auto& [environment, camera] : *mapping)
            if (!camera.empty()) wanted.addAnimation(camera);
}

void addSkin(Wanted& wanted, const SkinInfo& skin)
{
    for (const std::string* sequence : {&skin.m_idle, &skin.m_intro, &skin.m_lose, &skin.m_damaged, &skin.m_recovery,
                                        &skin.m_flinch})
        addSequence(wanted, *sequence);
}

void addNpc(Wanted& wanted, const std::string& npcId)
{
    const SkinInfo& skin = *SkinInfoFactory::instance().getConfig(npcId);
    if (!skin.m_model.empty()) wanted.addModel(skin.m_model);
    const NpcInfo& npc = *NpcInfoFactory::instance().getConfig(npcId);
    for (const AbilityParam& ability : npc.m_abilities)
        if (ability.m_abilityType != AbilityType::Passive) addAction(wanted, ability.m_actionId);
    addSkin(wanted, skin);
}

void addArena(Wanted& wanted, const ArenaInfo& arena)
{
    for (const NpcAttribute& npc : arena.m_npcs) addNpc(wanted, npc.m_id);
    for (const auto& [team, configuration] : arena.m_teamConfigurations) {
        if (!configuration.m_introCamera.empty()) wanted.addAnimation(configuration.m_introCamera);
        for (const FormationInfo* position : configuration.m_formation.formations())
            for (const std::string* model : {&position->m_occupiedGridModel, &position->m_vacantGridModel,
                                             &position->m_activeGridModel, &position->m_targetedGridModel,
                                             &position->m_healingGridModel})
                if (!model->empty()) wanted.addModel(*model);
    }
    for (const std::string* model : {&arena.m_env, &arena.m_turnIndicatorModel, &arena.m_targetIndicatorModel})
        if (!model->empty()) wanted.addModel(*model);
    // The layouts of the HUD's portraits and the combatants' tooltips.
    const auto& overrides = UIJson::OverrideManager::instance();
    for (const auto& [object, file] : {std::pair<const char*, const char*>{"NuCombatPortraits", "tvk2p0_combat_hud_portrait.json"},
                                       {"NuCombatTooltip", "tvk2p0_combat_life_tooltip.json"},
                                       {"NuCombatTooltipText", "tvk2p0_combat_life_tooltip_text.json"}})
        wanted.descriptors.insert(AssetDescriptor(overrides.getJsonFilename(object, file), 2, 0));
}

}  // namespace

ArenaSpace::ArenaSpace(ZOPlayer& owner)
    : Space(&owner), m_lifetime(std::make_shared<Lifetime::tag>()),
      m_startTime(EngineController::getInstance().getCurrentTime()), m_savedTimeScale(scheduler().getTimeScale())
{
}

ArenaSpace::~ArenaSpace()
{
    // Nothing below may reach a handler of this arena or of its runner: the active animation
    // dispatches its ended note as it goes.
    m_lifetime.reset();
    nc().unsubscribe(this);
    if (m_runner) nc().unsubscribe(m_runner.get());

    scheduler().setTimeScale(m_savedTimeScale);
    m_loadingVC.reset();
    m_delayedCallbacks.clear();
    m_results = {};
    m_locators.clear();
    m_nextAttackLoader.reset();
    m_activeAnimation.reset();
    m_runner.reset();
    m_downloadRequest.reset();
}

void ArenaSpace::initCombat(const std::string& arenaId, const std::map<std::string, std::string>& placements,
                            unsigned long long seed, bool showDialogs, const StatBoostGroup& statBoosts)
{
    const ArenaInfo& arena = *ArenaInfoFactory::instance().getConfig(arenaId);
    prepareCombat(arena, showDialogs);

    Wanted wanted;
    if (m_scripted) {
        m_runner = std::make_unique<Runner>(&arena, static_cast<uint64_t>(arena.m_scriptedPlayers->m_seed));
        m_runner->setUpScriptedTeams();
        addArena(wanted, arena);
        for (const NpcAttribute& player : arena.m_scriptedPlayers->m_players) addNpc(wanted, player.m_id);
    } else {
        auto& collection = static_cast<ZOPlayer*>(getOwner())->combatantCollection();
        Runner::Party party;
        for (const auto& [combatantId, positionId] : placements)
            party.emplace_back(&collection.rosterHero(combatantId),
                               FormationInfoFactory::instance().getConfig(positionId));
        if (party.empty()) VRN_FAIL("Missing combatants from player team.");
        m_runner = std::make_unique<Runner>(&arena, seed);
        m_runner->setUpTeams(party, statBoosts);
        addArena(wanted, arena);
        for (const auto& [hero, position] : party) {
            const std::string model = hero->getModelId();
            if (!model.empty()) wanted.addModel(model);
            for (const AbilityParam& ability : hero->getAbilities())
                if (ability.m_abilityType != AbilityType::Passive && !ability.m_actionId.empty())
                    addAction(wanted, ability.m_actionId);
            addSkin(wanted, *SkinInfoFactory::instance().getConfig(hero->getId()));
        }
    }

    // The battle's sounds load while it runs.
    for (const std::string& file : ZOSoundManager::instance().getEventFiles("Battle", arena.m_id))
        Download::enqueue(AssetDescriptor(file, 2, 0), {}, 4);

    m_downloadRequest = std::make_unique<MultiDownloadRequest>(
        wanted, LifetimeCallback<void()>([&arena](ArenaSpace& self) { self.onAssetsLoaded(arena); }, *this), false);
    m_downloadRequest->start();
}

void ArenaSpace::prepareCombat(const ArenaInfo& arena, bool showDialogs)
{
    if (m_runner) VRN_FAIL("Combat runner should not already exist.");
    m_showDialogs = showDialogs;
    m_scripted = arena.hasScriptedPlayers();

    auto loading = std::make_shared<LoadingVC>();
    ViewControllerManager::getInstance().pushViewController(loading, false);
    m_loadingVC = loading;

    subscribe();
    // The empty action does nothing.
    const ConfigAction& start = arena.m_startAction;
    if (start.isValid()) {
        std::string argument;
        for (size_t i = 0; i < start.params().size(); ++i) {
            if (i > 0) argument += '\x1f';
            argument += start.params()[i];
        }
        ActionPerformer::performAction(start.name(), argument);
    }
}

void ArenaSpace::subscribe()
{
    using Ignore = LifetimeCallback<void()>;
    auto& centre = nc();
    centre.subscribe<Event::ShowDialog>(
        LifetimeCallback<void(const Event::ShowDialog&)>(&ArenaSpace::onShowDialog, *this));
    centre.subscribe<Event::ArenaIntro>(Ignore(&ArenaSpace::ignoreNote, *this));
    centre.subscribe<Event::PlayerIntro>(Ignore(&ArenaSpace::ignoreNote, *this));
    centre.subscribe<Event::EnemyIntro>(Ignore(&ArenaSpace::ignoreNote, *this));
    centre.subscribe<Event::Attack>(Ignore(&ArenaSpace::ignoreNote, *this));
    centre.subscribe<Event::Sleep>(Ignore(&ArenaSpace::ignoreNote, *this));
    centre.subscribe<Event::ArenaOutro>(Ignore(&ArenaSpace::ignoreNote, *this));
    centre.subscribe<Event::CombatantsIdleUpdated>(Ignore(&ArenaSpace::ignoreNote, *this));
    centre.subscribe<Event::CombatantsDefeated>(Ignore(&ArenaSpace::ignoreNote, *this));
    centre.subscribe<Event::Exit>(LifetimeCallback<void(const Event::Exit&)>(&ArenaSpace::onExit, *this));
    centre.subscribe<AnimationTrigger>(Ignore(&ArenaSpace::ignoreNote, *this));
    centre.subscribe<CombatUI::DamagesDelay>(Ignore(&ArenaSpace::ignoreNote, *this));
    centre.subscribe<Event::TacticalView>(Ignore(&ArenaSpace::ignoreNote, *this));
    centre.subscribe<Event::Flinch>(Ignore(&ArenaSpace::ignoreNote, *this));
}

void ArenaSpace::onAssetsLoaded(const ArenaInfo& arena)
{
    nc().post(Event::JsonsReady{});
    ZOSoundManager::instance().onEvent("Battle", arena.m_id);
    m_locators.clear();
    for (const auto& [name, locator] : loadModelActionSlots(arena.m_env)) m_locators.emplace(std::string(name), locator);
    dynamic_cast<ArenaPlayArea&>(*DecoGameInterface::getInstance().getPlayArea()).initialize();
    nc().post(Event::Start{});
    m_runner->start();
    m_downloadRequest.reset();
}

void ArenaSpace::passTime(double dt)
{
    if (m_downloadRequest)
        if (const std::shared_ptr<LoadingVC> loading = m_loadingVC.lock())
            loading->setMaxProgress(m_downloadRequest->progress() * 100.0f);
    if (!m_runner || m_runner->isLoading() || m_runner->playbackSpeed() == 0) return;

    // Actors are shared: one may leave the space while the others update.
    const std::vector<std::shared_ptr<Actor>> actors = m_actors;
    for (const std::shared_ptr<Actor>& actor : actors) actor->passTime(dt);

    const size_t count = m_delayedCallbacks.size();
    for (size_t i = 0; i < count; ++i) {
        if (i >= m_delayedCallbacks.size()) VRN_INVALID_KEY("m_delayedCallbacks", "i", std::to_string(i));
        DelayedCallback& entry = m_delayedCallbacks[i];
        entry.remaining -= static_cast<float>(dt);
        if (entry.remaining > 0.0f) continue;
        DelayedCallback due = std::move(entry);
        m_delayedCallbacks[i] = DelayedCallback{};
        if (due.ownerless)
            due.ownerless();
        else
            due.owned();
    }
    std::erase_if(m_delayedCallbacks, [](const DelayedCallback& entry) { return !entry.isAlive(); });

    getCombatCamera();

    if (m_activeAnimation && m_activeAnimation->update(static_cast<float>(dt))) {
        // The slot is empty first, so the next animation may load from the ending ones.
        std::unique_ptr<CoordinatedAnimation> finished = std::move(m_activeAnimation);
        finished.reset();
    }
}

float ArenaSpace::elapsedSeconds() const
{
    return static_cast<float>(EngineController::getInstance().getCurrentTime() - m_startTime);
}

void ArenaSpace::addDelayedCallback(const LifetimeCallback<void()>& callback, float seconds)
{
    m_delayedCallbacks.push_back(DelayedCallback{callback, nullptr, seconds});
}

void ArenaSpace::addDelayedCallback(std::function<void()> callback, float seconds)
{
    m_delayedCallbacks.push_back(DelayedCallback{{}, std::move(callback), seconds});
}

void ArenaSpace::playAnimation(std::unique_ptr<CoordinatedAnimation> animation)
{
    if (m_activeAnimation)
        VRN_FAIL("Coordinated animation '%s' is still playing; cannot load '%s'.", m_activeAnimation->getName().c_str(),
                 animation ? animation->getName().c_str() : "");
    m_activeAnimation = std::move(animation);
}

void ArenaSpace::setNextAttackLoader(std::unique_ptr<AnimationLoader> loader) { m_nextAttackLoader = std::move(loader); }

const Locator* ArenaSpace::findLocator(const std::string& name) const
{
    const auto found = m_locators.find(name);
    return found == m_locators.end() ? nullptr : &found->second;
}

void ArenaSpace::onShowDialog(const Event::ShowDialog& note)
{
    if (m_showDialogs && !note.dialogId.empty()) {
        ViewControllerManager::getInstance().queueViewController(std::make_shared<UI::DialogVC>(note.dialogId), false);
        return;
    }
    nc().post(CombatUI::DialogEnded{});
}

void ArenaSpace::onExit(const Event::Exit& note)
{
    m_results.apply(*m_runner, note.outcome, elapsedSeconds(), m_scripted);
}

// Results

void ArenaSpace::Results::apply(const Runner& runner, Outcome outcomeValue, float duration, bool scripted)
{
    arenaId = runner.arenaInfo()->m_id;
    healthPercentById.clear();
    for (const auto& [uid, slot] : runner.slots())
        if (slot.combatant && slot.combatant->getTeam() == Team::Team0)
            healthPercentById.emplace(slot.combatant->getId(),
                                      static_cast<int32_t>(slot.combatant->getHealthFraction() * 100.0f));
    if (scripted) {
        damageTakenById.clear();
        totalDamageTaken = 0;
    } else {
        damageTakenById = runner.enemyDamageTaken();
        totalDamageTaken = runner.playerTeamDamageTaken();
    }
    outcome = outcomeValue;
    durationSeconds = duration;
}

bool ArenaSpace::Results::isValid() const
{
    return !arenaId.empty() && !healthPercentById.empty() && outcome != Outcome::None;
}

bool ArenaSpace::Results::show() const
{
    if (!isValid()) VRN_FAIL("Results are invalid, cannot show.");
    switch (ArenaInfoFactory::instance().getConfig(arenaId)->m_type) {
    case ArenaType::Standard:
        ViewControllerManager::getInstance().pushViewController(std::make_shared<Pve::ResultsVC>(*this), false);
        return true;
    case ArenaType::Boss:
        return false;
    case ArenaType::Nux:
        return true;
    }
    return false;
}

}  // namespace Vrn::Combat
