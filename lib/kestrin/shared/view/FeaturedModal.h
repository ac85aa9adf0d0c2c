#pragma once
// A promotional screen described by its configuration entry: a layout ("jsonFile") with scripted
// labels, bars, clocks, filters, buttons ("jsonActions") and scripted views, or a full-screen
// image with an optional action button, or, when auto-exec, only its actions. Taps and closing
// are tracked; the configuration and progress live in its model base.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "2d/Node.h"
#include "common/JsonMap.h"
#include "math/Vec2.h"
#include "model/FeaturedModalManager.h"
#include "view/ViewController.h"

namespace Vrn {

class Button;
struct ScriptedButtonCallbackInfo;

// A tap or a close of a featured modal, for analytics (valid only during delivery).
struct TrackFeaturedModal {
    const JsonMap& data;
};

class FeaturedModal : public ViewController, public FeaturedModalModel {
public:
    using Scripts = std::map<std::string, std::vector<std::string>>;
    // A target view name and its candidates (scripted view id, predicate).
    using ScriptedViewTarget = std::pair<std::string, std::vector<std::pair<std::string, std::string>>>;

    explicit FeaturedModal(const JsonMap& config);
    ~FeaturedModal() override;

    // Configuration, taps and progress.
    virtual void initFromConfig(const JsonMap& config);
    virtual void trackButton(const std::string& name);
    virtual void onButtonTapped(Button* button);
    virtual void onScriptedButton(const ScriptedButtonCallbackInfo& info);
    bool passTime(double seconds);
    void collectNeededFiles(std::set<std::string>& files) const { collectFiles(files); }

    // Screen.
    void viewDidAppear() override;
    void onViewLoaded() override;
    void viewDidDisappear() override;
    void dismissWithEvent() override;
    void onKeyboardHidden(TextField* field) override;

    bool isPopup() const override { return m_popup; }
    bool isAutoExec() const { return m_autoExec; }
    bool isDismissed() const { return m_dismissed; }
    const std::string& getJsonFile() const { return m_jsonFile; }
    const std::vector<ScriptedViewTarget>& getScriptedViews() const { return m_scriptedViews; }

    // Installs the default factory of the featured-modal manager.
    static void registerFactory();

protected:
    void present() override;

private:
    void wireButtons();
    void applyScriptedViews();
    void trackTap(const std::string& name);
    void close();

    bool m_popup = false;
    bool m_autoExec = false;
    bool m_dismissed = false;
    bool m_showDuringNux = false;
    std::string m_image;
    std::string m_buttonImage;
    sg::Vec2 m_buttonPos;
    std::vector<std::pair<std::string, std::string>> m_actions;
    std::string m_jsonFile;
    JsonMap m_jsonActions;
    std::map<std::string, std::vector<std::string>> m_labelFormatScripts;
    std::map<std::string, std::string> m_viewFilterScripts;
    Scripts m_progressFormatScripts;
    Scripts m_progressClockLabelScripts;
    std::vector<ScriptedViewTarget> m_scriptedViews;
};

}  // namespace Vrn
