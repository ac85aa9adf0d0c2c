#pragma once
// The model of one play space: the placeables standing on it (owned, in order of addition and
// indexed by id and by class name), the actors walking it, and its floor plan (owned). It places
// placeables on the floor plan and frees their squares, updates them at most once a second,
// tells its placeable listeners about additions, moves and removals, and posts notes about the
// same changes. The owning player holds the space; the game derives its campus and combat
// spaces from it.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "deco/SpaceInterface.h"
#include "math/Size.h"
#include "math/Vec2.h"

namespace Vrn {

class Actor;
class FloorPlan;
class Placeable;
class PlaceableListener;
class Player;
class TiledEntity;

class Space : public SpaceInterface {
public:
    using PlaceableList = std::vector<Placeable*>;

    // A space's notes name the space as their sender.
    struct ActorAdded {
        Space* space = nullptr;
        Actor* actor = nullptr;
    };
    struct ActorRemoved {
        Space* space = nullptr;
        Actor* actor = nullptr;
    };

    explicit Space(Player* owner);
    Space(const Space&) = delete;
    Space& operator=(const Space&) = delete;
    // Deletes the floor plan, then tells every remaining placeable and deletes it.
    ~Space() override;

    // JSON.
    // {"floorPlan": the floor plan's JSON}.
    JsonMap toJson() const override;
    void describe(std::ostream& out) const override;
    // Reads "floorPlan" when it is a non-empty object.
    virtual void readJson(const JsonMap& json);

    // Time and state.
    bool isRemote() const override;
    // Updates the placeables at most once per second, each with the whole accumulated time.
    virtual void passTime(double seconds);
    // The floor plan's maximum corner.
    virtual sg::Vec2 getMapSize() const;

    // Adding and removing placeables (the space owns what it holds).
    // Loading: places those without the temporary tile-check flag first, hands the ones that do
    // not fit to handleUnplaceable, then posts one PlaceablesMoved.
    virtual void addPlaceables(const PlaceableList& placeables);
    // Fatal when the placeable's squares cannot be taken.
    virtual void addPlaceable(Placeable* placeable);
    // Unlists, tells and deletes the placeable.
    virtual void removePlaceable(Placeable* placeable);
    virtual void notifyChanged();
    // The placeables addPlaceables could not place; the engine's space cannot take any.
    virtual void handleUnplaceable(const PlaceableList& placeables);
    // The placeable's new placement is already set; the old one is given. When its new squares
    // cannot be taken it goes back to the old placement and squares, and the result is false.
    bool movePlaceable(Placeable* placeable, const sg::Vec2& oldPosition, const sg::Size& oldFootprint,
                       float oldAngle);
    virtual void refreshPlaceables();

    // Requests of the decorate cursor and the play area.
    virtual void confirmNewPlaceable(Placeable* placeable);
    // Posts ConfirmSell.
    virtual void confirmSell(Placeable* placeable);
    virtual bool storePlaceable(Placeable* placeable);
    // Removes (deletes) the placeable, then re-checks the owner's goals.
    virtual bool removeStoredPlaceable(Placeable* placeable);
    // One "Building" item of the placeable's id, earned, price 0.
    virtual bool addToInventory(Placeable* placeable);
    virtual void groundTapped(const sg::Vec2& tile);
    virtual void remoteGroundTapped(const sg::Vec2& tile);
    virtual bool selectFirstPlaceableWithId(const std::string& id);
    virtual bool selectFirstPlaceableWithClass(const std::string& className);
    virtual bool tapFirstPlaceableWithId(const std::string& id);
    virtual bool tapFirstPlaceableWithClass(const std::string& className);
    // The floor plan's test of the geometry's squares on behalf of the placeable, without warnings.
    virtual bool canPlaceAt(const TiledEntity& geometry, const Placeable* placeable) const;

    // Listeners, told in list order.
    void addPlaceableListener(PlaceableListener* listener);
    void removePlaceableListener(PlaceableListener* listener);

    // Actors; an empty pointer is fatal.
    void addActor(const std::shared_ptr<Actor>& actor);
    // Posts ActorRemoved also when the actor was not in the space.
    void removeActor(const std::shared_ptr<Actor>& actor);
    const std::vector<std::shared_ptr<Actor>>& getActors() const { return m_actors; }

    // Look-ups; a look-up of a name creates an empty entry.
    const PlaceableList& getPlaceables() const { return m_placeables; }
    const PlaceableList& getPlaceablesWithId(const std::string& id);
    const PlaceableList& getPlaceablesWithClass(const std::string& className);
    Placeable* getFirstPlaceableWithId(const std::string& id);
    Placeable* getFirstPlaceableWithClass(const std::string& className);
    bool hasPlaceableWithId(const std::string& id) { return getFirstPlaceableWithId(id) != nullptr; }
    bool hasPlaceableWithClass(const std::string& className) { return getFirstPlaceableWithClass(className) != nullptr; }
    // Re-files a placeable whose id changed from oldId.
    void updatePlaceableId(const std::string& oldId, Placeable* placeable);
    FloorPlan* getFloorPlan() const { return m_floorPlan; }
    Player* getOwner() const { return m_owner; }

protected:
    // Installs another floor plan (owned), deleting the current one.
    void replaceFloorPlan(FloorPlan* floorPlan);

    std::vector<PlaceableListener*> m_listeners;
    std::vector<std::shared_ptr<Actor>> m_actors;
    double m_accumulatedTime = 0.0;
    PlaceableList m_placeables;
    std::map<std::string, PlaceableList> m_placeablesByClass;
    std::map<std::string, PlaceableList> m_placeablesById;
    Player* m_owner = nullptr;
    FloorPlan* m_floorPlan = nullptr;
    const float m_updateInterval = 1.0f;

private:
    void listPlaceable(Placeable* placeable);
    // The first of the list selected (or tapped, through its select); false for an empty list.
    static bool selectFirst(const PlaceableList& list, bool tap);
};

// Notes of a space; the space comes first.
struct PlaceablesMoved {
    Space* space = nullptr;
};

struct PlaceableAddedNote {
    Space* space = nullptr;
    Placeable* placeable = nullptr;
};

struct PlaceableRemovedNote {
    Space* space = nullptr;
    Placeable* placeable = nullptr;
};

struct PlaceableMovedNote {
    Space* space = nullptr;
    Placeable* placeable = nullptr;
};

// The engine's sell request; the game's campus opens its own confirmation instead.
struct ConfirmSell {
    Player* player = nullptr;
    Placeable* placeable = nullptr;
};

}  // namespace Vrn
