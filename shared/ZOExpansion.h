#pragma once
// A piece of campus land bounded by a polygon of tile corners: the common base of districts and
// blocks. It reads its id, name, dialog id, tooltip position and walkability from its own record,
// takes its polygon and default tooltip position from the expansion map data of the same id, and
// answers its floored bounds, the lattice points on its edges and the tiles it touches or covers.
// It is an entity without a footprint: its position is where its tooltip stands.

#include <set>
#include <string>

#include "common/Lifetime.h"
#include "common/Scene/VRNPolygon.h"
#include "deco/Entity.h"
#include "math/Vec2.h"

namespace Vrn {

class Campus;

class ZOExpansion : public Entity {
public:
    // A lattice point or unit tile (x, y); key = x * 1000 + y orders and identifies it.
    struct Tile {
        float x = 0.0f;
        float y = 0.0f;
        float key = 0.0f;
        bool operator<(const Tile& other) const { return key < other.key; }
    };
    using TileSet = std::set<Tile>;

    // The bounding box of the corners, each bound floored.
    struct Bounds {
        float minX = 0.0f;
        float minY = 0.0f;
        float maxX = 0.0f;
        float maxY = 0.0f;
    };

    ZOExpansion();
    ~ZOExpansion() override;

    // Configuration
    // Id, name, dialog id, polygon and tooltip from the map data, own "tooltipPos", walkability,
    // bounds. A missing map data record and a short "tooltipPos" array are fatal.
    void initFromJson(const JsonMap& config) override;
    void computeBounds();

    // Geometry
    // The integral points on the polygon's edges.
    TileSet boundaryPoints() const;
    // covered false: every tile with a corner on or in the polygon. covered true: every tile all
    // of whose corners are on or in the polygon or in an unlocked district of the area's campus
    // (campus when the area has none; no campus counts as no unlocked district).
    TileSet tiles(bool covered, const Campus* campus) const;
    const VRNPolygon& polygon() const { return m_polygon; }
    const Bounds& bounds() const { return m_bounds; }
    // Edges included.
    bool containsPoint(const sg::Vec2& point) const { return m_polygon.containsPoint(point, true); }

    // Entity
    SpaceInterface* getSpace() override;
    // The tooltip position; an area does not move.
    sg::Vec2 getPosition() const override { return m_tooltipPos; }
    void setPosition(const sg::Vec2&) override {}
    void onSelected(bool) override {}

    // Unlocking
    virtual bool startsUnlocked() const { return false; }
    virtual bool canUnlock() const { return false; }

    // Owner and texts
    Campus* campus() const { return m_space; }
    void setCampus(Campus* campus) { m_space = campus; }
    const std::string& name() const { return m_name; }
    const std::string& dialogID() const { return m_dialogID; }
    bool isWalkable() const { return m_isWalkable; }
    const Lifetime& lifetime() const { return m_lifetime; }

protected:
    Lifetime m_lifetime;
    Campus* m_space = nullptr;
    VRNPolygon m_polygon;
    std::string m_name;
    sg::Vec2 m_tooltipPos;
    std::string m_dialogID;
    Bounds m_bounds;
    bool m_isWalkable = true;
};

}  // namespace Vrn
