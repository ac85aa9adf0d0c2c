// The campus play area's note subscriptions and environment downloads.

#include "ZOPlayArea.h"
#include "common/Notif/NC.h"

namespace Vrn {

void ZOPlayArea::subscribeRequestNotes() {}

void ZOPlayArea::subscribeReloadNote() {}

void ZOPlayArea::subscribeTooltipAndFogNotes() {}

void ZOPlayArea::onPlayspaceChanged(const PlayspaceChangedNote&) {}

void ZOPlayArea::onEnvironmentFileDownloaded(const Download::Result&) {}

}  // namespace Vrn
