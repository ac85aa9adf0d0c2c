#pragma once
// An entity that stands on the tile grid of a play space: a footprint of w x h tiles from its
// position (the corner with the smallest x and y), turned in steps of 90 degrees, optionally
// floating at an elevation, with a touch area for hit tests, the tile-check flags the floor plan
// reads, and the props (extra models on joints of its model) it owns. It answers its animators
// as their data source. Subclasses store the position.

#include <map>
#include <string>
#include <vector>

#include "deco/AnimatorDataSource.h"
#include "deco/Entity.h"
#include "math/Size.h"
#include "math/Vec3.h"

namespace Vrn {

class TiledEntity : public Entity, public AnimatorDataSource {
public:
    // One prop: a model hung on a joint, and the animation state it shall play (empty: none).
    struct PropRecord {
        std::string name;
        std::string modelName;
        std::string jointName;
        std::string animation;
    };

    TiledEntity();
    explicit TiledEntity(const std::string& name);
    ~TiledEntity() override;

    // JSON and the save document.
    JsonMap toJson() const override;
    // "<image> at x,y angle:a", two decimals.
    void describe(std::ostream& out) const override;
    void readJson(const JsonMap& json) override;
    void saveValues(KestrinMessages::Entity* msg) const override;
    void loadValues(const KestrinMessages::Entity& msg) override;

    void onSelected(bool selected) override;
    // Sets the details' height to the tooltip height.
    void tooltipInfo(TooltipDetails& details, bool flag) override;

    // Placement.
    virtual void setFootprint(const sg::Size& footprint);
    virtual void setPositionAndFootprint(const sg::Vec2& position, const sg::Size& footprint);
    virtual void setPlacement(const sg::Vec2& position, const sg::Size& footprint, float angle);
    virtual void setPositionAndAngle(const sg::Vec2& position, float angle);
    // Keeps the angle in [0, 360); a change of at most 0.1 degree around the circle counts as
    // none. Posts ImageChanged either way.
    virtual void setAngle(float angle);
    // A tap on a named part of the sprite; true when handled.
    virtual bool onPartTapped(const std::string& partName);
    virtual void setFarCorner(const sg::Vec2& corner);

    // Geometry.
    // The nearest integer of angle / 90 (halves away from zero), modulo 4.
    virtual int getRotationIndex() const;
    // The footprint with width and height swapped at odd rotation indices.
    virtual sg::Size getRotatedFootprint() const;
    virtual sg::Vec2 getFarCorner() const;
    virtual sg::Vec2 getRightCorner() const;
    virtual sg::Vec2 getLeftCorner() const;
    virtual sg::Vec2 getCenter() const;
    virtual bool isPlaceableNow() const;
    virtual float getHeight() const;
    // Inside the footprint swept getHeight() tiles towards smaller x and y, edges included.
    virtual bool containsPoint(const sg::Vec2& point) const;
    // The world point the camera centres on, its distance and height.
    virtual sg::Vec3 getFocusPoint() const;
    virtual float getFocusDistance() const;
    virtual float getFocusHeight() const;
    virtual sg::Size getFootprint() const;
    virtual bool ignoresTouches() const;
    // The label's height: the camera zoom at which the game centres on the entity (22).
    virtual float labelHeight() const;

    // Answers to the animators: the state is the animation of the prop named like the animator.
    const std::string& getAnimationState(Animator* animator) override;
    void onAnimationFinished(Animator* animator) override;
    int getAnimationLoopCount(Animator* animator) override;
    bool usesRootMotion(Animator* animator) override;

    // Direct setters.
    // Sets the angle to r x 90 without wrapping or note.
    void setRotationIndex(int r);
    void setTileX(int x);
    void setTileY(int y);
    float getAngle() const { return m_angle; }
    float getElevation() const { return m_elevation; }
    void setElevation(float elevation) { m_elevation = elevation; }
    int getRotationCount() const { return m_rotationCount; }
    void setRotationCount(int count) { m_rotationCount = count; }
    int getTooltipHeight() const { return m_tooltipHeight; }
    void setTooltipHeight(int height) { m_tooltipHeight = height; }
    void setHeight(float height) { m_height = height; }
    bool getIgnoreTileCheck() const { return m_ignoreTileCheck; }
    void setIgnoreTileCheck(bool ignore) { m_ignoreTileCheck = ignore; }
    bool getTempIgnoreTileCheck() const { return m_tempIgnoreTileCheck; }
    void setTempIgnoreTileCheck(bool ignore) { m_tempIgnoreTileCheck = ignore; }
    bool respondsToTouches() const { return m_respondsToTouches; }
    bool usesBoundingBoxTouchLogic() const { return m_useBoundingBoxTouchLogic; }
    void setIgnoresTouches(bool ignores) { m_ignoresTouches = ignores; }

    // Props. Operations on an unknown name do nothing.
    // Posts AttachPropNote, then stores the record (replacing one of the same name).
    void attachProp(const std::string& name, const std::string& modelName, const std::string& jointName);
    void removeProp(const std::string& name);
    void playPropAnimation(const std::string& name, const std::string& animation);
    void stopPropAnimation(const std::string& name);
    const PropRecord* findProp(const std::string& name) const;
    std::vector<std::string> propNames() const;
    // One RemovePropNote per record in name order, then none are left.
    void removeAllProps();

protected:
    sg::Size m_footprint{1.0f, 1.0f};
    float m_angle = 0.0f;
    float m_elevation = 0.0f;
    int m_rotationCount = 2;
    int m_tooltipHeight = 0;
    float m_height = 2.0f;
    bool m_ignoreTileCheck = false;
    bool m_tempIgnoreTileCheck = false;
    bool m_respondsToTouches = true;
    bool m_useBoundingBoxTouchLogic = false;
    bool m_ignoresTouches = false;
    std::map<std::string, PropRecord> m_props;
};

// Prop notes: the entity (sender) and the prop's record.
struct AttachPropNote {
    TiledEntity* entity = nullptr;
    const TiledEntity::PropRecord* prop = nullptr;
};

struct RemovePropNote {
    TiledEntity* entity = nullptr;
    const TiledEntity::PropRecord* prop = nullptr;
};

struct PlayPropAnimNote {
    TiledEntity* entity = nullptr;
    const TiledEntity::PropRecord* prop = nullptr;
};

struct StopPropAnimNote {
    TiledEntity* entity = nullptr;
    const TiledEntity::PropRecord* prop = nullptr;
};

}  // namespace Vrn
