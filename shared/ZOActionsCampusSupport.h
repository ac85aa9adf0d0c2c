#pragma once
// What the campus, reward and combat actions share: the local player and its current campus,
// note posting, and content errors recorded under the module name "ZOActions".

#include <functional>
#include <string>

#include "common/CLog.h"
#include "common/Notif/NC.h"
#include "common/StringUtils.h"

namespace Vrn {

class Campus;
class TiledEntity;
class ZOPlayer;

namespace ZOActions::CampusSupport {

// The local player, or null; its current campus, or null.
ZOPlayer* localPlayer();
Campus* localCampus();

// Centres the campus camera on the entity with the go-to button's values; the arrival step (when
// set) runs once the camera arrives. Without a campus play area nothing moves.
void centerCamera(TiledEntity* entity, std::function<void()> onArrival);
// Stands in for the play area's centring when set (a headless campus).
using CameraCentring = std::function<void(TiledEntity*, std::function<void()>)>;
CameraCentring& cameraCentring();

template <class Note>
void post(const Note& note)
{
    Notif::NC<Notif::Generic>::instance().post(note);
}

}  // namespace ZOActions::CampusSupport
}  // namespace Vrn

// A content error of the script actions, counted per format.
#define VRN_ZOACTIONS_ERROR(fmt_, ...)                                                                   \
    ::Vrn::CLog::record(::Vrn::CLog::registry(), ::Vrn::StringUtils::format((fmt_)__VA_OPT__(, ) __VA_ARGS__), \
                        "ZOActions", (fmt_))
