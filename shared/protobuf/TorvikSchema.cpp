#include "TorvikSchema.h"

#include <google/protobuf/stubs/common.h>

#include <iterator>
#include <mutex>

#include "Common.pb.h"
#include "Entity.pb.h"
#include "FloorPlan.pb.h"
#include "GoalProgress.pb.h"
#include "Player.pb.h"
#include "Torvik.pb.h"
#include "Wallet.pb.h"

namespace Vrn::TorvikSchema {
namespace {

template <typename Identifier>
ExtensionRow row(const google::protobuf::MessageLite& extendee, const Identifier& id)
{
    return {&extendee, id.number(), &id.default_value()};
}

// The rows reference every extension identifier, which keeps their registration linked in.
const ExtensionRow* buildRows(std::size_t& count)
{
    using namespace KestrinMessages;
    static const ExtensionRow rows[] = {
        row(ZOPlaceable::default_instance(), building),
        row(Building::default_instance(), loot_cache),
        row(Building::default_instance(), debris),
        row(Building::default_instance(), craft_building),
        row(Building::default_instance(), orderboard),
        row(Building::default_instance(), quest_building),
        row(Building::default_instance(), rent_building),
        row(Building::default_instance(), reward_box),
        row(Building::default_instance(), goon_crafter),
        row(Building::default_instance(), research_building),
        row(Building::default_instance(), rent_building_complex),
        row(Building::default_instance(), csi_building),
        row(Building::default_instance(), chest_lab),
        row(StreakItem::default_instance(), action_streak_item),
        row(TiledEntity::default_instance(), zo_placeable),
        row(TiledEntity::default_instance(), doober),
        row(TiledEntity::default_instance(), zo_actor),
        row(Player::default_instance(), zo_player),
        row(ZOActor::default_instance(), character),
        row(ZOActor::default_instance(), squatter),
        row(ZOActor::default_instance(), moving_deco),
        row(ZOActor::default_instance(), boss_character),
        row(ZOActor::default_instance(), goon_squatter),
        row(ZOActor::default_instance(), boss_goon_squatter),
        row(ZOActor::default_instance(), garrison_defender),
        row(ZOActor::default_instance(), relic_guard),
        row(ZOActor::default_instance(), progression_combatant),
        row(GoalProgressManager::default_instance(), zo_goal_progress_manager),
        row(GoalProgress::default_instance(), zo_goal_progress),
        row(GachaPurchaseButton::default_instance(), gacha_purchase_button_daily_free),
        row(GachaPurchaseButtonDailyFreeTimerConstraint::default_instance(),
            gacha_purchase_button_daily_free_timer_constraint_cooldown),
        row(GachaPurchaseButtonDailyFreeTimerConstraint::default_instance(),
            gacha_purchase_button_daily_free_timer_constraint_daily_limit),
    };
    count = std::size(rows);
    return rows;
}

std::size_t g_rowCount = 0;
const ExtensionRow* g_rows = nullptr;

}  // namespace

void initialize()
{
    static std::once_flag once;
    std::call_once(once, [] {
        GOOGLE_PROTOBUF_VERIFY_VERSION;
        // The engine's files first, in import order, then the game's own messages.
        (void)KestrinMessages::Point::default_instance();
        (void)KestrinMessages::Player::default_instance();
        (void)KestrinMessages::FloorPlan::default_instance();
        (void)KestrinMessages::Entity::default_instance();
        (void)KestrinMessages::Wallet::default_instance();
        (void)KestrinMessages::GoalProgress::default_instance();
        (void)KestrinMessages::ZOPlayer::default_instance();
        g_rows = buildRows(g_rowCount);
    });
}

const ExtensionRow* extensionRows()
{
    initialize();
    return g_rows;
}

std::size_t extensionRowCount()
{
    initialize();
    return g_rowCount;
}

}  // namespace Vrn::TorvikSchema
