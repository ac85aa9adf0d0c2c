#include "TutorialProgress.h"

#include "TutorialProgressManager.h"
#include "ZOPlayer.h"
#include "common/Notif/NC.h"

namespace Vrn {

void updateTutorialProgress(const std::string& event, const std::string& parameter)
{
    if (const std::shared_ptr<ZOPlayer> local = ZOPlayer::tryGetLocal())
        local->tutorialProgress().queueEvent(event, parameter);
    Notif::NC<Notif::Generic>::instance().post(TutorialProgressNote{event, parameter});
}

}  // namespace Vrn
