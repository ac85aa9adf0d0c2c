#include "combat/CombatAnimationLoader.h"

#include <set>
#include <utility>
#include <vector>

#include "Camera/AnimationTrackController.h"
#include "Camera/CombatCamera.h"
#include "CharacterSequenceRunner.h"
#include "Locator.h"
#include "ZOActor.h"
#include "ZOPlayerNotes.h"
#include "combat/CombatAntActor.h"
#include "combat/CombatCombatant.h"
#include "combat/CombatEvents.h"
#include "combat/CombatUtils.h"
#include "common/DLog.h"
#include "deco/DecoGameInterface.h"
#include "deco/DecoPlayArea.h"
#include "view/CharActionAnimSequence.h"
#include "view/CharActionEdge.h"
#include "view/CharActionNode.h"
#include "view/CharAnimSequenceFactory.h"

namespace Vrn::Combat {

namespace {

// The mode of the one-shot runners of coordinated animations.
constexpr int kCoordinatedMode = 100;

// Follows the sequence from its start over every edge; a node it names that does not exist is the
// sequence's own fatal error.
void checkPaths(const CharActionAnimSequence& sequence)
{
    const CharActionEdge* start = sequence.startEdge();
    if (!start || start->m_destinationId.empty()) return;
    std::set<std::string> seen{start->m_destinationId};
    std::vector<std::string> pending{start->m_destinationId};
    while (!pending.empty()) {
        const std::string nodeId = std::move(pending.back());
        pending.pop_back();
        for (const CharActionEdge& edge : sequence.getNode(nodeId).edges())
            if (!edge.m_destinationId.empty() && seen.insert(edge.m_destinationId).second)
                pending.push_back(edge.m_destinationId);
    }
}

void showNodeOf(ZOActor& actor)
{
    DecoGameInterface& game = DecoGameInterface::getInstance();
    if (!game.hasPlayArea()) return;
    if (sg::Node* node = game.getPlayArea()->findNodeForEntity(&actor, false)) node->setVisible(true);
}

}  // namespace

AnimationLoader::AnimationLoader()
    : AnimationLoader(std::make_unique<DeferredNotification<GenericCoordinatedAnimationComplete,
                                                            DeferredType::Generic>>())
{
}

AnimationLoader::AnimationLoader(std::unique_ptr<IDeferredNotification> note) : m_note(std::move(note))
{
    // Dropped unposted when the loader is discarded unbuilt.
    if (m_note) m_note->markHeld();
}

AnimationLoader::~AnimationLoader() = default;
AnimationLoader::AnimationLoader(AnimationLoader&&) noexcept = default;
AnimationLoader& AnimationLoader::operator=(AnimationLoader&&) noexcept = default;

// ---- filling

AnimationLoader& AnimationLoader::name(std::string name)
{
    m_name = std::move(name);
    return *this;
}

AnimationLoader& AnimationLoader::camera(std::string track, const Locator* locator)
{
    m_camera = CameraWork{std::move(track), locator};
    return *this;
}

AnimationLoader& AnimationLoader::sequence(const Ant& combatant, std::string sequenceId, const Locator* locator,
                                           bool waitForEnd)
{
    m_entries.try_emplace(&combatant, Entry{std::move(sequenceId), locator, waitForEnd});
    return *this;
}

AnimationLoader& AnimationLoader::sequence(const Ant& combatant, std::string sequenceId, bool waitForEnd)
{
    return sequence(combatant, std::move(sequenceId), nullptr, waitForEnd);
}

AnimationLoader& AnimationLoader::sequence(const Ant& combatant, std::string sequenceId, const Locator* locator)
{
    return sequence(combatant, std::move(sequenceId), locator, false);
}

AnimationLoader& AnimationLoader::duration(float seconds)
{
    m_duration = seconds;
    return *this;
}

// ---- building

std::unique_ptr<CoordinatedAnimation> AnimationLoader::build() && { return make({}, false); }

std::unique_ptr<CoordinatedAnimation> AnimationLoader::build(std::function<void()> completion) &&
{
    return make(std::move(completion), false);
}

std::unique_ptr<CoordinatedAnimation> AnimationLoader::buildLinear() && { return make({}, true); }

std::unique_ptr<CoordinatedAnimation> AnimationLoader::buildLinear(std::function<void()> completion) &&
{
    return make(std::move(completion), true);
}

std::unique_ptr<CoordinatedAnimation> AnimationLoader::make(std::function<void()> completion, bool linear)
{
    if (m_camera) {
        CombatCamera& camera = CombatCamera::active();
        if (!m_camera->track.empty()) {
            camera.playTrack(m_camera->track);
            // The track's first pose at once: the first frame is not drawn from the pivot itself.
            if (auto* track = dynamic_cast<Vrn::Camera::AnimationTrackController*>(camera.controller()))
                track->onPassTime(PassTimeNote{0});
            camera.update(0.0f);
        }
        if (const Locator* locator = m_camera->locator) {
            const sg::Vec3& at = locator->m_position;
            const sg::Vec3& direction = locator->m_direction;
            camera.frameAt(toWorld(at.x, at.z, 0.0f), facingAngle(sg::Vec2(direction.x, direction.z)));
        } else {
            camera.attachToAnchor();
        }
    }

    std::vector<const Ant*> waitingFor;
    for (const auto& [combatant, entry] : m_entries) {
        ZOActor* actor = combatant->getActor().get();
        VRN_ASSERT(actor, "Combatant %lld has no actor.", static_cast<long long>(combatant->getUid()));
        if (entry.locator) placeActor(*actor, Placement{entry.locator->m_position, entry.locator->m_direction});
        actor->popToIdleSequence();

        std::shared_ptr<CharActionAnimSequence> sequence = CharAnimSequenceFactory::instance().get(entry.sequenceId);
        if (linear) checkPaths(*sequence);
        auto runner =
            std::make_shared<CharacterSequenceRunner>(sequence, actor, nullptr, false, kCoordinatedMode,
                                                      std::vector<Character*>{}, nullptr);
        runner->setOneShotOverride(true);
        runner->startDownload();
        if (!runner->isReady()) VRN_FAIL("Sequence '%s' is missing assets.", entry.sequenceId.c_str());
        runner->step();
        actor->pushSequence(runner);
        showNodeOf(*actor);
        if (!m_duration && entry.waitForEnd) waitingFor.push_back(combatant);
    }

    return std::make_unique<CoordinatedAnimation>(std::exchange(m_name, std::string()), std::move(completion),
                                                  std::move(m_note), m_duration, std::move(waitingFor));
}

}  // namespace Vrn::Combat
