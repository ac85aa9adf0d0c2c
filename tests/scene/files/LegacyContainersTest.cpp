#include <gtest/gtest.h>

#include <string>

#include "2d/Node.h"
#include "base/LegacyContainers.h"
#include "platform/FileUtils.h"
#include "support/TempDir.h"

namespace {

class LegacyContainers : public ::testing::Test {
protected:
    sg::ReleasePool pool {"legacy containers test"};
    void TearDown() override { sg::FileUtils::destroyInstance(); }
};

std::string textOf(sg::Ref* object) {
    auto* text = dynamic_cast<sg::__String*>(object);
    return text ? text->getText() : "<not a text>";
}

TEST_F(LegacyContainers, ValuesConvertToTextsArraysAndDictionaries) {
    sg::Value keyed;
    keyed.changeType(sg::Value::Type::IntKeyMap);
    sg::ValueMap inner;
    inner["deep"] = sg::Value(3);
    sg::ValueMap map;
    map["float"] = sg::Value(1.5f);
    map["int"] = sg::Value(3);
    map["yes"] = sg::Value(true);
    map["no"] = sg::Value(false);
    map["keyed"] = keyed;
    map["none"] = sg::Value();
    map["inner"] = sg::Value(inner);
    map["list"] = sg::Value(sg::ValueVector{sg::Value("a"), sg::Value(sg::ValueVector{sg::Value(2)})});

    sg::__Dictionary* dict = sg::valueMapToDictionary(map);
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->getRetainCount(), 1u);
    EXPECT_EQ(dict->getKeyKind(), sg::__Dictionary::KeyKind::Text);
    EXPECT_EQ(textOf(dict->findObject("float")), "1.5000000");
    EXPECT_EQ(textOf(dict->findObject("int")), "3");
    EXPECT_EQ(textOf(dict->findObject("yes")), "true");
    EXPECT_EQ(textOf(dict->findObject("no")), "false");
    EXPECT_EQ(textOf(dict->findObject("keyed")), "");
    EXPECT_EQ(textOf(dict->findObject("none")), "");
    auto* nested = dynamic_cast<sg::__Dictionary*>(dict->findObject("inner"));
    ASSERT_NE(nested, nullptr);
    EXPECT_EQ(nested->getRetainCount(), 1u);  // held by the dictionary only
    EXPECT_EQ(textOf(nested->findObject("deep")), "3");
    auto* list = dynamic_cast<sg::__Array*>(dict->findObject("list"));
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 2);
    EXPECT_EQ(textOf(list->getObjectAt(0)), "a");
    auto* sub = dynamic_cast<sg::__Array*>(list->getObjectAt(1));
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(textOf(sub->getObjectAt(0)), "2");
    EXPECT_EQ(dict->findObject("missing"), nullptr);
    dict->release();
}

TEST_F(LegacyContainers, KeysInInsertionOrderAndReplacement) {
    sg::__Dictionary* dict = sg::__Dictionary::make();
    EXPECT_EQ(dict->getAllKeys(), nullptr);
    EXPECT_EQ(dict->findObject("a"), nullptr);  // undecided

    sg::__String* one = sg::__String::make("1");
    sg::__String* two = sg::__String::make("2");
    dict->putObject(one, "b");
    dict->putObject(two, "a");
    dict->putObject(one, "c");
    EXPECT_EQ(one->getRetainCount(), 3u);
    dict->putObject(one, "b");  // the same object again: nothing changes
    EXPECT_EQ(one->getRetainCount(), 3u);
    dict->putObject(two, "b");  // another object: the old one is released, the key moves last
    EXPECT_EQ(one->getRetainCount(), 2u);
    EXPECT_EQ(textOf(dict->findObject("b")), "2");

    sg::__Array* keys = dict->getAllKeys();
    ASSERT_NE(keys, nullptr);
    ASSERT_EQ(keys->count(), 3);
    EXPECT_EQ(textOf(keys->getObjectAt(0)), "a");
    EXPECT_EQ(textOf(keys->getObjectAt(1)), "c");
    EXPECT_EQ(textOf(keys->getObjectAt(2)), "b");

    // Long keys keep their last 255 characters.
    const std::string longKey = "X" + std::string(254, 'k') + "END";
    dict->putObject(one, longKey);
    EXPECT_EQ(dict->findObject(longKey.substr(longKey.size() - 255)), one);
    EXPECT_EQ(dict->findObject(longKey), one);  // looked up the same way
    EXPECT_EQ(dict->findObject("X" + std::string(254, 'k')), nullptr);
}

TEST_F(LegacyContainers, IntegerKeys) {
    sg::__Dictionary* dict = sg::__Dictionary::make();
    sg::__Integer* value = sg::__Integer::make(5);
    dict->putObject(value, int64_t(0x100000007));
    dict->putObject(value, int64_t(-2));
    EXPECT_EQ(dict->getKeyKind(), sg::__Dictionary::KeyKind::Integer);
    EXPECT_EQ(dict->findObject("7"), nullptr);
    sg::__Array* keys = dict->getAllKeys();
    ASSERT_EQ(keys->count(), 2);
    EXPECT_EQ(static_cast<sg::__Integer*>(keys->getObjectAt(0))->getValue(), 7);  // cut to 32 bits
    EXPECT_EQ(static_cast<sg::__Integer*>(keys->getObjectAt(1))->getValue(), -2);
    sg::__Dictionary* copy = dict->makeCopy();
    EXPECT_EQ(copy->getKeyKind(), sg::__Dictionary::KeyKind::Integer);
    EXPECT_EQ(copy->count(), 2u);
}

TEST_F(LegacyContainers, CopiesSkipWhatCannotBeCopied) {
    sg::Node* node = sg::Node::make();
    ASSERT_NE(node, nullptr);
    sg::__Array* array = sg::__Array::makeWithCapacity(0);
    array->append(sg::__String::make("x"));
    array->append(node);
    array->append(sg::__Integer::make(4));
    EXPECT_EQ(node->getRetainCount(), 2u);
    sg::__Array* copy = array->makeCopy();
    ASSERT_EQ(copy->count(), 2);
    EXPECT_NE(copy->getObjectAt(0), array->getObjectAt(0));
    EXPECT_EQ(textOf(copy->getObjectAt(0)), "x");
    EXPECT_EQ(static_cast<sg::__Integer*>(copy->getObjectAt(1))->getValue(), 4);

    sg::__Dictionary* dict = sg::__Dictionary::make();
    dict->putObject(node, "node");
    dict->putObject(array, "array");
    sg::__Dictionary* dictCopy = dict->makeCopy();
    EXPECT_EQ(dictCopy->count(), 1u);
    EXPECT_EQ(dictCopy->findObject("node"), nullptr);
    auto* arrayCopy = dynamic_cast<sg::__Array*>(dictCopy->findObject("array"));
    ASSERT_NE(arrayCopy, nullptr);
    EXPECT_EQ(arrayCopy->count(), 2);

    EXPECT_TRUE(sg::__String::make("ab")->equals(sg::__String::make("ab")));
    EXPECT_FALSE(sg::__String::make("ab")->equals(sg::__String::make("abc")));
    EXPECT_FALSE(sg::__String::make("4")->equals(sg::__Integer::make(4)));
}

TEST_F(LegacyContainers, VisitorsSeeTheHolderClass) {
    struct Names : sg::DataVisitor {
        std::string seen;
        void visit(sg::__String*) override { seen += "S"; }
        void visit(sg::__Integer*) override { seen += "I"; }
        void visit(sg::__Array*) override { seen += "A"; }
        void visit(sg::__Dictionary*) override { seen += "D"; }
    } names;
    sg::__String::make("s")->acceptDataVisitor(names);
    sg::__Integer::make(1)->acceptDataVisitor(names);
    sg::__Array::makeWithCapacity(1)->acceptDataVisitor(names);
    sg::__Dictionary::make()->acceptDataVisitor(names);
    EXPECT_EQ(names.seen, "SIAD");
}

TEST_F(LegacyContainers, DictionariesFromPropertyListFiles) {
    Vrn::TestSupport::TempDir dir;
    sg::ValueMap frames;
    frames["hero_01.png"] = sg::Value(sg::ValueMap {{"rotated", sg::Value(false)}});
    sg::ValueMap sheet;
    sheet["frames"] = sg::Value(frames);
    const std::string path = dir.path().string() + "/sheet.plist";
    ASSERT_TRUE(sg::FileUtils::getInstance()->writeValueMap(sheet, path));

    sg::__Dictionary* dict = sg::__Dictionary::readFileRetained(path);
    ASSERT_NE(dict, nullptr);
    EXPECT_EQ(dict->getRetainCount(), 1u);
    auto* read = dynamic_cast<sg::__Dictionary*>(dict->findObject("frames"));
    ASSERT_NE(read, nullptr);
    auto* keys = read->getAllKeys();
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(textOf(keys->getObjectAt(0)), "hero_01.png");
    dict->release();

    sg::__Dictionary* missing = sg::__Dictionary::readFile(dir.path().string() + "/missing.plist");
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->count(), 0u);
}

}  // namespace
