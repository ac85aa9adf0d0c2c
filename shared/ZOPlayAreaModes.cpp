// The campus play area's modes and entity hooks.

#include "GameNotes.h"
#include "ZOPlayArea.h"
#include "common/Notif/NC.h"

namespace Vrn {

void ZOPlayArea::setDecorateMode(bool on, Placeable* placeable, bool placingNew, int count)
{
    DecoPlayArea::setDecorateMode(on, placeable, placingNew, count);
}

void ZOPlayArea::setRoadMode(bool on)
{
    m_roadMode = on;
}

void ZOPlayArea::onActorAdded(const Space::ActorAdded& note)
{
    DecoPlayArea::onActorAdded(note);
}

bool ZOPlayArea::canShowActor(Actor* actor)
{
    return DecoPlayArea::canShowActor(actor);
}

void ZOPlayArea::onEntityChanged(Placeable* placeable, int kind)
{
    DecoPlayArea::onEntityChanged(placeable, kind);
}

void ZOPlayArea::applyVisibleRect(const sg::Rect& rect, float zoom)
{
    DecoPlayArea::applyVisibleRect(rect, zoom);
}

void ZOPlayArea::postLoadingScreenDismissed()
{
    Notif::NC<Notif::Generic>::instance().post(LoadingScreenDismissedNote{});
}

}  // namespace Vrn
