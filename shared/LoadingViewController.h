#pragma once
// The start-up loading screen ("LoadingViewController"): a full-screen controller over an opaque
// backdrop on the layout "ui_modal_LoadingViewController.json", showing a status line, a tip and
// a progress bar while the engine loads. It is a loading listener: the loading notes set the
// status text and the bar, bring the configured tips (stored in the user default
// "LoadingScreenTips" for the next start) and start or cancel the wait for the play area's
// sprites. Its own clock (LoadingTimeNode, a child of the main view) moves the bar every frame.
// A dismiss or close-if-allowed request leaves it in place: only its owner removes it.
// Owns its tip list; the widgets belong to its main view.

#include <string>
#include <vector>

#include "common/JsonMap.h"
#include "core/LoadingListener.h"
#include "view/ViewController.h"

namespace Vrn {

class Label;
class LoadingTimeNode;
class Sprite;

class LoadingViewController : public ViewController, public LoadingListener {
public:
    static constexpr const char* kLayoutFile = "ui_modal_LoadingViewController.json";
    static constexpr const char* kTipsKey = "LoadingScreenTips";
    static constexpr const char* kProgressBar = "progressBar";
    // The clock: 80% after 10 seconds.
    static constexpr double kClockDuration = 10.0;
    static constexpr double kClockTarget = 0.8;
    static constexpr double kClockExponent = -100000.0;

    LoadingViewController();
    ~LoadingViewController() override;

    // Kind.
    bool isFullScreen() const override { return true; }
    bool hidesHud() const override { return true; }

    // Lifecycle: shown (loads the layout), built, closed (clears the view). Dismissing does nothing.
    void viewDidAppear() override;
    void onViewLoaded() override;
    void viewDidDisappear() override;
    void dismiss() override {}

    // Loading notes and the screen's own operations.
    void onLoadingProgressPercent(float progress) override;
    void onLoadingProgressText(const std::string& text) override;
    // Called when an awaitAsync wait completes.
    virtual void onAsyncReady() {}
    void onLoadingConfigReady() override;
    // Flips the extra node's visibility; no screen sets one.
    void toggleExtraNode();
    void awaitAsync() override;
    void showRandomTip();
    void onLoadingCancelAsync() override;

    // What the screen holds.
    Label* statusLabel() const { return m_statusLabel; }
    Label* tipLabel() const { return m_tipLabel; }
    const std::vector<JsonMap>& tips() const { return m_tips; }
    LoadingTimeNode* clock() const { return m_clock; }

protected:
    // The object elements of an array.
    static std::vector<JsonMap> objectsOf(const JsonArray& array);

private:
    Label* m_statusLabel = nullptr;
    sg::Node* m_extraNode = nullptr;
    Label* m_tipLabel = nullptr;
    Sprite* m_tipImagePlaceholder = nullptr;
    Sprite* m_customMessageBox = nullptr;
    LoadingTimeNode* m_clock = nullptr;
    std::vector<JsonMap> m_tips;
    bool m_storedTipsRead = false;
};

}  // namespace Vrn
