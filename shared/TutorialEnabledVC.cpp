#include "TutorialEnabledVC.h"

#include "FingerInfoFactory.h"
#include "TutorialProgressNotes.h"
#include "ZOPlayer.h"
#include "common/Notif/NC.h"
#include "core/CountdownTimer.h"
#include "view/AugmentedNode.h"
#include "view/View.h"

namespace Vrn {

namespace {

constexpr double kForever = 2147483647.0;
constexpr float kFingerScale = 1.0f;

Notif::NC<Notif::Generic>& nc()
{
    return Notif::NC<Notif::Generic>::instance();
}

sg::Node* childNode(sg::Node* root, const std::string& path)
{
    if (!root || path.empty()) return nullptr;
    AugmentedNode* node = AugmentedNode::findChildByPath(root, path);
    return node ? node->asNode() : nullptr;
}

}  // namespace

TutorialEnabledVC::TutorialEnabledVC(const std::string& name) : ZOSoundVC(name)
{
    nc().subscribe<ShowFingerModalNote>(LifetimeCallback<void(const ShowFingerModalNote&)>(
        [](TutorialEnabledVC& self, const ShowFingerModalNote& note) { self.onShowFingerModal(note); }, *this));
    nc().subscribe<RemoveFingerModalNote>(LifetimeCallback<void(const RemoveFingerModalNote&)>(
        [](TutorialEnabledVC& self, const RemoveFingerModalNote& note) { self.onRemoveFingerModal(note); }, *this));
}

TutorialEnabledVC::~TutorialEnabledVC()
{
    m_tutorialLifetime.reset();
    nc().unsubscribe(this);
}

void TutorialEnabledVC::onShowFingerModal(const ShowFingerModalNote& note)
{
    showFingerById(note.m_fingerId);
}

void TutorialEnabledVC::onRemoveFingerModal(const RemoveFingerModalNote&)
{
    removeModalFingers();
}

bool TutorialEnabledVC::onCloseButton()
{
    dismiss();
    return true;
}

void TutorialEnabledVC::dismiss()
{
    ZOSoundVC::dismiss();
}

void TutorialEnabledVC::dismissWithEvent()
{
    ZOSoundVC::dismissWithEvent();
}

void TutorialEnabledVC::closeIfAllowed()
{
    ZOSoundVC::closeIfAllowed();
}

void TutorialEnabledVC::showFingerById(const std::string& id)
{
    const std::shared_ptr<ZOPlayer> player = ZOPlayer::tryGetLocal();
    if (!player || !player->isTutorialActive()) {
        scheduleFinger(id);
        return;
    }
    if (hasFingers()) return;
    showFingerNow(*FingerInfoFactory::instance().getConfig(id));
}

void TutorialEnabledVC::scheduleFinger(const std::string& id)
{
    const FingerInfo* info = FingerInfoFactory::instance().getConfig(id);
    View* view = getView();
    if (!view || !childNode(view, info->m_startId)) return;
    if (!info->m_endId.empty() && !childNode(view, info->m_endId)) return;
    m_pendingFinger = info;
    // A finger that does not recur has nothing to repeat; a second request replaces the timer.
    if (info->m_frequency <= 0.0f) return;
    if (sg::Node* previous = view->findChildByTag(kFingerTimerTag)) view->removeChildNode(previous, true);
    const std::weak_ptr<Lifetime::tag> alive = m_tutorialLifetime;
    CountdownTimer* timer = CountdownTimer::create(
        [this, alive](double) {
            if (!alive.expired()) onFingerTimer();
        },
        info->m_frequency);
    if (!timer) return;
    view->attachChildWithTag(timer, 0, kFingerTimerTag);
    timer->start(kForever, kForever);
}

void TutorialEnabledVC::onFingerTimer()
{
    if (m_pendingFinger) showFingerNow(*m_pendingFinger);
}

void TutorialEnabledVC::showFingerNow(const FingerInfo& info)
{
    View* view = getView();
    sg::Node* start = childNode(view, info.m_startId);
    if (!start) return;
    if (info.m_endId.empty()) {
        createTapFingerOnNode(start, info.m_isConstant, info.m_startOffset, kFingerScale);
        return;
    }
    if (sg::Node* end = childNode(view, info.m_endId))
        createDragFinger(start, end, info.m_isConstant, info.m_startOffset, info.m_endOffset, info.m_duration,
                         kFingerScale);
}

void TutorialEnabledVC::removeModalFingers()
{
    removeAllFingers();
}

void TutorialEnabledVC::addFingerNode(sg::Node* finger, int zOrder)
{
    if (View* view = getView()) view->attachChildWithOrder(finger, zOrder);
}

sg::Node* TutorialEnabledVC::rootNode()
{
    return getView();
}

}  // namespace Vrn
