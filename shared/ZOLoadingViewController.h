#pragma once
// The game's loading screen: the engine's loading screen plus the build revision of
// "buildInfo.json" in "commit_label", the player id (or the device id before the first completed
// start) in "community_id_label", a label naming the server environment when it is not "prod",
// and the tips of the registry's "loadingScreenTips" set in "tip_label", each once per pass in a
// random order and each for its own duration. When it closes it empties the tips registry and,
// while the campus is the current play area, posts LoadingScreenDismissedNote.
// The game object creates, subscribes and queues it when login starts and removes it when loading
// ends. Owns its copy of the tips and the deck of the current pass; the tip timer belongs to the
// main view.

#include <vector>

#include "LoadingViewController.h"
#include "ZOTip.h"
#include "common/Lifetime.h"
#include "common/scene_ptr.h"

namespace Vrn {

class CountdownTimer;

class ZOLoadingViewController : public LoadingViewController {
public:
    static constexpr const char* kTipSetName = "loadingScreenTips";
    static constexpr const char* kBuildInfoFile = "buildInfo.json";
    static constexpr const char* kCommunityIdKey = "communityId";
    // The environment label: its distance below the top of the screen.
    static constexpr float kEnvironmentTopMargin = 50.0f;
    static constexpr float kEnvironmentFontSize = 10.0f;

    ZOLoadingViewController();
    ~ZOLoadingViewController() override;

    // Lifecycle.
    void viewDidAppear() override;
    void onViewLoaded() override;
    void viewDidDisappear() override;
    void onAsyncReady() override {}

    // Loading begins: the environment label on servers other than production.
    void onLoadingBegin() override;

    // Tip rotation: the registry's set is read again on each tips note.
    void onTipsLoaded();
    void showNextTip();

    // What the screen holds.
    const std::vector<ZOTip>& allTips() const { return m_allTips; }
    const std::vector<ZOTip>& tipDeck() const { return m_deck; }
    CountdownTimer* tipTimer() const { return m_tipTimer; }

private:
    void stopTipTimer();

    Lifetime m_tipsLifetime;
    std::vector<ZOTip> m_allTips;
    std::vector<ZOTip> m_deck;
    CountdownTimer* m_tipTimer = nullptr;
    // A timer taken off the view from inside its own callback lives until the next one goes.
    scene_ptr<CountdownTimer> m_retiredTimer;
};

}  // namespace Vrn
