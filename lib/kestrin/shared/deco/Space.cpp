#include "deco/Space.h"

#include <algorithm>
#include <ostream>

#include "common/CLog.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "deco/Actor.h"
#include "deco/FloorPlan.h"
#include "deco/Placeable.h"
#include "deco/PlaceableListener.h"
#include "model/GoalProgressManager.h"
#include "model/Player.h"

namespace Vrn {
namespace {

template <class Note>
void post(const Note& note)
{
    Notif::NC<Notif::Generic>::instance().post(note);
}

void eraseAll(Space::PlaceableList& list, const Placeable* placeable)
{
    list.erase(std::remove(list.begin(), list.end(), placeable), list.end());
}

}  // namespace

Space::Space(Player* owner) : m_owner(owner), m_floorPlan(new FloorPlan()) {}

Space::~Space()
{
    delete m_floorPlan;
    m_floorPlan = nullptr;
    for (Placeable* placeable : m_placeables) {
        placeable->onRemovedFromSpace();
        delete placeable;
    }
}

void Space::replaceFloorPlan(FloorPlan* floorPlan)
{
    if (floorPlan == m_floorPlan) return;
    delete m_floorPlan;
    m_floorPlan = floorPlan;
}

// --- JSON ----------------------------------------------------------------------------------

JsonMap Space::toJson() const
{
    JsonMap json;
    json.replaceOrAdd("floorPlan", m_floorPlan->toJson());
    return json;
}

void Space::describe(std::ostream& out) const
{
    out << "Placeables: ";
    for (const Placeable* placeable : m_placeables) out << std::endl << static_cast<const void*>(placeable);
}

void Space::readJson(const JsonMap& json)
{
    if (json.getType("floorPlan") != JsonValueType::Object) return;
    const JsonMap plan = json.getMap("floorPlan");
    if (!plan.isEmpty()) m_floorPlan->readJson(plan, 0);
}

// --- Time and state ------------------------------------------------------------------------

bool Space::isRemote() const { return m_owner && m_owner->isRemote(); }

void Space::passTime(double seconds)
{
    m_accumulatedTime += seconds;
    if (m_accumulatedTime < m_updateInterval) return;
    const double passed = m_accumulatedTime;
    for (std::size_t i = 0; i < m_placeables.size(); ++i) m_placeables[i]->passTime(passed);
    m_accumulatedTime -= passed;
}

sg::Vec2 Space::getMapSize() const { return m_floorPlan->getMaxCorner(); }

// --- Adding and removing placeables --------------------------------------------------------

void Space::listPlaceable(Placeable* placeable)
{
    m_placeablesByClass[placeable->getClassName()].push_back(placeable);
    m_placeablesById[placeable->getId()].push_back(placeable);
}

void Space::addPlaceables(const PlaceableList& placeables)
{
    PlaceableList sorted;
    for (Placeable* placeable : placeables)
        if (placeable) sorted.push_back(placeable);
    std::stable_partition(sorted.begin(), sorted.end(),
                          [](const Placeable* placeable) { return !placeable->getTempIgnoreTileCheck(); });
    PlaceableList unplaceable;
    for (Placeable* placeable : sorted) {
        placeable->onAddingToSpace(this);
        if (!m_floorPlan->occupy(placeable)) {
            unplaceable.push_back(placeable);
            continue;
        }
        m_placeables.push_back(placeable);
        listPlaceable(placeable);
        placeable->onAddedToSpace(this);
        for (PlaceableListener* listener : m_listeners) listener->onPlaceableAdded(placeable);
    }
    if (!unplaceable.empty()) handleUnplaceable(unplaceable);
    notifyChanged();
}

void Space::addPlaceable(Placeable* placeable)
{
    VRN_ASSERT(placeable != nullptr, "Adding placeable to invalid position: %s", "");
    placeable->onAddingToSpace(this);
    if (!m_floorPlan->occupy(placeable))
        VRN_FAIL("Adding placeable to invalid position: %s", placeable->getId().c_str());
    m_placeables.push_back(placeable);
    placeable->onAddedToSpace(this);
    listPlaceable(placeable);
    for (PlaceableListener* listener : m_listeners) listener->onPlaceableAdded(placeable);
    post(PlaceableAddedNote{this, placeable});
}

void Space::removePlaceable(Placeable* placeable)
{
    if (!placeable) return;
    placeable->onRemovingFromSpace(this);
    m_floorPlan->release(placeable, placeable->getPosition(), placeable->getFootprint(), placeable->getAngle());
    eraseAll(m_placeables, placeable);
    eraseAll(m_placeablesByClass[placeable->getClassName()], placeable);
    eraseAll(m_placeablesById[placeable->getId()], placeable);
    placeable->onRemovedFromSpace();
    for (PlaceableListener* listener : m_listeners) listener->onPlaceableRemoved(placeable);
    post(PlaceableRemovedNote{this, placeable});
    delete placeable;
}

void Space::notifyChanged() { post(PlaceablesMoved{this}); }

void Space::handleUnplaceable(const PlaceableList&)
{
    VRN_FAIL("You need to implement this in order to handle buildings that can't be placed");
}

bool Space::movePlaceable(Placeable* placeable, const sg::Vec2& oldPosition, const sg::Size& oldFootprint,
                          float oldAngle)
{
    if (!placeable) return false;
    placeable->onMovingInSpace(this);
    m_floorPlan->release(placeable, oldPosition, oldFootprint, oldAngle);
    if (!m_floorPlan->occupy(placeable)) {
        // The new squares are taken: back to where it stood, holding its old squares again.
        const sg::Vec2 wanted = placeable->getPosition();
        placeable->setPlacement(oldPosition, oldFootprint, oldAngle);
        if (!m_floorPlan->occupy(placeable))
            VRN_CLOG("Placeable %s could not take its old squares back", placeable->getId().c_str());
        VRN_CLOG("Moving placeable %s to an invalid position (%f,%f)", placeable->getId().c_str(),
                 double(wanted.x), double(wanted.y));
        placeable->onMovedInSpace(this);
        return false;
    }
    placeable->onMovedInSpace(this);
    const std::vector<PlaceableListener*> listeners = m_listeners;
    for (PlaceableListener* listener : listeners) listener->onPlaceableMoved(placeable, oldPosition, oldAngle);
    post(PlaceableMovedNote{this, placeable});
    return true;
}

void Space::refreshPlaceables()
{
    for (std::size_t i = 0; i < m_placeables.size(); ++i) m_placeables[i]->refresh();
}

// --- Requests of the decorate cursor and the play area -------------------------------------

void Space::confirmNewPlaceable(Placeable*) {}

void Space::confirmSell(Placeable* placeable) { post(ConfirmSell{m_owner, placeable}); }

bool Space::storePlaceable(Placeable* placeable) { return addToInventory(placeable); }

bool Space::removeStoredPlaceable(Placeable* placeable)
{
    removePlaceable(placeable);
    if (m_owner)
        if (GoalProgressManager* goals = m_owner->getGoalProgressManager()) goals->reevaluateGoals(true);
    return true;
}

bool Space::addToInventory(Placeable* placeable)
{
    if (!m_owner || !placeable) return false;
    m_owner->addInventory("Building", placeable->getId(), 1, false, 0.0f);
    return true;
}

void Space::groundTapped(const sg::Vec2&) {}

void Space::remoteGroundTapped(const sg::Vec2&) {}

bool Space::selectFirstPlaceableWithId(const std::string& id)
{
    return selectFirst(getPlaceablesWithId(id), false);
}

bool Space::selectFirstPlaceableWithClass(const std::string& className)
{
    return selectFirst(getPlaceablesWithClass(className), false);
}

bool Space::tapFirstPlaceableWithId(const std::string& id) { return selectFirst(getPlaceablesWithId(id), true); }

bool Space::tapFirstPlaceableWithClass(const std::string& className)
{
    return selectFirst(getPlaceablesWithClass(className), true);
}

bool Space::selectFirst(const PlaceableList& list, bool tap)
{
    if (list.empty()) return false;
    if (tap) list.front()->select();
    else list.front()->onSelected(true);
    return true;
}

bool Space::canPlaceAt(const TiledEntity& geometry, const Placeable* placeable) const
{
    return m_floorPlan->canPlaceAt(geometry.getPosition(), geometry.getRotatedFootprint(), placeable, false);
}

// --- Listeners -----------------------------------------------------------------------------

void Space::addPlaceableListener(PlaceableListener* listener) { m_listeners.push_back(listener); }

void Space::removePlaceableListener(PlaceableListener* listener)
{
    m_listeners.erase(std::remove(m_listeners.begin(), m_listeners.end(), listener), m_listeners.end());
}

// --- Actors --------------------------------------------------------------------------------

void Space::addActor(const std::shared_ptr<Actor>& actor)
{
    VRN_ASSERT(actor != nullptr, "Invalid actor pointer");
    m_actors.push_back(actor);
    post(ActorAdded{this, actor.get()});
}

void Space::removeActor(const std::shared_ptr<Actor>& actor)
{
    VRN_ASSERT(actor != nullptr, "Invalid actor pointer");
    m_actors.erase(std::remove(m_actors.begin(), m_actors.end(), actor), m_actors.end());
    post(ActorRemoved{this, actor.get()});
}

// --- Look-ups ------------------------------------------------------------------------------

const Space::PlaceableList& Space::getPlaceablesWithId(const std::string& id) { return m_placeablesById[id]; }

const Space::PlaceableList& Space::getPlaceablesWithClass(const std::string& className)
{
    return m_placeablesByClass[className];
}

Placeable* Space::getFirstPlaceableWithId(const std::string& id)
{
    const PlaceableList& list = getPlaceablesWithId(id);
    return list.empty() ? nullptr : list.front();
}

Placeable* Space::getFirstPlaceableWithClass(const std::string& className)
{
    const PlaceableList& list = getPlaceablesWithClass(className);
    return list.empty() ? nullptr : list.front();
}

void Space::updatePlaceableId(const std::string& oldId, Placeable* placeable)
{
    if (!placeable) return;
    if (auto found = m_placeablesById.find(oldId); found != m_placeablesById.end()) eraseAll(found->second, placeable);
    if (auto found = m_placeablesById.find(placeable->getId()); found != m_placeablesById.end())
        eraseAll(found->second, placeable);
    m_placeablesById[placeable->getId()].push_back(placeable);
}

}  // namespace Vrn
