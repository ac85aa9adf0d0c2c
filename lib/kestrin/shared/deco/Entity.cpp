#include "deco/Entity.h"

#include "Entity.pb.h"
#include "common/JsonMap.h"
#include "common/Notif/NC.h"
#include "deco/TooltipDetails.h"

namespace Vrn {
namespace {

const char* const kBadImage = "BadImage.png";

template <class Note>
void post(const Note& note)
{
    Notif::NC<Notif::Generic>::instance().post(note);
}

// Replaces the member only when the key holds a string.
void readString(const JsonMap& json, const char* key, std::string& member)
{
    if (json.getType(key) == JsonValueType::String) member = json.getString(key);
}

}  // namespace

Entity::Entity() : m_imageName(kBadImage), m_iconName(kBadImage) {}

Entity::Entity(const std::string& name)
    : m_imageName(name), m_modelName(name), m_modelNameFlipped(name), m_iconName(kBadImage)
{
}

Entity::~Entity() = default;

// --- JSON and the save document ------------------------------------------------------------

JsonMap Entity::toJson() const { return JsonMap(); }

void Entity::readJson(const JsonMap& json)
{
    readString(json, "class", m_className);
    readString(json, "imageName", m_imageName);
    readString(json, "modelName", m_modelName);
    readString(json, "modelNameFlipped", m_modelNameFlipped);
}

void Entity::saveValues(KestrinMessages::Entity* msg) const { msg->set_id(m_id); }

void Entity::loadValues(const KestrinMessages::Entity& msg) { m_id = msg.id(); }

// --- Time and selection --------------------------------------------------------------------

void Entity::passTime(double) {}

void Entity::select() { onSelected(true); }

void Entity::entityHook() {}

// --- Presentation --------------------------------------------------------------------------

void Entity::setAnchorPoint(const sg::Vec2& anchor) { m_anchorPoint = anchor; }

void Entity::refreshStatusTooltip(TooltipDetails& details, bool flag) { tooltipInfo(details, flag); }

void Entity::tooltipInfo(TooltipDetails&, bool) {}

void Entity::fillProgressDetails(const std::shared_ptr<ProgressLinearDetails>&) {}

void Entity::fillStaticProgressDetails(const std::shared_ptr<ProgressLinearStaticDetails>&) {}

sg::Vec2 Entity::defaultLabelOffset() const { return sg::Vec2(0.0f, 32.0f); }

// --- Announcements -------------------------------------------------------------------------

void Entity::showFloatingText(const std::string& text, const std::string& iconName, const sg::Color3B* color,
                              bool flip, float delay, float endScale)
{
    FloatEventNote note;
    note.entity = this;
    note.position = getPosition();
    note.text = text;
    note.iconName = iconName;
    note.delay = delay;
    note.endScale = endScale;
    note.color = color;
    note.flip = flip;
    post(note);
}

void Entity::playParticleEffect(const std::string& effectName, int maxParticles, float duration)
{
    const ParticleEventData data{this, effectName, duration, maxParticles};
    post(ParticleEvent{data});
}

void Entity::notifyTooltipChanged() { post(TooltipChangedNote{getSpace(), this}); }

void Entity::notifyTooltipUpdated() { post(TooltipUpdatedNote{getSpace(), this}); }

void Entity::notifyImageChanged() { post(ImageChanged{this}); }

void Entity::notifyOverlaysChanged() { post(OverlaysChanged{this}); }

void Entity::collectInfo(std::list<std::shared_ptr<OverlayInfo>>&) {}

// --- Placement and names -------------------------------------------------------------------

sg::Vec2 Entity::getAnchorPoint() const { return m_anchorPoint; }

std::string Entity::getImageName() const { return m_imageName; }

std::string Entity::getModelName() const { return m_modelName; }

std::string Entity::getModelNameFlipped() const { return m_modelNameFlipped; }

std::string Entity::getIconName() const { return m_iconName; }

bool Entity::isFlipped() const { return m_isFlipped; }

bool Entity::isFloorDecal() const { return m_isFloorDecal; }

}  // namespace Vrn
