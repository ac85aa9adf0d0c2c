// The game player's time step: announced, then handed to the engine player, the local-only
// timers, the queued script actions, and the minute note.

#include <cmath>

#include "Campus.h"
#include "CombatantCollection.h"
#include "GameLogicParameters.h"
#include "SmartFingerRulesFactory.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "combat/CombatArenaSpace.h"
#include "combat/CombatLaunchParams.h"
#include "common/DLog.h"
#include "common/Notif/NC.h"
#include "core/ActionPerformer.h"
#include "core/EngineController.h"
#include "save/EventCurrencyBank.h"

namespace Vrn {

void ZOPlayer::passTime(double seconds)
{
    auto& nc = Notif::NC<Notif::Generic>::instance();
    if (seconds < 0 && GameLogicParameters::instance().checkForNegativeDeltaTime)
        VRN_FAIL("Encountered negative delta time value of %f", seconds);
    nc.post(PassTimeNote{static_cast<int64_t>(seconds * 1000.0)});

    // A battle handed over starts now (fatal while one runs); a running battle takes the whole step.
    if (m_pendingLaunch) launchArenaBattle();
    if (m_arenaSpace) {
        m_arenaSpace->passTime(seconds);
        return;
    }
    Player::passTime(seconds);

    if (!isRemote()) m_eventManager->passTime(seconds);
    if (!isRemote() && m_videoAdIdleTimerRunning) {
        if (m_videoAdIdleTimer.passTime(seconds, true)) {
            m_videoAdIdleTimerRunning = false;
            nc.post(VideoAdIdleTimerExpiredNote{});
        }
    }

    if (Campus* campus = currentCampusOrNull()) campus->passTime(seconds);
    if (!isRemote()) m_combatantCollection->passTime(static_cast<float>(seconds));
    // The classic combat space and the cut-scenes step here as they come.
    SmartFingerRulesFactory::instance().passTime(static_cast<float>(seconds));

    // Actions queued while these run wait for the next step.
    const std::deque<std::pair<std::string, std::string>> queued = m_queuedActions;
    for (const auto& [name, argument] : queued) ActionPerformer::performAction(name, argument);
    for (std::size_t i = 0; i < queued.size() && !m_queuedActions.empty(); ++i) m_queuedActions.pop_front();

    // Pending battles start here, and retention steps outside tutorial steps, as they come.
    if (!m_eventManager->getCurrentEventId().empty())
        m_eventCurrencyBank->addFrameTime(static_cast<float>(seconds), GameLogicParameters::instance().bankUpdateRate);

    if (EngineController::getInstance().getCurrentTime() % 60 == 0) nc.post(EveryMinuteNote{});
}

void ZOPlayer::runVideoAdIdleTimer(double seconds)
{
    m_videoAdIdleTimer = TimedActivity(seconds, seconds);
    m_videoAdIdleTimerRunning = true;
}

}  // namespace Vrn
