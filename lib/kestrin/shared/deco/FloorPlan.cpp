#include "deco/FloorPlan.h"

#include <algorithm>
#include <cmath>
#include <ostream>

#include "FloorPlan.pb.h"
#include "common/DLog.h"
#include "common/JsonMap.h"
#include "common/Random.h"
#include "deco/Placeable.h"
#include "model/Player.h"

namespace Vrn {
namespace {

// The squares [floor(x), floor(x + w)) x [floor(y), floor(y + h)) under a footprint.
struct SquareRange {
    int32_t x0, x1, y0, y1;
};

SquareRange footprintRange(const sg::Vec2& position, const sg::Size& size)
{
    return {int32_t(std::floor(position.x)), int32_t(std::floor(position.x + size.width)),
            int32_t(std::floor(position.y)), int32_t(std::floor(position.y + size.height))};
}

bool ignoresTiles(const Placeable* placeable)
{
    return placeable && (placeable->getIgnoreTileCheck() || placeable->getTempIgnoreTileCheck());
}

// Truncation toward zero, held within the 32-bit range.
int32_t truncToInt32(float value)
{
    if (!(value > -2147483648.0f)) return INT32_MIN;
    if (value >= 2147483647.0f) return INT32_MAX;
    return int32_t(value);
}

int32_t trunc32(float value) { return int32_t(std::trunc(value)); }

float signOf(float value) { return value > 0.0f ? 1.0f : value < 0.0f ? -1.0f : 0.0f; }

bool costlierThanOne(const Placeable* placeable) { return placeable && placeable->getTraversalCost() > 1.0f; }

}  // namespace

// --- Squares -------------------------------------------------------------------------------

bool FloorPlanGridSquare::isBlocked(int32_t currentLevel, const Placeable* placeable, bool warn) const
{
    const bool locked = isLocked(currentLevel);
    if (!locked && (occupant == nullptr || occupant == placeable)) return false;
    if (warn) {
        if (locked) VRN_LOG_WARN("WARNING: FloorPlanGridSquare is locked!");
        if (occupant && occupant != placeable) {
            const sg::Vec2 at = occupant->getPosition();
            const sg::Size size = occupant->getFootprint();
            VRN_LOG_WARN("WARNING: FloorPlanGridSquare for %s is occupied by another placeable! %s at (%f,%f) - (%f,%f)",
                         placeable ? placeable->getId().c_str() : "", occupant->getId().c_str(), double(at.x),
                         double(at.y), double(at.x + size.width), double(at.y + size.height));
        }
    }
    return true;
}

bool FloorPlan::KeyOrder::operator()(const SquareKey& a, const SquareKey& b) const
{
    if (std::fabs(a.x - b.x) < 1e-4f) return a.y < b.y;
    return a.x < b.x;
}

FloorPlan::FloorPlan(bool contiguous) : m_contiguous(contiguous) {}

FloorPlan::~FloorPlan() = default;

// --- JSON and the save document ------------------------------------------------------------

JsonMap FloorPlan::toJson() const
{
    JsonMap json;
    json.setDouble("min_x", m_min.x);
    json.setDouble("min_y", m_min.y);
    json.setDouble("x", m_max.x);
    json.setDouble("y", m_max.y);
    json.setBool("contiguous", m_contiguous);
    return json;
}

void FloorPlan::describe(std::ostream& out) const
{
    out << "MinMapBounds: (" << m_min.x << "," << m_min.y << ") - " << "MaxMapBounds: (" << m_max.x << ","
        << m_max.y << ")";
}

void FloorPlan::readJson(const JsonMap& json, int32_t unlockLevel)
{
    clearOccupants();
    if (!m_contiguous && !json.getBoolOr("contiguous", false)) return;
    m_contiguous = true;
    const sg::Vec2 minCorner(float(json.getIntOr("min_x", 0)), float(json.getIntOr("min_y", 0)));
    const sg::Vec2 maxCorner(float(json.getIntOr("x", 0)), float(json.getIntOr("y", 0)));
    extendBounds(minCorner, maxCorner, unlockLevel);
}

void FloorPlan::addSquares(int32_t x, int32_t y, int32_t w, int32_t h, int32_t unlockLevel)
{
    if (m_contiguous) return;
    m_min.x = std::min(m_min.x, float(x));
    m_min.y = std::min(m_min.y, float(y));
    m_max.x = std::max(m_max.x, float(x + w));
    m_max.y = std::max(m_max.y, float(y + h));
    for (int32_t i = x; i < x + w; ++i)
        for (int32_t j = y; j < y + h; ++j) squareAt(i, j).unlockLevel = unlockLevel;
}

void FloorPlan::saveValues(KestrinMessages::FloorPlan* msg) const
{
    msg->set_min_x(truncToInt32(m_min.x));
    msg->set_min_y(truncToInt32(m_min.y));
    msg->set_x(truncToInt32(m_max.x));
    msg->set_y(truncToInt32(m_max.y));
    msg->set_contiguous(m_contiguous);
}

void FloorPlan::loadValues(const KestrinMessages::FloorPlan& msg, int32_t unlockLevel)
{
    clearOccupants();
    if (!m_contiguous && !msg.contiguous()) return;
    m_contiguous = true;
    extendBounds(sg::Vec2(float(msg.min_x()), float(msg.min_y())), sg::Vec2(float(msg.x()), float(msg.y())),
                 unlockLevel);
}

// --- Bounds --------------------------------------------------------------------------------

void FloorPlan::extendBounds(const sg::Vec2& minCorner, const sg::Vec2& maxCorner, int32_t unlockLevel)
{
    if (!m_contiguous) return;
    m_min.x = std::min(m_min.x, minCorner.x);
    m_min.y = std::min(m_min.y, minCorner.y);
    m_max.x = std::max(m_max.x, maxCorner.x);
    m_max.y = std::max(m_max.y, maxCorner.y);
    for (int64_t i = int64_t(std::trunc(m_min.x)); float(i) < m_max.x; ++i)
        for (int64_t j = int64_t(std::trunc(m_min.y)); float(j) < m_max.y; ++j)
            squareAt(int32_t(i), int32_t(j)).unlockLevel = unlockLevel;
}

int32_t FloorPlan::currentUnlockLevel()
{
    const std::shared_ptr<Player> player = Player::getCurrentPlayer();
    return player ? int32_t(std::floor(player->getLevel())) : 0;
}

// --- Occupation ----------------------------------------------------------------------------

bool FloorPlan::canPlaceAt(const sg::Vec2& position, const sg::Size& size, const Placeable* placeable,
                           bool warn) const
{
    if (placeable && placeable->getIgnoreTileCheck()) return true;
    const int32_t level = currentUnlockLevel();
    const SquareRange r = footprintRange(position, size);
    for (int32_t i = r.x0; i < r.x1; ++i) {
        for (int32_t j = r.y0; j < r.y1; ++j) {
            const FloorPlanGridSquare* square = findSquare(i, j);
            if (!square || square->isBlocked(level, placeable, warn)) return false;
        }
    }
    return true;
}

bool FloorPlan::occupy(Placeable* placeable)
{
    if (!placeable) return false;
    const sg::Vec2 position = placeable->getPosition();
    const sg::Size size = placeable->getRotatedFootprint();
    if (!placeable->getTempIgnoreTileCheck() && !canPlaceAt(position, size, placeable, true)) return false;
    const bool ignoring = ignoresTiles(placeable);
    const SquareRange r = footprintRange(position, size);
    for (int32_t i = r.x0; i < r.x1; ++i) {
        for (int32_t j = r.y0; j < r.y1; ++j) {
            auto found = m_squares.find(SquareKey{float(i), float(j)});
            if (found == m_squares.end()) continue;
            Placeable* holder = found->second.occupant;
            if (ignoring && holder && !holder->getSacrificeFloorPlan()) continue;
            found->second.occupant = placeable;
        }
    }
    return true;
}

bool FloorPlan::release(const Placeable* placeable, const sg::Vec2&, const sg::Size&, float)
{
    // Every square naming the placeable is freed, not only those under the given footprint: a
    // placeable moved without the plan being told, or one at a negative fractional position,
    // must never leave a square pointing at it.
    if (!placeable) return false;
    bool freed = false;
    for (auto& [key, square] : m_squares) {
        if (square.occupant != placeable) continue;
        square.occupant = nullptr;
        freed = true;
    }
    return freed;
}

std::vector<std::vector<bool>> FloorPlan::freeSquaresGrid(const sg::Vec2& position, const sg::Size& size,
                                                          const Placeable* placeable) const
{
    const int32_t level = currentUnlockLevel();
    const int32_t columns = int32_t(std::floor(size.width));
    const int32_t rows = int32_t(std::floor(size.height));
    const int32_t x0 = int32_t(std::floor(position.x));
    const int32_t y0 = int32_t(std::floor(position.y));
    std::vector<std::vector<bool>> grid;
    for (int32_t a = 0; a < columns; ++a) {
        std::vector<bool> row;
        for (int32_t b = 0; b < rows; ++b) {
            const FloorPlanGridSquare* square = findSquare(x0 + a, y0 + b);
            row.push_back(square && !square->isBlocked(level, placeable, false));
        }
        grid.push_back(std::move(row));
    }
    return grid;
}

bool FloorPlan::isFullyOccupiedBy(const Placeable* placeable) const
{
    if (!placeable) return false;
    if (ignoresTiles(placeable)) return true;
    const SquareRange r = footprintRange(placeable->getPosition(), placeable->getRotatedFootprint());
    for (int32_t i = r.x0; i < r.x1; ++i) {
        for (int32_t j = r.y0; j < r.y1; ++j) {
            const FloorPlanGridSquare* square = findSquare(i, j);
            if (!square || square->occupant != placeable) return false;
        }
    }
    return true;
}

void FloorPlan::clearOccupants()
{
    for (auto& [key, square] : m_squares) square.occupant = nullptr;
}

// --- Squares -------------------------------------------------------------------------------

const FloorPlanGridSquare* FloorPlan::findSquare(int32_t i, int32_t j) const
{
    const auto found = m_squares.find(SquareKey{float(i), float(j)});
    return found == m_squares.end() ? nullptr : &found->second;
}

FloorPlanGridSquare& FloorPlan::squareAt(int32_t i, int32_t j) { return m_squares[SquareKey{float(i), float(j)}]; }

bool FloorPlan::hasSquareAt(const sg::Vec2& point) const
{
    return hasSquare(int32_t(std::floor(point.x)), int32_t(std::floor(point.y)));
}

bool FloorPlan::hasSquare(int32_t i, int32_t j) const { return findSquare(i, j) != nullptr; }

Placeable* FloorPlan::getOccupantAt(const sg::Vec2& point) const
{
    return getOccupant(int32_t(std::floor(point.x)), int32_t(std::floor(point.y)));
}

Placeable* FloorPlan::getOccupant(int32_t i, int32_t j) const
{
    const FloorPlanGridSquare* square = findSquare(i, j);
    return square ? square->occupant : nullptr;
}

// --- Walk graph and obstacles --------------------------------------------------------------

void FloorPlan::getWalkableNeighbours(std::vector<sg::Vec2>& out, float x, float y) const
{
    const Placeable* sw = getOccupant(trunc32(x - 1.0f), trunc32(y - 1.0f));
    const Placeable* se = getOccupant(trunc32(x), trunc32(y - 1.0f));
    const Placeable* nw = getOccupant(trunc32(x - 1.0f), trunc32(y));
    const Placeable* ne = getOccupant(trunc32(x), trunc32(y));
    // A step along a grid line is blocked between two squares of one non-traversable placeable.
    const auto blocked = [](const Placeable* a, const Placeable* b) { return a && a == b && !a->isTraversable(); };
    if (!blocked(sw, se)) out.emplace_back(x, y - 1.0f);
    if (!blocked(nw, ne)) out.emplace_back(x, y + 1.0f);
    if (!blocked(sw, nw)) out.emplace_back(x - 1.0f, y);
    if (!blocked(se, ne)) out.emplace_back(x + 1.0f, y);
}

bool FloorPlan::isVertexInsideObstacle(const sg::Vec2& point) const
{
    const int32_t cx = trunc32(point.x);
    const int32_t cy = trunc32(point.y);
    const Placeable* ne = getOccupant(cx, cy);
    if (!ne || ne->isTraversable()) return false;
    return getOccupant(trunc32(point.x - 1.0f), cy) == ne &&
           getOccupant(trunc32(point.x - 1.0f), trunc32(point.y - 1.0f)) == ne &&
           getOccupant(cx, trunc32(point.y - 1.0f)) == ne;
}

sg::Vec2 FloorPlan::randomOpenPoint() const
{
    if (m_squares.empty()) return sg::Vec2(0.0f, 0.0f);
    auto start = m_squares.begin();
    std::advance(start, randomInt(0, int32_t(m_squares.size()) - 1));
    sg::Vec2 p(start->first.x, start->first.y);
    int32_t dx = 0, dy = 0;
    while (dx == 0 && dy == 0) {
        dx = randomInt(-1, 1);
        dy = randomInt(-1, 1);
    }
    while (true) {
        if (getOccupantAt(p) == nullptr) return p;
        const bool inside = isVertexInsideObstacle(p);
        if (randomInt(0, 1) == 1) p.x += float(dx);
        else p.y += float(dy);
        p.x = std::clamp(p.x, m_min.x, m_max.x);
        p.y = std::clamp(p.y, m_min.y, m_max.y);
        if (!inside) return p;
    }
}

Placeable* FloorPlan::sameObstacleAt(const sg::Vec2& a, const sg::Vec2& b) const
{
    Placeable* oa = getOccupantAt(a);
    Placeable* ob = getOccupantAt(b);
    if (oa && (oa == ob || (ob && oa->getObstacleGroup() == ob->getObstacleGroup()))) return oa;
    return nullptr;
}

Placeable* FloorPlan::firstObstacleOnSegment(const sg::Vec2& from, const sg::Vec2& to) const
{
    if ((to - from).length() < 1e-4f) return nullptr;
    const sg::Vec2 d = to - from;
    const sg::Vec2 sign(signOf(d.x), signOf(d.y));
    sg::Vec2 p = from;
    const auto sameSigns = [&] {
        const sg::Vec2 rest = to - p;
        return (sg::Vec2(signOf(rest.x), signOf(rest.y)) - sign).length() < 1e-4f;
    };
    while (sameSigns()) {
        if (d.x == 0.0f || d.y == 0.0f) {
            Placeable* found = nullptr;
            if (d.y == 0.0f) {
                const float k = sign.x > 0.0f ? p.x : p.x - 1.0f;
                found = sameObstacleAt(sg::Vec2(k, p.y - 1.0f), sg::Vec2(k, p.y));
            } else {
                const float k = sign.y > 0.0f ? p.y : p.y - 1.0f;
                found = sameObstacleAt(sg::Vec2(p.x - 1.0f, k), sg::Vec2(p.x, k));
            }
            if (costlierThanOne(found)) return found;
            p = p + sign;
        } else {
            const sg::Vec2 q = nextGridCrossing(p, d);
            Placeable* occupant = getOccupantAt((p + q) * 0.5f);
            if (costlierThanOne(occupant)) return occupant;
            p = q;
        }
    }
    return nullptr;
}

sg::Vec2 FloorPlan::nextGridCrossing(const sg::Vec2& p, const sg::Vec2& d)
{
    const auto column = [&] {
        const float nx = d.x > 0.0f ? std::floor(p.x) + 1.0f : std::ceil(p.x) - 1.0f;
        return sg::Vec2(nx, p.y + (nx - p.x) * d.y / d.x);
    };
    const auto row = [&] {
        const float ny = d.y > 0.0f ? std::floor(p.y) + 1.0f : std::ceil(p.y) - 1.0f;
        return sg::Vec2(p.x + (ny - p.y) * d.x / d.y, ny);
    };
    const auto integral = [](float v) { return std::floor(v) == v; };
    if (std::fabs(d.y) > std::fabs(d.x)) {
        const sg::Vec2 r = row();
        if (integral(p.x) || integral(r.x) || std::floor(p.x) == std::floor(r.x)) return r;
        return column();
    }
    const sg::Vec2 c = column();
    if (integral(p.y) || integral(c.y) || std::floor(p.y) == std::floor(c.y)) return c;
    return row();
}

}  // namespace Vrn
