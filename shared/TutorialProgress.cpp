#include "TutorialProgress.h"

#include "common/Notif/NC.h"

namespace Vrn {

void updateTutorialProgress(const std::string& event, const std::string& parameter)
{
    Notif::NC<Notif::Generic>::instance().post(TutorialProgressNote{event, parameter});
}

}  // namespace Vrn
