#pragma once
// The video routine of the HUD dialogue actions, shared by the intro video and the played videos:
// a video already marked watched and to be skipped ("skipVideo" with a "WatchVideo" text) only
// reports "videoViewed"; otherwise it is marked and its screen queued.

#include <string>

namespace Vrn::ZOActions {

void playVideo(const std::string& hiResUrl, const std::string& lowResUrl, const std::string& subtitleFile);

}  // namespace Vrn::ZOActions
