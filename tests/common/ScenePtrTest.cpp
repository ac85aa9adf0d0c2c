#include <gtest/gtest.h>

#include <stdexcept>

#include "base/Ref.h"
#include "common/scene_ptr.h"
#include "support/LogCapture.h"

using namespace Vrn;

namespace {

struct Sprite : sg::Ref {
    explicit Sprite(int* destroyed = nullptr) : destroyed(destroyed) {}
    ~Sprite() override
    {
        if (destroyed) ++*destroyed;
    }
    int value = 7;
    int* destroyed;
};

// Owns another sprite: releasing the owner may free the child.
struct Holder : sg::Ref {
    scene_ptr<Sprite> child;
};

}  // namespace

TEST(ScenePtrTest, HoldsOneRetainWhileNotEmpty)
{
    int destroyed = 0;
    auto* sprite = new Sprite(&destroyed);  // count 1: ours
    {
        scene_ptr<Sprite> p;
        p = sprite;
        EXPECT_EQ(sprite->getRetainCount(), 2u);
        p = sprite;  // the held pointer again: unchanged
        EXPECT_EQ(sprite->getRetainCount(), 2u);
        scene_ptr<Sprite> copy = p;
        EXPECT_EQ(sprite->getRetainCount(), 3u);
        copy = nullptr;  // releases and empties
        EXPECT_EQ(sprite->getRetainCount(), 2u);
        EXPECT_FALSE(copy);
        EXPECT_EQ(p->value, 7);
    }
    EXPECT_EQ(sprite->getRetainCount(), 1u);
    EXPECT_EQ(destroyed, 0);
    scene_ptr<Sprite> last(sprite);
    sprite->release();
    last.reset();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(last.get(), nullptr);
}

TEST(ScenePtrTest, TakeMovesWithoutChangingTheCount)
{
    auto* sprite = new Sprite();
    scene_ptr<Sprite> source(sprite);
    sprite->release();  // the pointer is the only owner
    scene_ptr<Sprite> moved = source.take();
    EXPECT_EQ(sprite->getRetainCount(), 1u);
    EXPECT_FALSE(source);
    EXPECT_EQ(moved.get(), sprite);
}

TEST(ScenePtrTest, ReplacingWithAnObjectOwnedByTheOldOneKeepsItAlive)
{
    int destroyed = 0;
    auto* holder = new Holder();
    auto* child = new Sprite(&destroyed);
    holder->child = child;
    child->release();  // only the holder owns the child now
    scene_ptr<sg::Ref> p(holder);
    holder->release();
    p = child;  // the holder goes, the child stays with us
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(child->getRetainCount(), 1u);
    p.reset();
    EXPECT_EQ(destroyed, 1);
}

TEST(ScenePtrTest, DereferencingAnEmptyPointerIsAFailedCheck)
{
    TestSupport::LogCapture log;
    scene_ptr<Sprite> empty;
    try {
        (void)empty->value;
        FAIL() << "no exception";
    } catch (const std::runtime_error& e) {
        EXPECT_STREQ(e.what(), "Invalid scene_ptr");
    }
    ASSERT_EQ(log.lines().size(), 2u);
    EXPECT_NE(log.lines()[0].find("Assertion failure in lib/kestrin/shared/common/scene_ptr.h at line 159"),
              std::string::npos)
        << log.lines()[0];
}
