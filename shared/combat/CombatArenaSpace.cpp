#include "combat/CombatArenaSpace.h"

#include <algorithm>
#include <utility>

#include "BuildingActionSlot.h"
#include "CameraManager.h"
#include "Camera/CombatCamera.h"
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
#include "combat/CombatArenaHudVC.h"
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
#include "combat/CombatAntActor.h"
#include "combat/CombatCombatant.h"
#include "combat/CombatUtils.h"
#include "common/CheckedAt.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "common/Notif/NotificationPost.h"
#include "2d/ActionAppearance.h"
#include "2d/ActionEase.h"
#include "2d/ActionInstant.h"
#include "2d/ActionInterval.h"
#include "2d/ActionTransform.h"
#include "CharacterSequenceRunner.h"
#include "core/EngineServices.h"
#include "core/GameInterface.h"
#include "core/ScaledScene.h"
#include "deco/Animation3DFactory.h"
#include "ZOActor.h"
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

// Tints of the combatants' sprites.
constexpr sg::Color3B kWhite{255, 255, 255};
constexpr sg::Color3B kGreen{0, 255, 0};
constexpr sg::Color3B kBlue{0, 0, 255};
constexpr sg::Color3B kPink{255, 192, 203};

CombatCamera& combatCamera() { return CombatCamera::active(); }

// The game's play area, which is the arena's while the arena exists (a bad cast otherwise).
ArenaPlayArea& playArea() { return dynamic_cast<ArenaPlayArea&>(*DecoGameInterface::getInstance().getPlayArea()); }

// Fades and tints of a sprite reach every model node below it.
void cascadeThrough(sg::Node& node)
{
    node.setCascadeOpacityEnabled(true);
    node.setCascadeColorEnabled(true);
    for (sg::Node* child : node.getChildNodes()) cascadeThrough(*child);
}

// How long the sequence plays on the combatant's actor; 0 for an empty or unknown sequence.
float sequenceLength(const std::string& sequenceId, const Ant& combatant)
{
    if (sequenceId.empty() || !CharAnimSequenceFactory::instance().hasConfig(sequenceId)) return 0.0f;
    const std::shared_ptr<CharActionAnimSequence> sequence = CharAnimSequenceFactory::instance().get(sequenceId);
    return sequence ? sequenceDuration(*sequence, combatant.getActor().get()) : 0.0f;
}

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
                                       {"NuCombatScrollingText", "tvk2p0_combat_life_tooltip_text.json"}})
        wanted.descriptors.insert(AssetDescriptor(overrides.getJsonFilename(object, file), 2, 0));
    for (const AssetDescriptor& layout : UI::ArenaHudVC::getRequiredAssets()) wanted.descriptors.insert(layout);
}

}  // namespace

ArenaSpace::ArenaSpace(ZOPlayer& owner)
    : Space(&owner), m_lifetime(std::make_shared<Lifetime::tag>()),
      m_startTime(EngineController::getInstance().getCurrentTime()), m_savedTimeScale(scheduler().getTimeScale())
{
    // Combatants made from here on stand in the arena as ant actors.
    Ant::setActorMaker(&AntActor::make);
}

ArenaSpace::~ArenaSpace()
{
    // Nothing below may reach a handler of this arena or of its runner: the active animation
    // dispatches its ended note as it goes.
    m_lifetime.reset();
    nc().unsubscribe(this);
    if (m_runner) nc().unsubscribe(m_runner.get());
    // The combatants leave first: a play area that still shows the arena drops their sprites,
    // whose animators would otherwise read actors that are gone.
    const std::vector<std::shared_ptr<Actor>> actors = m_actors;
    for (const std::shared_ptr<Actor>& actor : actors) removeActor(actor);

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
    arena.m_startAction.performWithoutHints();
}

void ArenaSpace::subscribe()
{
    using Callback = LifetimeCallback<void()>;
    auto& centre = nc();
    centre.subscribe<Event::ShowDialog>(
        LifetimeCallback<void(const Event::ShowDialog&)>(&ArenaSpace::onShowDialog, *this));
    centre.subscribe<Event::ArenaIntro>(Callback(&ArenaSpace::onArenaIntro, *this));
    centre.subscribe<Event::PlayerIntro>(Callback(&ArenaSpace::onPlayerIntro, *this));
    centre.subscribe<Event::EnemyIntro>(Callback(&ArenaSpace::onEnemyIntro, *this));
    centre.subscribe<Event::Attack>(LifetimeCallback<void(const Event::Attack&)>(&ArenaSpace::onAttack, *this));
    centre.subscribe<Event::Sleep>(LifetimeCallback<void(const Event::Sleep&)>(&ArenaSpace::onSleep, *this));
    centre.subscribe<Event::ArenaOutro>(Callback(&ArenaSpace::onArenaOutro, *this));
    centre.subscribe<Event::CombatantsIdleUpdated>(LifetimeCallback<void(const Event::CombatantsIdleUpdated&)>(
        &ArenaSpace::onCombatantsIdleUpdated, *this));
    centre.subscribe<Event::CombatantsDefeated>(
        LifetimeCallback<void(const Event::CombatantsDefeated&)>(&ArenaSpace::onCombatantsDefeated, *this));
    centre.subscribe<Event::Exit>(LifetimeCallback<void(const Event::Exit&)>(&ArenaSpace::onExit, *this));
    centre.subscribe<AnimationTrigger>(
        LifetimeCallback<void(const AnimationTrigger&)>(&ArenaSpace::onAnimationTrigger, *this));
    centre.subscribe<CombatUI::DamagesDelay>(
        LifetimeCallback<void(const CombatUI::DamagesDelay&)>(&ArenaSpace::onDamagesDelay, *this));
    centre.subscribe<Event::TacticalView>(Callback(&ArenaSpace::onTacticalView, *this));
    centre.subscribe<Event::Flinch>(LifetimeCallback<void(const Event::Flinch&)>(&ArenaSpace::onFlinch, *this));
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

    combatCamera().update(static_cast<float>(dt));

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

void ArenaSpace::loadCoordinatedAnimation(std::unique_ptr<CoordinatedAnimation> animation)
{
    if (!animation) VRN_FAIL("No coordinated animation to load.");
    if (m_activeAnimation)
        VRN_FAIL("Should not have more than one CoordinatedAnimation at any given time. Unable to load [%s] while [%s] "
                 "is still active.",
                 animation->getName().c_str(), m_activeAnimation->getName().c_str());
    m_activeAnimation = std::move(animation);
}

const Locator* ArenaSpace::findLocator(const std::string& name) const
{
    const auto found = m_locators.find(name);
    return found == m_locators.end() ? nullptr : &found->second;
}

// Combatants

void ArenaSpace::addCombatant(Ant& combatant)
{
    const std::shared_ptr<AntActor>& actor = combatant.getActor();
    if (!actor) VRN_FAIL("Actor does not exist for combatant = '%s'", combatant.getId().c_str());
    actor->setIdleSequence(combatant.getSkin()->m_idle);
    actor->setSpace(this);
    addActor(actor);
    if (sg::Node* sprite = spriteOf(combatant)) cascadeThrough(*sprite);
}

sg::Node* ArenaSpace::spriteOf(const Ant& combatant) const
{
    ZOActor* actor = combatant.getActor().get();
    if (!actor) return nullptr;
    return DecoGameInterface::getInstance().getPlayArea()->findNodeForEntity(actor, false);
}

// Battle notes

void ArenaSpace::onShowDialog(const Event::ShowDialog& note)
{
    if (m_showDialogs && !note.dialogId.empty()) {
        enterTacticalView();
        ViewControllerManager::getInstance().queueViewController(std::make_shared<UI::DialogVC>(note.dialogId), false);
        return;
    }
    nc().post(CombatUI::DialogEnded{});
}

void ArenaSpace::onArenaIntro()
{
    const ArenaInfo& arena = *m_runner->arenaInfo();
    AnimationLoader loader(std::make_unique<DeferredNotification<CombatAnimation::ArenaIntroEnded, DeferredType::Generic>>());
    loader.name("arena_intro").camera(arena.m_arenaIntroCamera, findLocator(arena.m_arenaIntroLoc));
    playLoader(std::move(loader));
}

void ArenaSpace::onPlayerIntro() { playTeamIntro(Team::Team0); }

void ArenaSpace::onEnemyIntro() { playTeamIntro(Team::Team1); }

void ArenaSpace::playTeamIntro(Team team)
{
    const ArenaInfo& arena = *m_runner->arenaInfo();
    const TeamConfiguration& own = arena.getTeamConfiguration(team);
    const TeamConfiguration& player = arena.getTeamConfiguration(Team::Team0);
    const TeamConfiguration& enemy = arena.getTeamConfiguration(Team::Team1);
    const bool players = team == Team::Team0;

    std::unique_ptr<IDeferredNotification> note;
    if (players)
        note = std::make_unique<DeferredNotification<CombatAnimation::PlayerIntroEnded, DeferredType::Generic>>();
    else
        note = std::make_unique<DeferredNotification<CombatAnimation::EnemyIntroEnded, DeferredType::Generic>>();
    AnimationLoader loader(std::move(note));
    loader.name(players ? "player_intro" : "enemy_intro");
    if (players || !own.m_introCamera.empty()) loader.camera(own.m_introCamera, findLocator(own.m_cameraLoc));

    Runner& runner = *m_runner;
    runner.forEachCombatant(team, [&](Ant& combatant) {
        addCombatant(combatant);
        loader.sequence(combatant, combatant.getSkin()->m_intro, findLocator(runner.introLocationOf(combatant)), false);
    });
    if (players && !player.m_introCamera.empty() && enemy.m_introCamera.empty())
        loader.duration(animationDuration(*Animation3DFactory::instance().getConfig(player.m_introCamera)) * 0.5f);

    loadCoordinatedAnimation(std::move(loader).build([this, team] {
        m_runner->forEachCombatant(team, [this](Ant& combatant) {
            ZOActor* actor = combatant.getActor().get();
            if (!actor) return;
            actor->popToIdleSequence();
            if (const Locator* active = findLocator(m_runner->activeLocationOf(combatant)))
                placeActor(*actor, Placement{active->m_position, active->m_direction});
        });
    }));
}

const std::string& ArenaSpace::findActionMapping(const ArenaInfo& arena, const Event::Attack& note, bool camera)
{
    const ActionInfo& action = *note.action;
    const std::map<std::string, std::string>& mapping =
        camera ? (note.crit ? action.m_critCameraAnimMapping : action.m_regularCameraAnimMapping)
               : (note.crit ? action.m_critSequenceMapping : action.m_regularSequenceMapping);
    auto found = mapping.find(arena.m_envType);
    if (found == mapping.end()) found = mapping.find(std::string());
    if (found == mapping.end()) {
        const char* kind = camera ? (note.crit ? "crit_camera_animation" : "regular_camera_animation")
                                  : (note.crit ? "crit_sequence" : "regular_sequence");
        VRN_FAIL("Failed to find a %s mapping for Action = '%s' in Arena = '%s', Type = '%s'", kind,
                 action.m_id.c_str(), arena.m_id.c_str(), arena.m_envType.c_str());
    }
    return found->second;
}

std::string ArenaSpace::attackAnimationName(const std::string& prefix, int64_t uid)
{
    return prefix + std::to_string(uid);
}

void ArenaSpace::onAttack(const Event::Attack& note)
{
    const ArenaInfo& arena = *m_runner->arenaInfo();
    const std::string& camera = findActionMapping(arena, note, true);
    const std::string& sequence = findActionMapping(arena, note, false);
    const Ant& attacker = *note.attacker;
    if (m_nextAttackLoader)
        VRN_FAIL("Next attack loader already queued. Failed for '%s[%lld]'", attacker.getId().c_str(),
                 static_cast<long long>(attacker.getUid()));

    m_nextAttackLoader = std::make_unique<AnimationLoader>(
        std::make_unique<DeferredNotification<CombatAnimation::AttackEnded, DeferredType::Generic>>());
    m_nextAttackLoader->name(attackAnimationName(note.crit ? "crit_attack_" : "attack_", attacker.getUid()))
        .camera(camera, findLocator(m_runner->activeLocationOf(attacker)))
        .sequence(attacker, sequence, true);

    const float markers = playArea().showAttackTargets(note.reactions);
    if (markers > 0.0f)
        addDelayedCallback(LifetimeCallback<void()>(&ArenaSpace::onStartAttackSequence, *this), markers);
    else
        onStartAttackSequence();
}

void ArenaSpace::onStartAttackSequence()
{
    if (const std::optional<Turn>& turn = m_runner->activeTurnOrNone())
        nc().post(Event::RegisterOcclusionTarget{turn->combatant});
    if (!m_nextAttackLoader) VRN_FAIL("Missing loader for next attack.");
    std::unique_ptr<AnimationLoader> loader = std::move(m_nextAttackLoader);
    std::unique_ptr<CoordinatedAnimation> animation =
        std::move(*loader).buildLinear([] { nc().post(Event::ClearOcclusionTarget{}); });
    loader.reset();
    loadCoordinatedAnimation(std::move(animation));
    applyCameraSettings("v2_combatCam");
}

void ArenaSpace::onSleep(const Event::Sleep& note)
{
    const Ant& combatant = *note.combatant;
    if (!combatant.getActor()) VRN_FAIL("Actor not found for combatant '%s'", combatant.getId().c_str());
    sg::Node* sprite = spriteOf(combatant);
    if (!sprite) VRN_FAIL("Sprite not found for combatant '%s'", combatant.getId().c_str());
    sprite->runNodeAction(sg::Sequence::make({sg::EaseBackOut::make(sg::ScaleTo::make(0.5f, 1.25f)),
                                              sg::EaseBackIn::make(sg::ScaleTo::make(0.25f, 1.0f)),
                                              sg::DelayTime::make(0.5f),
                                              NotificationPost<CombatUI::SleepEnded>::create(), nullptr}));
}

void ArenaSpace::onArenaOutro()
{
    const ArenaInfo& arena = *m_runner->arenaInfo();
    const Locator* locator = findLocator(arena.m_arenaOutroLoc);
    if (!locator && arena.m_arenaOutroCamera.empty()) {
        nc().post(CombatAnimation::ArenaOutroEnded{});
        return;
    }
    AnimationLoader loader(std::make_unique<DeferredNotification<CombatAnimation::ArenaOutroEnded, DeferredType::Generic>>());
    loader.name("arena_outro").camera(arena.m_arenaOutroCamera, locator);
    playLoader(std::move(loader));
}

void ArenaSpace::onCombatantsIdleUpdated(const Event::CombatantsIdleUpdated& note)
{
    for (const CombatantIdleState& entry : note.combatants) {
        const Ant& combatant = *entry.combatant;
        const std::shared_ptr<AntActor>& actor = combatant.getActor();
        if (!actor) VRN_FAIL("Actor does not exist for combatant = '%s'", combatant.getId().c_str());
        sg::Node* sprite = spriteOf(combatant);
        if (!sprite) VRN_FAIL("Sprite not found for combatant '%s'", combatant.getId().c_str());

        const SkinInfo& skin = *combatant.getSkin();
        const bool normal = entry.idleState == IdleState::Normal;
        const bool changed = actor->changeIdleSequence(normal ? skin.m_idle : skin.m_damaged);
        if (normal && changed && !skin.m_recovery.empty()) {
            auto recovery = std::make_shared<CharacterSequenceRunner>(
                CharAnimSequenceFactory::instance().get(skin.m_recovery), actor.get(), nullptr, false, 100,
                std::vector<Character*>{}, nullptr);
            recovery->setOneShotOverride(true);
            recovery->startDownload();
            recovery->step();
            actor->pushSequence(recovery);
        }

        const int32_t state = static_cast<int32_t>(entry.idleState);
        if (state < 0 || state > 3)
            VRN_FAIL("Idle state '%s' unrecognized for combatant '%s'", std::to_string(state).c_str(),
                     combatant.getId().c_str());
        static constexpr sg::Color3B tints[] = {kWhite, kWhite, kBlue, kPink};
        for (int32_t other = 0; other < 4; ++other)
            if (other != state) sprite->stopActionWithTag(other);
        if (sprite->findActionWithTag(state)) continue;
        sg::Action* tint = sg::TintTo::make(0.5f, tints[state]);
        tint->setTag(state);
        sprite->runNodeAction(tint);
    }
}

void ArenaSpace::onCombatantsDefeated(const Event::CombatantsDefeated& note)
{
    if (m_activeAnimation) VRN_FAIL("Another coordinated animation is already active.");
    AnimationLoader loader;
    loader.name("defeated_combatants");
    float longest = 0.0f;
    for (const Ant* defeated : note.combatants) {
        const Ant& combatant = *defeated;
        playArea().retireCombatantSprite(combatant.getActor().get());
        sg::Node* sprite = spriteOf(combatant);
        if (!sprite) VRN_FAIL("Sprite not found for combatant '%s'", combatant.getId().c_str());
        for (int32_t tag : {1, 2, 3}) sprite->stopActionWithTag(tag);
        sprite->runNodeAction(sg::TintTo::make(0.5f, kWhite));
        const std::string& lose = combatant.getSkin()->m_lose;
        loader.sequence(combatant, lose, false);
        longest = std::max(longest, sequenceLength(lose, combatant));
    }
    loader.duration(longest);
    loadCoordinatedAnimation(std::move(loader).build([this] { fadeDefeatedCombatants(); }));
}

void ArenaSpace::fadeDefeatedCombatants()
{
    // Called from the animation's own teardown, when the slot is already empty.
    if (m_activeAnimation) std::unique_ptr<CoordinatedAnimation>(std::move(m_activeAnimation)).reset();

    std::vector<sg::Node*> sprites;
    std::vector<const Ant*> faded;
    m_runner->forEachCombatant([&](Ant& combatant) {
        if (!combatant.isDefeated()) return;
        sg::Node* sprite = spriteOf(combatant);
        if (!sprite || sprite->findActionWithTag(100) || sprite->getOpacity() == 0) return;
        sprites.push_back(sprite);
        faded.push_back(&combatant);
    });
    if (sprites.empty()) {
        nc().post(CombatAnimation::CombatantsDefeatedEnded{});
        return;
    }
    for (size_t i = 0; i < sprites.size(); ++i) {
        sg::Node& sprite = *sprites[i];
        // The whole fade takes a second; a half-faded sprite takes the share still to go.
        sg::FiniteTimeAction* fade = sg::FadeTo::make(1.0f * static_cast<float>(sprite.getOpacity()) / 255.0f, 0);
        sg::Action* action = fade;
        if (i + 1 == sprites.size())
            action = sg::Sequence::make(
                fade, sg::CallFunc::make([faded] { nc().post(CombatAnimation::CombatantsDefeatedEnded{faded}); }));
        action->setTag(100);
        sprite.runNodeAction(action);
    }
}

void ArenaSpace::onExit(const Event::Exit& note)
{
    m_results.apply(*m_runner, note.outcome, elapsedSeconds(), m_scripted);
    // Never inside the delivery: the player releases the arena when it finishes.
    const std::weak_ptr<Lifetime::tag> alive = m_lifetime;
    scheduler().queueOnMainThread([this, alive] {
        if (!alive.expired()) finishBattle();
    });
}

void ArenaSpace::finishBattle()
{
    getResults().show();
    // The game that runs this arena: the campus play area and its HUD come back.
    if (GameInterface::hasInstance()) {
        GameInterface& game = GameInterface::getInstance();
        const std::shared_ptr<Player> player = Player::getCurrentPlayer();
        game.switchPlayArea(EngineController::getInstance().getScene(), player);
        if (std::shared_ptr<ViewController> hud = game.createHudController(player))
            showRootViewController(std::move(hud));
    }
    // Releases this arena: nothing of it may be touched after the call.
    static_cast<ZOPlayer*>(getOwner())->finishArenaBattle();
}

void ArenaSpace::onAnimationTrigger(const AnimationTrigger& note)
{
    if (note.id == "playSound" && !note.param.empty()) ZOSoundManager::instance().playSound(note.param);
}

void ArenaSpace::onDamagesDelay(const CombatUI::DamagesDelay& note)
{
    addDelayedCallback([] { nc().post(CombatUI::DamagesDelayComplete{}); }, note.seconds);
}

void ArenaSpace::onTacticalView()
{
    enterTacticalView();
    nc().post(Event::ShowTooltips{});
}

void ArenaSpace::onFlinch(const Event::Flinch& note)
{
    // Kinds by hit: 0 resisted and 1 missed flash, 2 hit and 3 critical flinch.
    std::vector<const Ant*> flinching;
    std::vector<const Ant*> flashing;
    for (const TargetReaction& entry : note.reactions) {
        const Ant* combatant = m_runner->findCombatant(entry.uid);
        if (!combatant) continue;
        const auto kind = static_cast<HitDependency>(entry.type);
        if ((kind == HitDependency::Hit || kind == HitDependency::Crit) && !combatant->getSkin()->m_flinch.empty())
            flinching.push_back(combatant);
        else if (kind == HitDependency::Resist || kind == HitDependency::Miss)
            flashing.push_back(combatant);
    }

    float flash = 1.0f;
    if (!flinching.empty()) {
        AnimationLoader loader(
            std::make_unique<DeferredNotification<CombatAnimation::FlinchEnded, DeferredType::Generic>>());
        loader.name("flinch");
        float longest = 0.0f;
        for (const Ant* combatant : flinching) {
            loader.sequence(*combatant, combatant->getSkin()->m_flinch, true);
            longest = std::max(longest, sequenceLength(combatant->getSkin()->m_flinch, *combatant));
        }
        loadCoordinatedAnimation(std::move(loader).buildLinear());
        flash = longest;
    }

    for (const Ant* combatant : flashing) {
        if (!combatant->getActor()) VRN_FAIL("Actor does not exist for combatant = '%s'", combatant->getId().c_str());
        sg::Node* sprite = spriteOf(*combatant);
        if (!sprite) VRN_FAIL("Sprite not found for combatant '%s'", combatant->getId().c_str());
        const sg::Color3B colour = sprite->getColor();
        if (colour != kWhite)
            sprite->runNodeAction(sg::Sequence::make(sg::TintTo::make(0.4f * flash, kGreen),
                                                     sg::TintTo::make(0.4f * flash, kWhite),
                                                     sg::TintTo::make(0.2f * flash, colour)));
        else
            sprite->runNodeAction(sg::Sequence::make(sg::TintTo::make(0.5f * flash, kGreen),
                                                     sg::TintTo::make(0.5f * flash, kWhite)));
    }

    if (!m_activeAnimation) addDelayedCallback([] { nc().post(CombatAnimation::FlinchEnded{}); }, flash);
}

// Camera

void ArenaSpace::playLoader(AnimationLoader&& loader) { loadCoordinatedAnimation(std::move(loader).build()); }

void ArenaSpace::enterTacticalView()
{
    CombatCamera& camera = combatCamera();
    camera.attachToAnchor();
    camera.stopTrack();
    if (const Locator* establish = findLocator("EstablishCam")) {
        camera.placeAt(*establish);
    } else {
        const sg::Vec3 position(-949.0f, 517.0f, -426.0f);
        camera.setPosition3D(position);
        camera.lookAtPoint(position + sg::Vec3(0.737f, -0.304f, 0.603f) * 10.0f, sg::Vec3(0.0f, 1.0f, 0.0f));
    }
    applyCameraSettings("v2_tacticalCam");
}

void ArenaSpace::applyCameraSettings(const std::string& cameraId)
{
    const CameraInfo& info = *CameraManager::instance().getConfig(cameraId);
    const sg::Size window = sg::Director::getInstance()->getWindowSize();
    combatCamera().setPerspective(info.fov, window.width / window.height, info.nearPlane, info.farPlane);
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
