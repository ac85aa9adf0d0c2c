// The tutorial progress manager: running the step chain, saving and loading, and finishing
// groups. The note wiring is in TutorialProgressManagerNotes.cpp, the gating and queries in
// TutorialProgressManagerGating.cpp.

#include "TutorialProgressManager.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <optional>

#include "Campus.h"
#include "FingerInfoFactory.h"
#include "PanInfoStruct.h"
#include "TutorialProgressNotes.h"
#include "TutorialStep.h"
#include "ZOActions.h"
#include "ZOActor.h"
#include "ZOPlayArea.h"
#include "ZOPlayAreaNotes.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "ZOTracking.h"
#include "base/Director.h"
#include "base/Scheduler.h"
#include "common/CLog.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "deco/DecoGameInterface.h"
#include "deco/Placeable.h"
#include "view/ArcBallCamera.h"
#include "core/ActionPerformer.h"
#include "core/EngineServices.h"
#include "core/GameGlobals.h"
#include "Torvik.pb.h"
#include "view/ViewController.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

TutorialProgressManager::OverlayMaker& overlayMaker()
{
    static TutorialProgressManager::OverlayMaker maker;
    return maker;
}

TutorialProgressManager::FinishedReporter& finishedReporter()
{
    static TutorialProgressManager::FinishedReporter reporter;
    return reporter;
}

void perform(const ConfigAction& action)
{
    action.performWithoutHints();
}

// What the tutorial reads of a finger's record: its wait, recurrence, loop flag and kind.
struct FingerTiming {
    double delay = 0.0;
    double frequency = -1.0;
    bool constant = true;
    bool playspace = false;
};

FingerTiming timingOf(const FingerInfo& finger)
{
    FingerTiming timing;
    const JsonMap& configs = FingerInfoFactory::instance().rawConfigs();
    if (configs.getType(finger.m_id) != JsonValueType::Object) return timing;
    const JsonMap record = configs.getMap(finger.m_id);
    timing.delay = record.getDoubleOr("delay", timing.delay);
    timing.frequency = record.getDoubleOr("frequency", timing.frequency);
    timing.constant = record.getBoolOr("isConstant", timing.constant);
    timing.playspace = record.getBoolOr("isPlayspace", timing.playspace);
    return timing;
}

bool isFingerAction(const std::string& name)
{
    return name == "showModalFinger" || name == "showPlayspaceFinger";
}

std::string renderIds(const std::vector<std::string>& ids)
{
    std::string out = "[";
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i > 0) out += ',';
        out += ids[i];
    }
    return out + "]";
}

// The campus the step's camera and characters refer to.
Campus* campusOf(ZOPlayer* owner)
{
    if (owner) return owner->currentCampusOrNull();
    const std::shared_ptr<ZOPlayer> local = ZOPlayer::tryGetLocal();
    return local ? local->currentCampusOrNull() : nullptr;
}

constexpr float kCameraPanTime = 0.5f;

}  // namespace

// --- Life ----------------------------------------------------------------------------------------

TutorialProgressManager::TutorialProgressManager(ZOPlayer* owner)
    : m_owner(owner), m_lifetime(std::make_shared<Lifetime::tag>())
{
    subscribeInitial();
}

TutorialProgressManager::~TutorialProgressManager()
{
    // Nothing bound to the manager may run once it is gone, the deferred layer call included.
    m_lifetime.reset();
    nc().unsubscribe(this);
    if (sg::Director* director = sg::Director::getInstance())
        if (sg::Scheduler* scheduler = director->getScheduler()) scheduler->unscheduleCallback("setGameLayer", this);
}

void TutorialProgressManager::setOverlayMaker(OverlayMaker maker)
{
    overlayMaker() = std::move(maker);
}

void TutorialProgressManager::setFinishedReporter(FinishedReporter reporter)
{
    finishedReporter() = std::move(reporter);
}

const std::map<std::string, std::vector<std::string>>& TutorialProgressManager::variantGroups()
{
    static const std::map<std::string, std::vector<std::string>> groups{
        {"Proceedural3", {"NUX", "NUX2", "Proceedural", "Proceedural2", "Proceedural3"}},
        {"nuxb", {"nuxb"}},
        {"nuxc", {"nuxc"}},
    };
    return groups;
}

bool TutorialProgressManager::inBattle() const
{
    return m_owner && m_owner->isInBattle();
}

// --- Save and load -------------------------------------------------------------------------------

void TutorialProgressManager::load(const KestrinMessages::TutorialProgress& message)
{
    // Immediate analytics sending stays as the engine set it: the game's start turns it on and a
    // player load does not turn it off.
    m_completedGroups = std::set<std::string>(message.completed_groups().begin(), message.completed_groups().end());
    m_currentStep = nullptr;
    if (!message.in_step()) return;

    TutorialStepFactory& factory = TutorialStepFactory::instance();
    const std::string& id = message.current_step_id();
    if (id.empty() || !factory.hasConfig(id)) {
        VRN_CLOG("Failed to load nux step. [id=%s]", id.c_str());
        dropSavedStep();
        return;
    }
    std::shared_ptr<const TutorialStep> step = factory.getShared(id);
    if (!step->m_canSave && !step->m_prevId.empty()) {
        VRN_CLOG("Ignoring nux step that is not loadable. [id=%s]", id.c_str());
        dropSavedStep();
        return;
    }
    std::vector<std::string> visited{id};
    while (!step->m_loadId.empty()) {
        const std::string loadId = step->m_loadId;
        if (std::find(visited.begin(), visited.end(), loadId) != visited.end()) {
            VRN_CLOG("TutorialStep load loop detected on '%s'. Previous = %s", loadId.c_str(), renderIds(visited).c_str());
            dropSavedStep();
            return;
        }
        if (!factory.hasConfig(loadId)) {
            VRN_CLOG("Tutorial load failed from '%s'. Previous = %s", loadId.c_str(), renderIds(visited).c_str());
            dropSavedStep();
            return;
        }
        visited.push_back(loadId);
        step = factory.getShared(loadId);
    }
    // Entered when the loading screen is dismissed.
    m_currentStep = std::move(step);
}

void TutorialProgressManager::dropSavedStep()
{
    // The player goes on without a step; the reason was reported (and counted) by the caller.
    ++m_droppedSavedSteps;
    m_currentStep = nullptr;
}

void TutorialProgressManager::save(KestrinMessages::TutorialProgress& message) const
{
    message.Clear();
    for (const std::string& group : m_completedGroups) message.add_completed_groups(group);
    message.set_in_step(false);
    if (m_currentStep && m_currentStep->m_canSave) {
        message.set_current_step_id(m_currentStep->m_id);
        message.set_in_step(true);
    }
}

// --- Running the chain ---------------------------------------------------------------------------

void TutorialProgressManager::onStartTutorial(const StartTutorialNote& note)
{
    if (m_currentStep) VRN_FAIL("Failed to start tutorial: another step is active.");
    if (isGroupCompleted(TutorialStepFactory::instance().tutorialGroupOf(note.m_stepId))) return;
    startStep(note.m_stepId);
}

void TutorialProgressManager::startStep(const std::string& id)
{
    m_currentStep = TutorialStepFactory::instance().getShared(id);
    subscribeForNotifications();
    enterStep();
    nc().post(TutorialStepChangedNote{});
}

void TutorialProgressManager::onLoadingScreenDismissed()
{
    if (!m_currentStep) return;
    subscribeForNotifications();
    enterStep();
}

void TutorialProgressManager::enterStep()
{
    const std::shared_ptr<const TutorialStep> step = m_currentStep;
    if (!step) return;
    if (!inBattle() && !step->m_camera.isEmpty()) placeCamera(*step);

    m_fingerTimers.clear();
    for (const ConfigAction& action : step->m_introActions) {
        if (isFingerAction(action.name())) {
            // Shown by the finger timers after the finger's delay.
            if (action.params().empty()) continue;
            const FingerInfo* finger = FingerInfoFactory::instance().getConfig(action.params().front());
            m_fingerTimers.emplace_back(finger, timingOf(*finger).delay);
            continue;
        }
        perform(action);
    }
}

void TutorialProgressManager::placeCamera(const TutorialStep& step)
{
    const JsonMap& camera = step.m_camera;
    Campus* campus = campusOf(m_owner);

    if (camera.getType("character") == JsonValueType::String && campus) {
        if (const std::shared_ptr<ZOActor> actor = campus->findEntityById(camera.getString("character"))) {
            actor->startCameraFollow("goButton", true, true, 0.5f, kCameraPanTime, 0.0f, -1.5f);
            return;
        }
    }

    const bool hasZoom = camera.getType("zoom") == JsonValueType::Integer ||
                         camera.getType("zoom") == JsonValueType::Float;
    const float zoom = hasZoom ? camera.getFloatOr("zoom", -1.0f) : -1.0f;
    const bool hasElevation = camera.getType("elevation") == JsonValueType::Integer ||
                              camera.getType("elevation") == JsonValueType::Float;
    const float elevation = camera.getFloatOr("elevation", 0.0f);

    std::optional<PanInfoStruct> pan;
    if (camera.getType("placeable") == JsonValueType::String) {
        const std::string id = camera.getString("placeable");
        const Space::PlaceableList* placeables = campus ? &campus->getPlaceablesWithId(id) : nullptr;
        if (!placeables || placeables->empty()) VRN_FAIL("Failed to get placeable. [id=%s]", id.c_str());
        pan.emplace(placeables->front()->getCenter(), kCameraPanTime, zoom);
    } else if (camera.getType("position") == JsonValueType::Array) {
        const std::vector<float> point = camera.getFloatList("position");
        if (point.size() < 2) VRN_FAIL("Constructing a point with less than 2 elements. [node=%s]", "position");
        pan.emplace(sg::Vec2(point[0], point[1]), kCameraPanTime, zoom);
        pan->keepCurrentHeight = false;
        pan->height = elevation;
    }
    if (pan) {
        pan->keepCurrentZoom = !hasZoom;
        nc().post(*pan);
        return;
    }
    if (!hasElevation && !hasZoom) return;
    // No target: the camera's current point, raised to the elevation, and the zoom.
    auto& game = DecoGameInterface::getInstance();
    auto* area = game.hasPlayArea() ? dynamic_cast<ZOPlayArea*>(game.getPlayArea()) : nullptr;
    if (!area || !area->camera()) return;
    sg::Vec3 target = area->camera()->getTarget();
    if (hasElevation) target.y = elevation * static_cast<float>(game.getGlobals().getTileSize());
    area->panTo(target, kCameraPanTime, hasZoom ? zoom : area->camera()->getZoom(), false,
                PanInfoStruct::kDefaultActionTag, false);
}

void TutorialProgressManager::completeStep()
{
    if (!m_currentStep) VRN_FAIL("Attempting to complete null tutorial step.");
    const std::shared_ptr<const TutorialStep> step = m_currentStep;

    nc().post(RemoveFingerPlayspaceNote{});
    nc().post(RemoveFingerModalNote{});

    if (step->m_camera.getType("character") == JsonValueType::String)
        if (Campus* campus = campusOf(m_owner))
            if (const std::shared_ptr<ZOActor> actor = campus->findEntityById(step->m_camera.getString("character")))
                actor->stopCameraFollow();

    for (const ConfigAction& action : step->m_exitActions) perform(action);

    if (!step->m_trackingName.empty()) {
        ZOTrackingInfo tracking;
        tracking.m_name = "tutorialStepComplete";
        tracking.m_object = step->m_trackingName;
        tracking.m_taxonomy[0] = "tutorial";
        tracking.m_names[5] = std::to_string(step->m_trackingNum);
        ZOTracking::instance().trackEvent(tracking);
    }

    if (!step->m_nextId.empty()) {
        m_currentStep = TutorialStepFactory::instance().getShared(step->m_nextId);
    } else {
        // No step runs while the group's end is told.
        m_currentStep = nullptr;
        finishGroup(*step);
    }
    nc().post(TutorialStepChangedNote{});
    m_stepTime = 0.0;
}

void TutorialProgressManager::finishGroup(const TutorialStep& step)
{
    const std::string group = step.m_tutorialGroup;
    m_completedGroups.insert(group);
    const auto& variants = variantGroups();
    if (variants.count(group) > 0) {
        if (finishedReporter())
            finishedReporter()(group);
        else
            VRN_CLOG("No outside report of the finished tutorial '%s' is registered.", group.c_str());
        // Finishing one main tutorial closes the other variants.
        for (const auto& [key, groups] : variants)
            if (key != group) m_completedGroups.insert(groups.begin(), groups.end());
    }
    nc().post(TutorialGroupCompleted{});

    nc().unsubscribe(this);
    nc().subscribe<StartTutorialNote>(
        LifetimeCallback<void(const StartTutorialNote&)>(&TutorialProgressManager::onStartTutorial, *this));
    clearOverlay();
    if (engineServices().setSendImmediately) engineServices().setSendImmediately(false);
}

// --- Events and time -----------------------------------------------------------------------------

void TutorialProgressManager::queueEvent(const std::string& message, const std::string& parameter)
{
    if (!m_currentStep) return;
    m_pendingEvents.emplace_back(message, parameter);
    if (m_currentStep->m_evaluateImmediately) update(PassTimeNote{0});
}

void TutorialProgressManager::update(const PassTimeNote& note)
{
    const float dt = static_cast<float>(note.milliseconds) / 1000.0f;
    const double previousTime = m_stepTime;
    m_stepTime += dt;
    // A due callback may evaluate at once (an immediate step): the queue is not advanced again
    // from inside itself.
    if (!m_advancingCallbacks) {
        struct Advancing {
            bool& flag;
            ~Advancing() { flag = false; }
        } advancing{m_advancingCallbacks = true};
        m_delayedCallbacks.update(dt);
    }

    std::vector<Event> events;
    events.swap(m_pendingEvents);
    for (const Event& event : events) {
        if (!m_currentStep) return;
        handleEvent(event, previousTime);
        // The group ended: the rest of the batch is dropped.
        if (!m_currentStep) return;
    }
    advanceFingerTimers(dt);
}

void TutorialProgressManager::handleEvent(const Event& event, double previousTime)
{
    const std::shared_ptr<const TutorialStep> step = m_currentStep;
    const auto& [message, parameter] = event;
    for (const TutorialStep::EventTrigger& trigger : step->m_eventTriggers) {
        if (trigger.message == message && (trigger.key.empty() || trigger.key == parameter)) {
            ActionPerformer::performAction(trigger.action, trigger.params);
        } else if (trigger.message == "timeDelay") {
            char* end = nullptr;
            const double due = std::strtod(trigger.key.c_str(), &end);
            const bool isNumber = end != trigger.key.c_str() || trigger.key.empty();
            if (isNumber && previousTime < due && due <= m_stepTime)
                ActionPerformer::performAction(trigger.action, trigger.params);
        }
    }
    for (const TutorialStep::CompletionTrigger& trigger : step->m_completionTriggers) {
        if (!trigger.matches(message, parameter)) continue;
        // Actions may have moved the chain on already.
        if (m_currentStep != step) return;
        completeStep();
        if (m_currentStep) enterStep();
        return;
    }
}

void TutorialProgressManager::advanceFingerTimers(double dt)
{
    for (FingerTimer& timer : m_fingerTimers) {
        auto& [finger, left] = timer;
        if (left < 0.0) continue;
        left -= dt;
        if (left >= 0.0) continue;
        const FingerTiming timing = timingOf(*finger);
        left = timing.constant ? std::numeric_limits<double>::max() : timing.frequency;
        ActionPerformer::performAction(timing.playspace ? "showPlayspaceFinger" : "showModalFinger", finger->m_id);
    }
}

// --- Overlay -------------------------------------------------------------------------------------

void TutorialProgressManager::installOverlay()
{
    if (!overlayMaker()) {
        VRN_CLOG("No tutorial overlay is registered; the tutorial runs without one.");
        return;
    }
    ViewControllerManager::getInstance().setOverlayViewController(overlayMaker()());
}

void TutorialProgressManager::clearOverlay()
{
    ViewControllerManager::getInstance().setOverlayViewController(nullptr);
}

}  // namespace Vrn
