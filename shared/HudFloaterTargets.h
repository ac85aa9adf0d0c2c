#pragma once
// The names of the HUD nodes floaters fly to. Fixed names, and the two current targets of event
// currency and event XP that an event HUD redirects to its own icons and gives back when it goes.
// Process-wide, main thread only.

#include <string>

namespace Vrn::HudFloaterTargets {

// Fixed target names.
extern const std::string kSoftCurrency;  // "hud_softcurrency_floater_target"
extern const std::string kHardCurrency;  // "hud_hardcurrency_floater_target"
extern const std::string kVoucher;       // "hud_voucher_floater_target"
extern const std::string kXpBar;         // "hud_xpbar_floater_target"
extern const std::string kStamina;       // "hud_stamina_floater_target"
extern const std::string kNotification;  // "hud_notification_target"
// The event HUD's own icons.
extern const std::string kEventCurrencyIcon;  // "event_currency_icon"
extern const std::string kEventXpIcon;        // "event_xp_icon"

// Current targets of event currency and event XP (initially the voucher and XP bar targets).
const std::string& eventCurrency();
const std::string& eventXp();
// Points both at the event HUD's icons, or back at the standard targets.
void redirectToEventHud();
void restoreStandard();

}  // namespace Vrn::HudFloaterTargets
