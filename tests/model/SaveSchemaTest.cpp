// The engine's save messages: exact bytes, defaults, presence and what a parse drops.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Common.pb.h"
#include "Entity.pb.h"
#include "FloorPlan.pb.h"
#include "GoalProgress.pb.h"
#include "Player.pb.h"
#include "TimedPromo.pb.h"
#include "Wallet.pb.h"

namespace KM = KestrinMessages;

namespace {

std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s.push_back(static_cast<char>(v));
    return s;
}

std::string hex(const std::string& s) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : s) {
        if (!out.empty()) out += ' ';
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// A length-delimited field carrying the given payload.
std::string lengthField(int number, const std::string& payload) {
    std::string s;
    unsigned tag = static_cast<unsigned>(number) << 3 | 2;
    while (tag >= 0x80) {
        s.push_back(static_cast<char>(tag | 0x80));
        tag >>= 7;
    }
    s.push_back(static_cast<char>(tag));
    s.push_back(static_cast<char>(payload.size()));
    return s + payload;
}

template <typename M>
std::string reserialize(const std::string& wire) {
    M m;
    EXPECT_TRUE(m.ParseFromString(wire));
    return m.SerializeAsString();
}

}  // namespace

TEST(SaveSchema, ScalarEncodings) {
    KM::Str_Int32 pair;
    pair.set_key("a");
    pair.set_value(-1);
    EXPECT_EQ(hex(pair.SerializeAsString()), "0a 01 61 10 ff ff ff ff ff ff ff ff ff 01");

    KM::Point point;
    EXPECT_EQ(point.SerializeAsString(), "");
    point.set_x(1.0f);
    EXPECT_EQ(hex(point.SerializeAsString()), "0d 00 00 80 3f");

    KM::Str_Dbl dbl;
    dbl.set_value(0.5);
    EXPECT_EQ(hex(dbl.SerializeAsString()), "11 00 00 00 00 00 00 e0 3f");

    // Presence, not value, decides what is written.
    KM::Str_Int64 zero;
    zero.set_key("k");
    zero.set_value(0);
    EXPECT_EQ(hex(zero.SerializeAsString()), "0a 01 6b 10 00");

    KM::FloorPlan plan;
    plan.set_min_x(-3);
    EXPECT_EQ(hex(plan.SerializeAsString()), "08 fd ff ff ff ff ff ff ff ff 01");
}

TEST(SaveSchema, TypeNamesAndInitialisation) {
    EXPECT_EQ(KM::Str_Int32().GetTypeName(), "KestrinMessages.Str_Int32");
    EXPECT_EQ(KM::GoalProgress().GetTypeName(), "KestrinMessages.GoalProgress");
    EXPECT_EQ(KM::Inventory_ItemPair().GetTypeName(), "KestrinMessages.Inventory.ItemPair");
    KM::Player player;
    player.mutable_goals()->add_goal_progress()->set_goal_id("g");
    player.mutable_timed_promos()->add_promos()->MutableExtension(KM::event_promo)->set_first(1);
    EXPECT_TRUE(player.IsInitialized());
}

TEST(SaveSchema, UndeclaredFieldsAreDroppedOnParse) {
    // Str_Str with an extra field 5.
    std::string wire = lengthField(1, "k") + lengthField(5, "zz") + lengthField(2, "v");
    EXPECT_EQ(reserialize<KM::Str_Str>(wire), lengthField(1, "k") + lengthField(2, "v"));

    // A declared number with another wire type (field 1 as a varint).
    EXPECT_EQ(reserialize<KM::Str_Str>(bytes({0x08, 0x05}) + lengthField(2, "v")), lengthField(2, "v"));

    // Field 150 inside Entity's extension range, nobody registered.
    EXPECT_EQ(reserialize<KM::Entity>(lengthField(1, "a") + lengthField(150, "xx")), lengthField(1, "a"));

    // Player fields 11 to 15 and an unregistered extension number.
    std::string player = bytes({0x58, 0x01}) + lengthField(15, "q") + lengthField(500, "ext") +
                         bytes({0x81, 0x01, 0, 0, 0, 0, 0, 0, 0x29, 0x40});  // field 16, 12.5
    KM::Player parsed;
    ASSERT_TRUE(parsed.ParseFromString(player));
    EXPECT_EQ(parsed.level(), 12.5);
    EXPECT_EQ(hex(parsed.SerializeAsString()), "81 01 00 00 00 00 00 00 29 40");

    // Nested: an unknown field inside a sub-message goes too.
    std::string wallet = lengthField(19, lengthField(1, lengthField(9, "junk")));
    EXPECT_EQ(hex(reserialize<KM::Player>(wallet)), "9a 01 02 0a 00");
}

TEST(SaveSchema, EnumerationOutsideItsValuesIsDropped) {
    for (const std::string& wire : {bytes({0xb8, 0x01, 0x00}), bytes({0xb8, 0x01, 0x08}),
                                    bytes({0xb8, 0x01, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01})}) {
        KM::GoalProgress g;
        ASSERT_TRUE(g.ParseFromString(wire));
        EXPECT_FALSE(g.has_goal_state());
        EXPECT_EQ(g.goal_state(), KM::GoalProgress_GoalState_GOAL_NOT_STARTED);
        EXPECT_EQ(g.SerializeAsString(), "");
    }
    KM::GoalProgress g;
    ASSERT_TRUE(g.ParseFromString(bytes({0xb8, 0x01, 0x07})));
    EXPECT_EQ(g.goal_state(), KM::GoalProgress_GoalState_GOAL_STATE_7);
    g.Clear();
    EXPECT_EQ(g.goal_state(), 1);
}

TEST(SaveSchema, TiledEntityExtension) {
    KM::Entity plain;
    ASSERT_TRUE(plain.ParseFromString(lengthField(1, "a")));
    EXPECT_EQ(hex(plain.SerializeAsString()), "0a 01 61");
    const KM::TiledEntity& absent = plain.GetExtension(KM::tiled_entity);
    EXPECT_FALSE(plain.HasExtension(KM::tiled_entity));
    EXPECT_EQ(absent.scale(), 1.0f);
    EXPECT_FALSE(absent.has_scale());
    EXPECT_EQ(absent.position().x(), 0.0f);
    EXPECT_FALSE(absent.has_footprint());

    KM::Entity e;
    e.set_id("a");
    KM::TiledEntity* t = e.MutableExtension(KM::tiled_entity);
    t->mutable_position()->set_x(2.0f);
    t->mutable_position()->set_y(3.0f);
    t->set_scale(1.0f);
    const std::string wire = e.SerializeAsString();
    // Field 3 is written although it holds the default; no field 7.
    EXPECT_NE(hex(wire).find("1d 00 00 80 3f"), std::string::npos);
    EXPECT_EQ(hex(wire).find(" 3d "), std::string::npos);

    KM::Entity back;
    ASSERT_TRUE(back.ParseFromString(wire));
    ASSERT_TRUE(back.HasExtension(KM::tiled_entity));
    EXPECT_EQ(back.GetExtension(KM::tiled_entity).position().y(), 3.0f);
    EXPECT_EQ(back.SerializeAsString(), wire);
}

TEST(SaveSchema, EventPromoExtensionAndUnusedFieldsSurvive) {
    KM::TimedPromoManager m;
    m.add_double_values()->set_value(2.5);
    KM::BasePromo* promo = m.add_promos();
    promo->set_id("p");
    promo->set_value(3);
    promo->MutableExtension(KM::event_promo)->set_first(7);
    promo->MutableExtension(KM::event_promo)->set_second(-8);
    const std::string wire = m.SerializeAsString();
    KM::TimedPromoManager back;
    ASSERT_TRUE(back.ParseFromString(wire));
    EXPECT_EQ(back.promos(0).GetExtension(KM::event_promo).second(), -8);
    EXPECT_EQ(back.SerializeAsString(), wire);

    EXPECT_EQ(reserialize<KM::BasePromo>(lengthField(1, "p") + lengthField(150, "x")), lengthField(1, "p"));

    KM::WalletPrice price;
    price.add_amounts2()->set_key("regular");
    EXPECT_EQ(reserialize<KM::WalletPrice>(price.SerializeAsString()), price.SerializeAsString());
}

TEST(SaveSchema, PlayerDocument) {
    KM::Player empty;
    ASSERT_TRUE(empty.ParseFromString(""));
    EXPECT_EQ(empty.level(), 0.0);
    EXPECT_FALSE(empty.has_wallet());
    EXPECT_EQ(empty.wallet().bought().amounts_size(), 0);

    // Packed timestamps are accepted and written back unpacked.
    KM::IAPRecord packed;
    ASSERT_TRUE(packed.ParseFromString(bytes({0x22, 0x03, 0x05, 0x06, 0x07})));
    ASSERT_EQ(packed.timestamps_size(), 3);
    EXPECT_EQ(packed.timestamps(2), 7);
    EXPECT_EQ(hex(packed.SerializeAsString()), "20 05 20 06 20 07");

    // Fields in number order whatever the order of setting; repeated fields keep their order.
    KM::Player p;
    p.set_xp(5);
    p.add_clicked_modals("b");
    p.add_clicked_modals("a");
    p.mutable_game_center()->set_id("gc");
    p.add_random_generators()->set_name("r");
    KM::Player back;
    ASSERT_TRUE(back.ParseFromString(p.SerializeAsString()));
    EXPECT_EQ(back.clicked_modals(0), "b");
    EXPECT_EQ(back.game_center().id(), "gc");
    const std::string wire = p.SerializeAsString();
    EXPECT_EQ(static_cast<unsigned char>(wire[0]), 0x0a);  // field 1 first
    EXPECT_EQ(back.SerializeAsString(), wire);
}

TEST(SaveSchema, MalformedInputFailsKeepingWhatWasRead) {
    KM::Str_Str m;
    // Key read, then a length running past the end.
    EXPECT_FALSE(m.ParseFromString(lengthField(1, "k") + bytes({0x12, 0x09, 0x61})));
    EXPECT_EQ(m.key(), "k");
    // A varint longer than ten bytes.
    KM::Str_Int64 v;
    EXPECT_FALSE(v.ParseFromString(bytes({0x10, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0xff, 0x01})));
    // An end-group tag without its group.
    EXPECT_FALSE(v.ParseFromString(bytes({0x0c})));
}
