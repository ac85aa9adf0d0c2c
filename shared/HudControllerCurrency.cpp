// The HUD's number displays and floaters: currency labels that follow the wallet notes of the
// HUD's player and count to each new amount, the experience bar and level label, floaters
// flying into the HUD and the debit floater rising where something was paid.

#include "HudController.h"

#include <cmath>
#include <functional>

#include "DooberManager.h"
#include "DooberTypes.h"
#include "FloatEventInfo.h"
#include "HudControllerNotes.h"
#include "HudStorageDrawer.h"
#include "IncrementToFrom.h"
#include "LootFactory.h"
#include "NumberFormat.h"
#include "ZOFloater.h"
#include "ZOFloaterNotes.h"
#include "ZOPlayer.h"
#include "ZOPlayerNotes.h"
#include "ZOSpriteFactory.h"
#include "2d/ActionAppearance.h"
#include "2d/ActionEase.h"
#include "2d/ActionInterval.h"
#include "2d/ActionTransform.h"
#include "common/Notif/NC.h"
#include "common/Scene/EngineActions.h"
#include "deco/DecoGameInterface.h"
#include "model/Player.h"
#include "model/Wallet.h"
#include "model/WalletPrice.h"
#include "view/Label.h"
#include "view/ProgressLinear.h"
#include "view/Sprite.h"
#include "view/View.h"

namespace Vrn {

namespace {

const std::string kRegular = "regular";
const std::string kPremium = "premium";
const std::string kEvent = "event";

// The first augmented node of the name under the root, as a scene node.
sg::Node* findNode(sg::Node* root, std::string_view name)
{
    auto* found = AugmentedNode::findChild<AugmentedNode>(root, name);
    return found ? found->asNode() : nullptr;
}

// A node's position in the root's space.
sg::Vec2 positionIn(sg::Node* root, sg::Node* node)
{
    sg::Node* parent = node->getParentNode();
    const sg::Vec2 world = parent ? parent->nodePointToWorldSpace(node->getPositionRef()) : node->getPositionRef();
    return root->worldPointToNodeSpace(world);
}

}  // namespace

// --- Currency labels ---

void HudController::bindCurrencyLabels()
{
    m_hardCurrencyLabel = AugmentedNode::findChild<Label>(m_hudView, "label_hardcurrency");
    m_softCurrencyLabel = AugmentedNode::findChild<Label>(m_hudView, "label_softcurrency");
    if (m_player) {
        const WalletPrice balance = m_player->getWallet().getBalance();
        m_shownSoftCurrency = balance.getAmount(kRegular, true);
        m_shownHardCurrency = balance.getAmount(kPremium, true);
        m_shownEventCurrency = balance.getAmount(kEvent, true);
    }
    if (m_softCurrencyLabel) m_softCurrencyLabel->setText("0");
    if (m_hardCurrencyLabel) m_hardCurrencyLabel->setText("0");
}

void HudController::setUpCurrencyDisplays()
{
    refreshSupportBadge();
    syncXpBar();
    refreshLevelLabel(PlayerLevelChangedNote{});
    initCurrencyLabels();
}

void HudController::initCurrencyLabels()
{
    // The labels start from the wallet less what doobers on the campus still hold.
    AugmentedNode::getChild<AugmentedNode>(getView(), "voucherWidget")->asNode()->setVisible(false);
    if (!m_player) return;
    ZOPlayer* player = m_player;
    updateCurrencyLabels(
        [player](const std::string& type, int64_t) {
            const int64_t balance = player->getWallet().getBalance().getAmount(type, true);
            ZOPlayerServices* local = ZOPlayerServices::local();
            DooberManager* doobers = local ? local->dooberManager() : nullptr;
            const int64_t pending = doobers ? doobers->pendingAmount(DooberSpaceType::Campus, type) : 0;
            return balance - pending;
        },
        false);
}

void HudController::onWalletIncreased(const ZOWalletIncreased& note) { walletChanged(note.amounts, true); }

void HudController::onWalletDecreased(const ZOWalletDecreased& note) { walletChanged(note.amounts, false); }

void HudController::walletChanged(const WalletPrice& price, bool increased)
{
    const WalletPrice change = price;
    updateCurrencyLabels(
        [change, increased](const std::string& type, int64_t shown) {
            const int64_t delta = change.getAmount(type, true);
            if (delta < 1) return shown;
            return increased ? shown + delta : shown - delta;
        },
        true);
}

void HudController::updateCurrencyLabels(const CurrencyStep& step, bool animated)
{
    if (!step) throw std::bad_function_call();
    m_shownSoftCurrency = step(kRegular, m_shownSoftCurrency);
    m_shownHardCurrency = step(kPremium, m_shownHardCurrency);
    m_shownEventCurrency = step(kEvent, m_shownEventCurrency);
    setCurrencyLabel(m_shownSoftCurrency, m_softCurrencyLabel, animated);
    setCurrencyLabel(m_shownHardCurrency, m_hardCurrencyLabel, animated);
    if (Label* event = eventCurrencyLabel()) setCurrencyLabel(m_shownEventCurrency, event, animated);
}

void HudController::setCurrencyLabel(int64_t amount, Label* label, bool animated)
{
    if (!label) return;
    const uint64_t parsed = parseWithThousandsSeparator(label->getText());
    const int64_t start = parsed > uint64_t(INT64_MAX) ? INT64_MAX : int64_t(parsed);
    const int64_t shown = std::max<int64_t>(amount, 0);
    if (animated) {
        label->runNodeAction(sg::IncrementToFrom::create(&formatWithThousandsSeparator, kCountDuration, start, shown));
    } else {
        label->setText(formatWithThousandsSeparator(shown));
    }
}

int64_t HudController::shownCurrency(const std::string& currencyType) const
{
    if (currencyType == kRegular) return m_shownSoftCurrency;
    if (currencyType == kPremium) return m_shownHardCurrency;
    if (currencyType == kEvent) return m_shownEventCurrency;
    return 0;
}

// --- Experience and level ---

void HudController::refreshXpBar(bool animated)
{
    if (!m_player) return;
    const int64_t span = m_player->levelSpanXp();
    const float fraction = span == 0 ? 0.0f : float(m_player->levelProgressXp()) / float(span);
    const float percent = 100.0f * fraction;
    View* root = getView();
    if (auto* bar = AugmentedNode::findChild<ProgressLinear>(root, "hud_xpbar_fill"))
        bar->setPercentage(percent, animated, true, 1.0f, false, nullptr);
    auto* overlay = AugmentedNode::findChild<ProgressLinear>(root, "hud_xpbar_fill_overlay");
    if (!overlay) return;
    overlay->setPercentage(percent, true, true, 1.0f, false, nullptr);
    overlay->setVisible(animated);
    if (!animated) return;
    sg::Action* flash = sg::Sequence::make(sg::FadeTo::make(0.4f, 0), sg::FadeTo::make(0.4f, 0),
                                           sg::EaseBackIn::make(sg::FadeTo::make(0.6f, 0)));
    flash->setTag(kXpFlashTag);
    overlay->runNodeAction(flash);
}

void HudController::refreshLevelLabel(const PlayerLevelChangedNote&)
{
    if (!m_player) return;
    const int64_t level = int64_t(std::floor(m_player->getLevel()));
    setChildVisibleByName(getView(), "label_orvanta_level", true);
    if (auto* label = AugmentedNode::findChild<Label>(m_hudView, "label_orvanta_level"))
        label->setText(std::to_string(level));
}

// --- Floaters ---

HudController::FloaterTarget HudController::floaterTarget(const FloatEventInfo& drop)
{
    View* root = getView();
    FloaterTarget result;
    result.text = drop.text;
    float dy = 0.0f;
    if (sg::Node* widgets = findNode(root, "currency_widgets")) dy = m_currencyHome.y - widgets->getPositionRef().y;

    const auto plus = [](int64_t amount) { return "+" + std::to_string(amount); };
    const auto stackText = [&drop, &result, &plus] {
        if (drop.lootId.empty()) return;
        const LootItem* item = LootFactory::instance().getConfig(drop.lootId);
        if (item && item->isStack()) result.text = plus(item->stackQuantity);
    };

    std::string target;
    bool shift = true;
    switch (FloaterType(drop.type)) {
    case FloaterType::HardCurrency:
        result.text = plus(drop.currencies.getAmount(kPremium, true));
        target = "hud_hardcurrency_floater_target";
        break;
    case FloaterType::SoftCurrency:
        result.text = plus(drop.currencies.getAmount(kRegular, true));
        target = "hud_softcurrency_floater_target";
        break;
    case FloaterType::SocialBronze:
        result.text = plus(drop.currencies.getAmount("bronze", true));
        target = "hud_voucher_floater_target";
        break;
    case FloaterType::SocialSilver:
        result.text = plus(drop.currencies.getAmount("silver", true));
        target = "hud_voucher_floater_target";
        break;
    case FloaterType::SocialGold:
        result.text = plus(drop.currencies.getAmount("gold", true));
        target = "hud_voucher_floater_target";
        break;
    case FloaterType::EventCurrency:
        result.text = plus(drop.currencies.getAmount(kEvent, true));
        target = eventCurrencyFloaterTarget();
        break;
    case FloaterType::OrvantaXP:
    case FloaterType::RelationshipXP:
        target = "hud_xpbar_floater_target";
        break;
    case FloaterType::EventXP:
        result.text = plus(drop.amount);
        shift = hasEventXpWidget();
        target = shift ? eventXpFloaterTarget() : "hud_notification_target";
        break;
    case FloaterType::Inventory:
        if (m_storageDrawer) m_storageDrawer->slideOpen();
        stackText();
        target = "hud_notification_target";
        break;
    case FloaterType::Stamina:
        stackText();
        target = "hud_stamina_floater_target";
        break;
    case FloaterType::OrderboardAction:
        target = "quests_icon";
        break;
    default:
        return result;
    }

    sg::Node* element = findNode(root, target);
    if (!element) return result;
    result.found = true;
    result.target = positionIn(root, element);
    if (shift) result.target.y += dy;
    if (m_hidden) result.target.y += 50.0f;
    return result;
}

void HudController::onFloatEvent(const ZOFloatEventNote& note)
{
    FloatEventInfo drop = note.info;
    const FloaterTarget target = floaterTarget(drop);
    drop.text = target.text;
    if (!target.found) {
        if (m_activeFloaters.empty()) postAllFloatersRemoved();
        return;
    }
    ZOFloater* floater = ZOFloater::create(drop, m_player, 1);
    if (!floater) return;
    floater->flyTo(target.target);
    getView()->attachChildWithOrder(floater, kFloaterOrder);
    m_activeFloaters.emplace_back(floater);
}

void HudController::onFloaterStartedMoving(const FloaterStartedMovingNote& note)
{
    auto* factory = dynamic_cast<ZOSpriteFactory*>(DecoGameInterface::getInstance().getSpriteFactory());
    if (!factory) return;
    if (sg::Sprite* burst = factory->createTouchBurst(note.position)) getView()->attachChildWithOrder(burst, kBurstOrder);
}

void HudController::onFloaterFinishedMoving(const FloaterFinishedMovingNote& note)
{
    auto* factory = dynamic_cast<ZOSpriteFactory*>(DecoGameInterface::getInstance().getSpriteFactory());
    if (!factory) return;
    if (sg::Sprite* burst = factory->createLightBurst(note.target)) {
        burst->setUniformScale(1.5f);
        getView()->attachChildWithOrder(burst, kBurstOrder);
    }
}

void HudController::onFloaterDetached(const FloaterDetachedNote& note)
{
    if (note.floater) {
        for (auto it = m_activeFloaters.begin(); it != m_activeFloaters.end(); ++it) {
            if (it->get() == static_cast<sg::Ref*>(note.floater)) {
                m_activeFloaters.erase(it);
                break;
            }
        }
    }
    if (m_activeFloaters.empty()) postAllFloatersRemoved();
}

void HudController::postAllFloatersRemoved()
{
    Notif::NC<Notif::Generic>::instance().post(AllFloatersRemovedNote{});
}

// --- Debit floater ---

void HudController::showDebitFloaty(const std::string& icon, int64_t amount, const sg::Vec2& position) const
{
    View* root = getView();
    if (!root) return;
    scene_ptr<View> floater = View::create();
    // The floater keeps its ready callback and calls it only while it lives, so the callback
    // refers to it without holding it: a layout that never loads leaves no cycle behind.
    View* view = floater.get();
    view->loadJsonFile(kDebitLayoutFile, nullptr, [view, amount, icon] {
        const auto fade = [] {
            return sg::Sequence::make(sg::DelayTime::make(0.5f), sg::EaseIn::make(sg::FadeTo::make(0.5f, 0), 2.0f));
        };
        if (auto* label = AugmentedNode::findChild<Label>(view, "debit_label")) {
            label->setText("-" + std::to_string(amount));
            label->runNodeAction(fade());
        }
        if (auto* sprite = AugmentedNode::findChild<Sprite>(view, "icon")) {
            sprite->loadImage(icon, {}, 5, 0);
            sprite->runNodeAction(fade());
        }
    });
    floater->setAnchor(sg::Vec2(0.5f, 0.0f));
    floater->setPositionFromVec2(position);
    root->attachChild(floater.get());
    floater->runNodeAction(sg::EaseOut::make(sg::MoveBy::make(1.0f, sg::Vec2(0.0f, 80.0f)), 2.0f));
    root->runNodeAction(sg::Sequence::make(sg::DelayTime::make(1.1f), CallFunc::create([floater] {
        floater->detachFromParentWithCleanup(true);
    })));
}

}  // namespace Vrn
