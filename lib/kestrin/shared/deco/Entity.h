#pragma once
// The root of everything that lives in a play space: the id of its configuration record, its
// class name, the names of its image and 3D models, a few presentation values, and the
// operations that announce visual events about it through the notification centre. It saves
// its id into the save document's entity message; subclasses add the rest.

#include <list>
#include <memory>
#include <string>

#include "math/Vec2.h"
#include "model/ModelObject.h"

namespace KestrinMessages {
class Entity;
}

namespace sg {
struct Color3B;
}

namespace Vrn {

class JsonMap;
class SpaceInterface;
struct OverlayInfo;
struct TooltipDetails;
struct ProgressLinearDetails;
struct ProgressLinearStaticDetails;

class Entity : public ModelObject {
public:
    Entity();
    // The name becomes the image, model and flipped-model name.
    explicit Entity(const std::string& name);
    ~Entity() override;

    // JSON and the save document.
    JsonMap toJson() const override;
    // "class", "imageName", "modelName" and "modelNameFlipped", each only when a string.
    virtual void readJson(const JsonMap& json);
    virtual void saveValues(KestrinMessages::Entity* msg) const;
    virtual void loadValues(const KestrinMessages::Entity& msg);

    // Time and selection.
    // The time the space accumulated since it last updated its placeables.
    virtual void passTime(double seconds);
    virtual void onSelected(bool selected) = 0;
    virtual void select();
    // Called instead of select when tapped in a visited friend's space.
    virtual void entityHook();
    virtual SpaceInterface* getSpace() = 0;

    // Presentation.
    virtual void setAnchorPoint(const sg::Vec2& anchor);
    // Forwards to tooltipInfo; the second value is the tooltip layer's.
    virtual void refreshStatusTooltip(TooltipDetails& details, bool flag);
    virtual void tooltipInfo(TooltipDetails& details, bool flag);
    virtual void fillProgressDetails(const std::shared_ptr<ProgressLinearDetails>& details);
    virtual void fillStaticProgressDetails(const std::shared_ptr<ProgressLinearStaticDetails>& details);
    virtual sg::Vec2 defaultLabelOffset() const;

    // Announcements (posted synchronously).
    // A floating text at the entity's position as it is now; a null colour is white.
    virtual void showFloatingText(const std::string& text, const std::string& iconName, const sg::Color3B* color,
                                  bool flip, float delay, float endScale);
    virtual void playParticleEffect(const std::string& effectName, int maxParticles, float duration);
    virtual void notifyTooltipChanged();
    virtual void notifyTooltipUpdated();
    virtual void notifyImageChanged();
    void notifyOverlaysChanged();
    // The overlays the entity's sprite shows; actors append their behaviour's.
    virtual void collectInfo(std::list<std::shared_ptr<OverlayInfo>>& info);

    // Placement and names.
    virtual sg::Vec2 getPosition() const = 0;
    virtual void setPosition(const sg::Vec2& position) = 0;
    virtual sg::Vec2 getAnchorPoint() const;
    virtual std::string getImageName() const;
    virtual std::string getModelName() const;
    virtual std::string getModelNameFlipped() const;
    virtual std::string getIconName() const;
    virtual bool isFlipped() const;
    virtual bool isFloorDecal() const;

    const std::string& getId() const { return m_id; }
    void setId(const std::string& id) { m_id = id; }
    const std::string& getClassName() const { return m_className; }
    void setClassName(const std::string& className) { m_className = className; }
    float getScale() const { return m_scale; }
    void setScale(float scale) { m_scale = scale; }
    void setImageName(const std::string& name) { m_imageName = name; }
    void setIconName(const std::string& name) { m_iconName = name; }
    void setFlipped(bool flipped) { m_isFlipped = flipped; }

protected:
    bool m_isFloorDecal = false;
    std::string m_id;
    std::string m_className;
    std::string m_imageName;
    std::string m_modelName;
    std::string m_modelNameFlipped;
    std::string m_iconName;
    bool m_isFlipped = false;
    float m_scale = 1.0f;
    sg::Vec2 m_anchorPoint{0.5f, 0.5f};
};

// Notes about entities (posted on the notification centre).

// Floating text over an entity; position is where the entity stood when the text was asked for.
struct FloatEventNote {
    Entity* entity = nullptr;
    sg::Vec2 position;
    std::string text;
    std::string iconName;
    float delay = 0.0f;     // seconds before the text starts
    float endScale = 0.0f;  // the scale the text reaches
    const sg::Color3B* color = nullptr;  // null for white
    bool flip = false;
};

// A particle effect at an entity: maxParticles above 0 replaces the effect's own count; a
// positive duration removes it after that many seconds.
struct ParticleEventData {
    Entity* entity = nullptr;
    std::string effectName;
    float duration = 0.0f;
    int maxParticles = 0;
};

struct ParticleEvent {
    const ParticleEventData& data;
};

// Sent by the space: rebuild, or re-place, the entity's tooltip.
struct TooltipChangedNote {
    SpaceInterface* space = nullptr;
    Entity* entity = nullptr;
};

struct TooltipUpdatedNote {
    SpaceInterface* space = nullptr;
    Entity* entity = nullptr;
};

// Sent by the entity: its image or model, or its overlays, changed.
struct ImageChanged {
    Entity* entity = nullptr;
};

struct OverlaysChanged {
    Entity* entity = nullptr;
};

// Sent by the entity: its id changed (its sprite's animators follow the new id).
struct IdentityChanged {
    Entity* entity = nullptr;
};

}  // namespace Vrn
