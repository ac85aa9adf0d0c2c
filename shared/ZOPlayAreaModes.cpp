// The campus play area's modes (normal, decorate, road inside decorate) and the entity hooks it
// overrides: characters added and shown, entities changed in place.
#include "Building.h"
#include "GameNotes.h"
#include "ZOActor.h"
#include "ZOActorInfo.h"
#include "ZOPlayArea.h"
#include "ZOSoundManager.h"
#include "common/Notif/NC.h"
#include "deco/DecorateCursor.h"
#include "deco/PlaySprite.h"

namespace Vrn {

namespace {

constexpr uint8_t kRoadModeOpacity = 128;
constexpr uint8_t kFullOpacity = 255;

}  // namespace

// ---- modes

void ZOPlayArea::setDecorateMode(bool on, Placeable* placeable, bool placingNew, int count)
{
    dropTapAwayPan();
    ZOSoundManager::instance().onEvent("DecoMode", on ? "EnteredMode" : "ExitedMode");
    if (!on) setRoadMode(false);
    DecoPlayArea::setDecorateMode(on, placeable, placingNew, count);
}

void ZOPlayArea::setRoadMode(bool on)
{
    m_roadMode = on;
    for (const auto& [placeable, sprite] : m_placeableSprites)
        if (sprite && dynamic_cast<Building*>(placeable)) sprite->setOpacity(on ? kRoadModeOpacity : kFullOpacity);
}

// ---- entity hooks

void ZOPlayArea::onActorAdded(const Space::ActorAdded& note)
{
    DecoPlayArea::onActorAdded(note);
    if (auto* actor = dynamic_cast<ZOActor*>(note.actor)) actor->refreshPerkBuffs();
}

bool ZOPlayArea::canShowActor(Actor* actor)
{
    const auto* character = dynamic_cast<ZOActor*>(actor);
    if (!character) return true;
    const ZOActorInfo* info = character->getInfo();
    return !info || !info->ignoresModel();
}

void ZOPlayArea::onEntityChanged(Placeable* placeable, int kind)
{
    if (kind != Moved) {
        DecoPlayArea::onEntityChanged(placeable, kind);
        return;
    }
    // Changed in place: the sprite re-reads its facing, then its position.
    const auto found = m_placeableSprites.find(placeable);
    if (found == m_placeableSprites.end() || !found->second) return;
    found->second->updateRotation();
    found->second->updatePosition();
}

void ZOPlayArea::applyVisibleRect(const sg::Rect& rect, float zoom)
{
    DecoPlayArea::applyVisibleRect(rect, zoom);
}

void ZOPlayArea::notifyLoadingScreenDismissed()
{
    Notif::NC<Notif::Generic>::instance().post(LoadingScreenDismissedNote{});
}

}  // namespace Vrn
