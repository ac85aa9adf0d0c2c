#include "HudFloaterTargets.h"

namespace Vrn::HudFloaterTargets {

const std::string kSoftCurrency = "hud_softcurrency_floater_target";
const std::string kHardCurrency = "hud_hardcurrency_floater_target";
const std::string kVoucher = "hud_voucher_floater_target";
const std::string kXpBar = "hud_xpbar_floater_target";
const std::string kStamina = "hud_stamina_floater_target";
const std::string kNotification = "hud_notification_target";
const std::string kEventCurrencyIcon = "event_currency_icon";
const std::string kEventXpIcon = "event_xp_icon";

namespace {
std::string& currentEventCurrency()
{
    static std::string name = "hud_voucher_floater_target";
    return name;
}
std::string& currentEventXp()
{
    static std::string name = "hud_xpbar_floater_target";
    return name;
}
}  // namespace

const std::string& eventCurrency()
{
    return currentEventCurrency();
}

const std::string& eventXp()
{
    return currentEventXp();
}

void redirectToEventHud()
{
    currentEventCurrency() = kEventCurrencyIcon;
    currentEventXp() = kEventXpIcon;
}

void restoreStandard()
{
    currentEventCurrency() = kVoucher;
    currentEventXp() = kXpBar;
}

}  // namespace Vrn::HudFloaterTargets
