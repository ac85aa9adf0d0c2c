#include "TravelBehavior.h"

#include "Campus.h"
#include "StraightMoveBehavior.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "deco/Actor3D.h"
#include "deco/ai/BehaviorSequence.h"

namespace Vrn {

namespace {
constexpr float kSamePoint = 0.0001f;
const char* const kLegName = "walk";

Campus* campusOf(Space* space, const std::string& name)
{
    auto* campus = dynamic_cast<Campus*>(space);
    if (!campus) VRN_FAIL("TravelBehavior '%s' needs a campus to walk in", name.c_str());
    return campus;
}
}  // namespace

TravelBehavior::TravelBehavior(int type, const std::string& name, Actor3D* actor, const std::string& moveName,
                               Space* space, const Route& path, int loopFlag, int continueFlag)
    : DirectionalBehavior(type, name, actor),
      m_sequence(std::make_shared<BehaviorSequence>(-1, name + ".sequence", actor, 0, loopFlag, continueFlag)),
      m_campus(campusOf(space, name)),
      m_moveName(moveName),
      m_path(path)
{
    if (!m_path.empty()) {
        m_startPoint = m_path.front();
        m_endPoint = m_path.back();
        m_hasDestination = true;
    }
    Notif::NC<Notif::Generic>::instance().post(UpdatePathViz{m_campus, this});
}

TravelBehavior::~TravelBehavior() = default;

// Building the legs

void TravelBehavior::rebuild()
{
    if (m_path.empty()) repath();
    else buildSequence();
}

void TravelBehavior::repath()
{
    // A travel made without a route has no destination to plan for: it walks nowhere.
    if (!m_hasDestination) {
        buildSequence();
        return;
    }
    ZOPathfinder& pathfinder = m_campus->pathfinder();
    if (!m_path.empty() && pathfinder.isPathValid(m_path)) return;
    m_path.clear();
    m_startPoint = m_actor ? m_actor->getPosition() : m_startPoint;
    pathfinder.findPath(m_path, m_startPoint, m_endPoint);
    buildSequence();
}

void TravelBehavior::buildSequence()
{
    m_sequence->clear();
    m_sequence->reserve(2 * m_path.size() + 5);
    auto* actor = dynamic_cast<Actor3D*>(m_actor);
    sg::Vec2 previous = m_actor ? m_actor->getPosition() : m_startPoint;
    for (const sg::Vec2& point : m_path) {
        if ((point - previous).length() < kSamePoint) continue;
        m_sequence->addBehavior(
            std::make_shared<StraightMoveBehavior>(0, kLegName, actor, sg::Vec3(point.x, 0.0f, point.y)));
        previous = point;
    }
}

// Placeables of the campus

void TravelBehavior::onPlaceableAdded(Placeable*)
{
    repath();
}

void TravelBehavior::onPlaceableMoved(Placeable*, const sg::Vec2&, float)
{
    repath();
}

void TravelBehavior::onPlaceableRemoved(Placeable*)
{
    repath();
}

// The protocol

void TravelBehavior::onBegin()
{
    Behavior::onBegin();
    m_sequence->onBegin();
}

void TravelBehavior::onEnd()
{
    m_sequence->onEnd();
    Behavior::onEnd();
}

int TravelBehavior::start(Actor* actor)
{
    m_sequence->start(actor);
    return Running;
}

int TravelBehavior::update(double dt)
{
    const int own = Behavior::update(dt);
    if (own != Running) return own;
    return m_sequence->update(dt);
}

std::vector<sg::Vec2> TravelBehavior::getPath()
{
    return m_path;
}

// Root motion

namespace {
AnimatorInterface* runningLeg(BehaviorSequence& sequence)
{
    if (sequence.size() == 0 || !sequence.isRunning()) return nullptr;
    return dynamic_cast<AnimatorInterface*>(sequence.getBehavior().get());
}
}  // namespace

void TravelBehavior::moveBy(const sg::Vec2& delta)
{
    if (AnimatorInterface* leg = runningLeg(*m_sequence)) leg->moveBy(delta);
}

void TravelBehavior::rotateBy(double radians)
{
    if (AnimatorInterface* leg = runningLeg(*m_sequence)) leg->rotateBy(radians);
}

void TravelBehavior::setStartYaw(double) {}

}  // namespace Vrn
