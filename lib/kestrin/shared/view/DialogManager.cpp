#include "view/DialogManager.h"

#include "common/Notif/NC.h"

namespace Vrn {

DialogManager::DialogManager() = default;

DialogManager::~DialogManager()
{
    m_lifetime.release();
}

void DialogManager::reset()
{
    Notif::NC<Notif::Generic>::instance().unsubscribe(this);
    subscribeNotes();
}

}  // namespace Vrn
