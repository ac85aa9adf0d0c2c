#include "Letterbox.h"

#include "base/Director.h"
#include "base/Scheduler.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

namespace {

constexpr const char* kBarsInKey = "letterboxBarsIn";
constexpr const char* kHoldKey = "letterboxHold";
constexpr const char* kBarsOutKey = "letterboxBarsOut";
constexpr const char* kDelayKey = "letterboxDelay";

sg::Scheduler& scheduler() { return *sg::Director::getInstance()->getScheduler(); }

}  // namespace

Letterbox::Letterbox(const ShowLetterbox& note) : m_note(note) { setName("Letterbox"); }

Letterbox::~Letterbox() { scheduler().unscheduleTarget(this); }

void Letterbox::viewDidAppear()
{
    ViewController::viewDidAppear();
    after(kBarSeconds, kBarsInKey, [this] {
        if (m_note.onShown) m_note.onShown();
        if (m_note.autoHideDelay > 0.0f && !m_hiding)
            after(m_note.autoHideDelay, kHoldKey, [this] { hide(m_note.onHidden); });
    });
}

void Letterbox::hide(std::function<void()> callback)
{
    stopSteps();
    m_hiding = true;
    after(kBarSeconds, kBarsOutKey, [this, callback = std::move(callback)] {
        // The removal may release the last owner.
        const auto keep = weak_from_this().lock();
        if (callback) callback();
        ViewControllerManager::getInstance().removeViewController(this);
    });
}

void Letterbox::hideAfter(std::function<void()> callback, float delay)
{
    stopSteps();
    after(delay, kDelayKey, [this, callback = std::move(callback)] {
        const std::function<void()> run = callback;  // hide() drops this step
        hide(nullptr);
        if (run) run();
    });
}

void Letterbox::after(float delay, const char* key, std::function<void()> step)
{
    scheduler().scheduleCallback([step = std::move(step)](float) { step(); }, this, 0.0f, 0, delay, false, key);
}

void Letterbox::stopSteps()
{
    for (const char* key : {kBarsInKey, kHoldKey, kBarsOutKey, kDelayKey}) scheduler().unscheduleCallback(key, this);
}

}  // namespace Vrn
