#include "DebrisBusyModal.h"

#include <boost/format.hpp>
#include <string>

#include "ActionBusyDelegate.h"
#include "Character.h"
#include "CharacterInfo.h"
#include "Debris.h"
#include "common/Lifetime.h"
#include "common/Localization/LocalDataManager.h"
#include "common/Notif/NC.h"
#include "view/AugmentedNode.h"
#include "view/Button.h"
#include "view/Label.h"
#include "view/View.h"
#include "view/ViewControllerManager.h"

namespace Vrn {

struct DebrisBusyModal::Impl {
    DebrisBusyModal* owner;
    ActionBusyDelegate* delegate;
    std::weak_ptr<Lifetime::tag> delegateLifetime;
    Character* character;
    Debris* debris;
    Label* priceLabel = nullptr;
    bool done = false;

    void setupView(View* view);
    void update(float);
    // The other clearing ended (its end note, or its progress reached 1).
    void onDone();
    // The character's own text of the token + id, else the generic one with its name.
    std::string busyText(const std::string& token) const;
};

namespace {

std::string localized(const std::string& token)
{
    return LocalDataManager::getInstance().localize(token);
}

}  // namespace

DebrisBusyModal::DebrisBusyModal(ActionBusyDelegate* delegate, Character* character, Debris* debris)
    : m_impl(new Impl{this, delegate, delegate ? lifetimeToken(*delegate) : std::weak_ptr<Lifetime::tag>(), character,
                      debris})
{
    setName("DebrisBusyModal");
    Notif::NC<Notif::Generic>::instance().subscribe<DebrisEndedClearNote>(LifetimeCallback<void(const DebrisEndedClearNote&)>(
        [](DebrisBusyModal& self, const DebrisEndedClearNote& note) {
            if (note.debris && note.debris == self.m_impl->debris) self.m_impl->onDone();
        },
        *this));
}

DebrisBusyModal::~DebrisBusyModal()
{
    _lifetime.release();
}

void DebrisBusyModal::viewDidAppear()
{
    ViewController::viewDidAppear();
    loadView(kLayoutFile, false, 0.75f);
}

void DebrisBusyModal::onViewLoaded()
{
    m_impl->setupView(_view);
}

std::string DebrisBusyModal::Impl::busyText(const std::string& token) const
{
    const CharacterInfo* info = character ? character->characterInfo() : nullptr;
    const std::string ownToken = token + "_" + (info ? info->characterId() : std::string());
    const std::string own = localized(ownToken);
    if (!own.empty() && own != ownToken) return own;
    std::string name = info ? const_cast<CharacterInfo*>(info)->fullName().get() : std::string();
    boost::format text(localized(token));
    text.exceptions(boost::io::no_error_bits);
    return (text % name).str();
}

void DebrisBusyModal::Impl::setupView(View* view)
{
    if (!view) return;
    priceLabel = AugmentedNode::findChild<Label>(view, "label_price");
    owner->setCloseButton("tvk_x_close_btn", true);
    ViewController::setChildVisible(view, "errand_loader", false);
    ViewController::setChildButtonAction(view, "tvk_square_gold_btn", SafeCallback<void()>(
        [](DebrisBusyModal& self) {
            if (self.m_impl->debris) self.m_impl->debris->offerDefaultFastFinish();
        },
        *owner));
    ViewController::setChildText(view, "label_title", busyText("CHAR_DEBRIS_BUSY_TITLE"));
    ViewController::setChildText(view, "label_text", busyText("CHAR_DEBRIS_BUSY_DESC"));
    view->schedule(SafeCallback<void(float)>([](DebrisBusyModal& self, float elapsed) { self.m_impl->update(elapsed); },
                                             *owner),
                   "update");
    update(0.0f);
}

void DebrisBusyModal::Impl::update(float)
{
    if (!debris) return;
    const int64_t cost = debris->fastFinishCost();
    if (priceLabel) priceLabel->setText(cost < 1 ? localized("GAME_FF_FREE_COST") : std::to_string(cost));
    if (debris->isClearing() && debris->clearTimer().getProgress() >= 1.0) onDone();
}

void DebrisBusyModal::Impl::onDone()
{
    if (done) return;
    done = true;
    const std::shared_ptr<IShareable> keep = owner->weak_from_this().lock();
    if (delegate && !delegateLifetime.expired()) delegate->onBusyResolved();
    ViewControllerManager::getInstance().removeViewController(owner);
}

}  // namespace Vrn
