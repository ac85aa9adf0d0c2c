#pragma once
// The base of every screen the tutorial and the hint fingers can point into: a sound screen that
// hosts pointing fingers on its main view. It shows a configured finger by id when the tutorial
// asks (at once during a step, when none is shown; outside the tutorial again every "frequency"
// seconds while the screen lives) and removes its fingers when the tutorial says so. Owns its
// note subscriptions (bound to its lifetime tag) and the repeat timer, a child of its view.

#include <memory>
#include <string>

#include "FingerInterface.h"
#include "ZOSoundVC.h"
#include "common/Lifetime.h"

namespace Vrn {

struct FingerInfo;
struct RemoveFingerModalNote;
struct ShowFingerModalNote;

class TutorialEnabledVC : public ZOSoundVC, public FingerInterface {
public:
    // Tag of the repeat timer in the main view.
    static constexpr int kFingerTimerTag = 5501030;

    explicit TutorialEnabledVC(const std::string& name);
    ~TutorialEnabledVC() override;

    // Closing passes straight on to the view controller.
    virtual bool onCloseButton();
    void dismiss() override;
    void dismissWithEvent() override;
    void closeIfAllowed() override;

    // Fingers by configured id.
    virtual void showFingerById(const std::string& id);
    void removeModalFingers();
    const FingerInfo* pendingFinger() const { return m_pendingFinger; }

    // Fingers live on the main view.
    void addFingerNode(sg::Node* finger, int zOrder) override;
    sg::Node* rootNode() override;

protected:
    void scheduleFinger(const std::string& id);
    void showFingerNow(const FingerInfo& info);
    void onFingerTimer();

private:
    void onShowFingerModal(const ShowFingerModalNote& note);
    void onRemoveFingerModal(const RemoveFingerModalNote& note);

    std::shared_ptr<Lifetime::tag> m_tutorialLifetime = std::make_shared<Lifetime::tag>();
    const FingerInfo* m_pendingFinger = nullptr;
};

}  // namespace Vrn
