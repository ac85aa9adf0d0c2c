// The notes the HUD follows, each bound to one of its members for as long as the HUD lives.
// The wallet notes count only when the HUD's own player sends them.

#include "HudController.h"

#include "2d/Node.h"
#include "CharacterNotes.h"
#include "FloatEventInfo.h"
#include "HudControllerNotes.h"
#include "HudNotes.h"
#include "ZOEventManager.h"
#include "ZOFloaterNotes.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "combat/CombatStatBoostGroup.h"
#include "common/Notif/NC.h"
#include "deco/DecoPlayAreaNotes.h"
#include "deco/Placeable.h"
#include "model/FeaturedButtonManager.h"
#include "model/GoalProgressManager.h"
#include "model/Player.h"
#include "view/ViewLayerNotes.h"

#include "ProceduralMissionStates.h"
#include "VideoAdService.h"

namespace Vrn {

void HudController::subscribeToNotes()
{
    // Every layout load wires the HUD again; the subscriptions are made once in its life, or
    // each note would reach it once per load made so far.
    if (m_subscribed) return;
    m_subscribed = true;

    using Self = HudController;
    auto& nc = Notif::NC<Notif::Generic>::instance();
    const auto plain = [this](void (*handler)(Self&)) { return LifetimeCallback<void()>(handler, *this); };

    nc.subscribe<DecoModeNote>(plain([](Self& self) { self.onModeChanged(false); }));
    nc.subscribe<SelectionModeNote>(plain([](Self& self) { self.onModeChanged(true); }));
    nc.subscribe<ZOXPChangedNote>(plain([](Self& self) { self.onXpChanged(); }));
    nc.subscribe<PlayerLevelChangedNote>(
        LifetimeCallback<void(const PlayerLevelChangedNote&)>(&Self::refreshLevelLabel, *this));
    if (m_player) {
        nc.subscribeFiltered<ZOWalletIncreased>(
            LifetimeCallback<void(const ZOWalletIncreased&)>(&Self::onWalletIncreased, *this), *m_player);
        nc.subscribeFiltered<ZOWalletDecreased>(
            LifetimeCallback<void(const ZOWalletDecreased&)>(&Self::onWalletDecreased, *this), *m_player);
    }
    nc.subscribe<PlaceableSelectedNote>(plain([](Self& self) { self.onPlaceableSelected(); }));
    nc.subscribe<ZOFloatEventNote>(LifetimeCallback<void(const ZOFloatEventNote&)>(&Self::onFloatEvent, *this));
    nc.subscribe<HideAndLockHudNote>(plain([](Self& self) { self.beginHide(); }));
    nc.subscribe<UpdateHelpshiftMessageBadgeNote>(plain([](Self& self) { self.refreshSupportBadge(); }));
    nc.subscribe<UnlockShopNote>(plain([](Self& self) { self.onUnlockShop(); }));
    nc.subscribe<LockShopDrawerNote>(plain([](Self& self) { self.onLockShopDrawer(); }));
    nc.subscribe<UnlockShopDrawerNote>(plain([](Self& self) { self.onUnlockShopDrawer(); }));
    nc.subscribe<UnlockMoveNote>(plain([](Self& self) { self.onUnlockMove(); }));
    nc.subscribe<UnlockSocialNote>(plain([](Self& self) { self.onUnlockSocial(); }));
    nc.subscribe<UnlockQuestsNote>(plain([](Self& self) { self.onUnlockQuests(); }));
    nc.subscribe<ShopDrawerOpeningNote>(plain([](Self& self) { self.onShopDrawerOpening(); }));
    nc.subscribe<FloaterStartedMovingNote>(
        LifetimeCallback<void(const FloaterStartedMovingNote&)>(&Self::onFloaterStartedMoving, *this));
    nc.subscribe<FloaterFinishedMovingNote>(
        LifetimeCallback<void(const FloaterFinishedMovingNote&)>(&Self::onFloaterFinishedMoving, *this));
    nc.subscribe<FloaterDetachedNote>(
        LifetimeCallback<void(const FloaterDetachedNote&)>(&Self::onFloaterDetached, *this));
    nc.subscribe<PinnedOrderChangedNote>(
        LifetimeCallback<void(const PinnedOrderChangedNote&)>(&Self::onPinnedOrderChanged, *this));
    nc.subscribe<ProceduralMissionUpdatedNote>(plain([](Self& self) { self.updateOrderboardIcon(); }));
    nc.subscribe<GoalProgressUpdatedNote>(plain([](Self& self) { self.updateOrderboardIcon(); }));
    nc.subscribe<CharActionStartedSmartFingerNote>(plain([](Self& self) { self.onCharActionStartedSmartFinger(); }));
    nc.subscribe<CharacterActionStartedNote>(plain([](Self& self) { self.updateOrderboardIcon(); }));
    nc.subscribe<CharacterActionDooberHitNote>(plain([](Self& self) { self.updateOrderboardIcon(); }));
    nc.subscribe<PinnedOrderJustCompleted>(plain([](Self& self) { self.onPinnedOrderJustCompleted(); }));
    nc.subscribe<BribeObjectiveSatisfiedNote>(plain([](Self& self) { self.onBribeObjectiveSatisfied(); }));
    nc.subscribe<OrderboardModalClosed>(plain([](Self& self) { self.onOrderboardModalClosed(); }));
    nc.subscribe<CloseShopNote>(plain([](Self& self) { self.onCloseShop(); }));
    nc.subscribe<ViewChangedNote>(plain([](Self& self) { self.onViewChanged(); }));
    nc.subscribe<FeaturedButtonsUpdatedNote>(plain([](Self& self) { self.refreshFeaturedButtons(); }));
    nc.subscribe<VideoAdIdleTimerExpiredNote>(plain([](Self& self) { self.checkForAds(); }));
    nc.subscribe<StartEventNote>(plain([](Self& self) { self.onStartEvent(); }));
    nc.subscribe<EventEndedNote>(plain([](Self& self) { self.onEventEnded(); }));
    nc.subscribe<ZOEventXPChangedNote>(plain([](Self& self) { self.onEventXpChanged(); }));
    nc.subscribe<PlayerEventLevelChangedNote>(plain([](Self& self) { self.onEventLevelChanged(); }));
    nc.subscribe<VideoAdWatchedNote>(plain([](Self& self) { self.onVideoAdWatched(); }));
    nc.subscribe<SPRequestOfferResponse>(plain([](Self& self) { self.applyVideoAdOffer(); }));
    nc.subscribe<PowerDisplayNote>(plain([](Self& self) { self.refreshPowerLabel(); }));
}

}  // namespace Vrn
