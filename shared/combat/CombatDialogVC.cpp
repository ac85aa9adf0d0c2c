#include "combat/CombatDialogVC.h"

#include "base/Director.h"
#include "base/Scheduler.h"
#include "combat/CombatArenaEvents.h"
#include "combat/CombatEvents.h"
#include "common/Notif/NC.h"

namespace Vrn::Combat::UI {

namespace {

sg::Scheduler& scheduler() { return *sg::Director::getInstance()->getScheduler(); }

}  // namespace

DialogVC::DialogVC(const std::string& dialogueId) : CharacterDialogViewController(dialogueId, nullptr, false)
{
    setName("CombatDialogVC");
}

DialogVC::~DialogVC() = default;

void DialogVC::onDialogShown()
{
    // Posted first: subscribers still see the battle's own speed.
    Notif::NC<Notif::Generic>::instance().post(CombatUI::DialogBegan{});
    m_savedTimeScale = scheduler().getTimeScale();
    scheduler().setTimeScale(1.0f);
}

void DialogVC::onDialogClosed()
{
    Notif::NC<Notif::Generic>::instance().post(CombatUI::DialogEnded{});
    scheduler().setTimeScale(m_savedTimeScale);
}

}  // namespace Vrn::Combat::UI
