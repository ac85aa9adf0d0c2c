#include <gtest/gtest.h>

#include "base/Value.h"

namespace {

using sg::Value;
using Type = sg::Value::Type;

TEST(Value, TextToBool) {
    struct Case {
        const char* text;
        bool expected;
    };
    for (const Case& c : {Case{"", true}, Case{"FALSE", true}, Case{"no", true}, Case{"0.0", true},
                          Case{"0", false}, Case{"false", false}}) {
        EXPECT_EQ(Value(c.text).toBool(), c.expected) << "'" << c.text << "'";
    }
}

TEST(Value, TextToNumbers) {
    EXPECT_EQ(Value("12abc").toInt(), 12);
    EXPECT_EQ(Value("abc").toInt(), 0);
    EXPECT_EQ(Value(" -7").toInt(), -7);
    EXPECT_DOUBLE_EQ(Value("3.14159265").toDouble(), 3.1415926);
    EXPECT_FLOAT_EQ(Value("2.5").toFloat(), 2.5f);
    EXPECT_DOUBLE_EQ(Value("abc").toDouble(), 0.0);
    EXPECT_EQ(Value(static_cast<const char*>(nullptr)).toString(), "");
}

TEST(Value, ScalarConversions) {
    EXPECT_EQ(Value(2.9f).toInt(), 2);
    EXPECT_EQ(Value(-2.9).toInt(), -2);
    EXPECT_EQ(Value(true).toInt(), 1);
    EXPECT_DOUBLE_EQ(Value(7).toDouble(), 7.0);
    EXPECT_TRUE(Value(std::numeric_limits<float>::quiet_NaN()).toBool());
    EXPECT_FALSE(Value(0.0).toBool());

    EXPECT_EQ(Value(1.5f).toString(), "1.5000000");
    EXPECT_EQ(Value(0.1).toString(), "0.1000000000000000");
    EXPECT_EQ(Value(-3).toString(), "-3");
    EXPECT_EQ(Value(true).toString(), "true");
    EXPECT_EQ(Value(false).toString(), "false");
    EXPECT_EQ(Value(1e30).toString().substr(0, 31), "1000000000000000019884624838656");

    Value byte;
    byte.changeType(Type::Byte);
    EXPECT_EQ(byte.toString(), std::string(1, '\0'));
    EXPECT_EQ(byte.toInt(), 0);
}

TEST(Value, ContainersAndNoneConvertToNeutralValues) {
    for (const Value& v : {Value(), Value(sg::ValueVector{Value(1)}), Value(sg::ValueMap{{"a", Value(1)}})}) {
        EXPECT_EQ(v.toInt(), 0);
        EXPECT_DOUBLE_EQ(v.toDouble(), 0.0);
        EXPECT_FALSE(v.toBool());
        EXPECT_EQ(v.toString(), "");
    }
}

TEST(Value, CopyIsDeepAndMoveEmptiesTheSource) {
    Value target(sg::ValueMap{{"k", Value(1)}});
    const Value source("text");
    target = source;
    EXPECT_EQ(target.getType(), Type::String);
    EXPECT_EQ(target.toString(), "text");
    EXPECT_EQ(source.toString(), "text");

    Value vec(sg::ValueVector{Value(1), Value("two")});
    Value copy(vec);
    copy.getVector()[1] = Value(3);
    EXPECT_EQ(vec.getVector()[1].toString(), "two");

    Value moved(std::move(copy));
    EXPECT_EQ(copy.getType(), Type::None);  // NOLINT: moved-from state is specified
    EXPECT_EQ(moved.getVector().size(), 2u);

    Value self(5);
    const Value& alias = self;
    self = alias;
    EXPECT_EQ(self.toInt(), 5);
    self = std::move(self);
    EXPECT_EQ(self.toInt(), 5);

    Value flag("x");
    flag = true;
    EXPECT_EQ(flag.getType(), Type::Boolean);
    EXPECT_TRUE(flag.toBool());
}

TEST(Value, CopiedMapKeepsItsLoadFactor) {
    sg::ValueMap map;
    map.max_load_factor(3.0f);
    map["a"] = Value(1);
    Value v(map);
    EXPECT_FLOAT_EQ(v.getMap().max_load_factor(), 3.0f);
    Value assigned;
    assigned.changeType(Type::Map);
    EXPECT_FLOAT_EQ(assigned.getMap().max_load_factor(), 1.0f);
    assigned = v;
    EXPECT_FLOAT_EQ(assigned.getMap().max_load_factor(), 3.0f);
    EXPECT_EQ(assigned.getMap().at("a").toInt(), 1);
}

TEST(Value, ChangeTypeKeepsSameTagAndResetsOthers) {
    Value v("keep");
    v.changeType(Type::String);
    EXPECT_EQ(v.toString(), "keep");
    v.changeType(Type::Vector);
    EXPECT_TRUE(v.getVector().empty());
    v.changeType(Type::IntKeyMap);
    EXPECT_TRUE(v.getIntKeyMap().empty());
    v.changeType(Type::Integer);
    EXPECT_EQ(v.toInt(), 0);
    v.clear();
    EXPECT_TRUE(v.isNull());
}

TEST(Value, DescriptionText) {
    EXPECT_EQ(Value(sg::ValueMap{}).getDescriptionText(), "\n{\n}\n");
    EXPECT_EQ(Value(5).getDescriptionText(), "\n5\n");
    sg::ValueMap map;
    map["list"] = Value(sg::ValueVector{Value(1.5f)});
    EXPECT_EQ(Value(map).getDescriptionText(), "\n{\n\tlist: \n\t[\n\t\t0: 1.5000000\n\t]\n}\n");

    Value intKeys;
    intKeys.changeType(Type::IntKeyMap);
    intKeys.getIntKeyMap()[-4] = Value("x");
    EXPECT_EQ(intKeys.getDescriptionText(), "\n{\n\t-4: x\n}\n");
}

}  // namespace
