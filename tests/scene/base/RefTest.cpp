#include <gtest/gtest.h>

#include "base/Ref.h"
#include "base/RefArray.h"

namespace {

// Counts its destructions.
class Tracked : public sg::Ref {
public:
    explicit Tracked(int* destroyed) : destroyed_(destroyed) {}
    ~Tracked() override { ++*destroyed_; }

private:
    int* destroyed_;
};

// Autoreleases another object while it is destroyed.
class Chaining : public sg::Ref {
public:
    explicit Chaining(sg::Ref* other) : other_(other) {}
    ~Chaining() override { other_->autorelease(); }

private:
    sg::Ref* other_;
};

sg::ReleasePool* top() { return sg::ReleasePoolStack::getInstance()->topPool(); }

TEST(Ref, ObjectIdsCountUpAcrossClasses) {
    int destroyed = 0;
    auto* a = new Tracked(&destroyed);
    auto* b = new Chaining(a);
    auto* c = new Tracked(&destroyed);
    EXPECT_EQ(b->getObjectId(), a->getObjectId() + 1);
    EXPECT_EQ(c->getObjectId(), b->getObjectId() + 1);
    EXPECT_GE(a->getObjectId(), 1);
    c->release();
    b->release();  // pools a
    top()->drain();
    EXPECT_EQ(destroyed, 2);
}

TEST(Ref, ReleaseOfLastOwnerDestroysAtOnce) {
    int destroyed = 0;
    auto* a = new Tracked(&destroyed);
    EXPECT_EQ(a->getRetainCount(), 1u);
    a->retain();
    a->release();
    EXPECT_EQ(destroyed, 0);
    a->release();
    EXPECT_EQ(destroyed, 1);
}

TEST(ReleasePool, DrainReleasesOncePerAutorelease) {
    int destroyed = 0;
    auto* kept = new Tracked(&destroyed);
    auto* twice = new Tracked(&destroyed);
    kept->autorelease();
    kept->retain();
    twice->retain();
    EXPECT_EQ(twice->autorelease(), twice);
    twice->autorelease();
    EXPECT_EQ(twice->getRetainCount(), 2u);
    top()->drain();
    EXPECT_EQ(destroyed, 1);  // twice released twice, kept survives
    EXPECT_EQ(kept->getRetainCount(), 1u);
    kept->release();
    EXPECT_EQ(destroyed, 2);
}

TEST(ReleasePool, ObjectAutoreleasedDuringDrainWaitsForNextDrain) {
    int destroyed = 0;
    auto* later = new Tracked(&destroyed);
    (new Chaining(later))->autorelease();
    top()->drain();
    EXPECT_EQ(destroyed, 0);
    EXPECT_TRUE(top()->contains(later));
    top()->drain();
    EXPECT_EQ(destroyed, 1);
}

TEST(ReleasePool, NestedPoolTakesAutoreleasesUntilItGoes) {
    int destroyed = 0;
    auto* stack = sg::ReleasePoolStack::getInstance();
    const auto depth = stack->depth();
    {
        sg::ReleasePool inner("inner");
        EXPECT_EQ(stack->topPool(), &inner);
        (new Tracked(&destroyed))->autorelease();
        EXPECT_EQ(inner.size(), 1u);
    }
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(stack->depth(), depth);
}

TEST(ReleasePoolStack, ShutdownDrainsAndStartsAfresh) {
    int destroyed = 0;
    (new Tracked(&destroyed))->autorelease();
    sg::ReleasePoolStack::shutdown();
    EXPECT_EQ(destroyed, 1);
    auto* stack = sg::ReleasePoolStack::getInstance();
    EXPECT_EQ(stack->depth(), 1u);
    EXPECT_EQ(stack->topPool()->getName(), "sg autorelease pool");
}

TEST(RefArray, GrowsByDoublingAndRetainsItems) {
    int destroyed = 0;
    sg::RefArray* array = sg::RefArray::make(0);
    EXPECT_EQ(array->capacity, 7);
    std::vector<Tracked*> objects;
    for (int i = 0; i < 8; ++i) {
        objects.push_back(new Tracked(&destroyed));
        array->append(objects.back());
        objects.back()->release();
    }
    EXPECT_EQ(array->capacity, 14);
    EXPECT_EQ(array->count, 8);
    EXPECT_EQ(objects[0]->getRetainCount(), 1u);
    sg::RefArray::destroy(&array);
    EXPECT_EQ(array, nullptr);
    EXPECT_EQ(destroyed, 8);
}

TEST(RefArray, RemoveAtWithAndWithoutRelease) {
    int destroyed = 0;
    sg::RefArray* array = sg::RefArray::make(3);
    auto* a = new Tracked(&destroyed);
    auto* b = new Tracked(&destroyed);
    array->append(a);
    array->append(b);
    array->append(a);
    EXPECT_EQ(array->indexOf(a), 0);
    EXPECT_EQ(array->indexOf(b), 1);
    EXPECT_EQ(a->getRetainCount(), 3u);

    array->removeAt(0, false);  // caller takes the reference over
    EXPECT_EQ(a->getRetainCount(), 3u);
    EXPECT_EQ(array->items[0], b);
    EXPECT_EQ(array->items[1], a);

    array->removeAt(1, true);  // the last item: nothing moves
    EXPECT_EQ(a->getRetainCount(), 2u);
    EXPECT_EQ(array->count, 1);
    EXPECT_FALSE(array->contains(a));
    EXPECT_TRUE(array->contains(b));

    array->removeAll();
    EXPECT_EQ(array->capacity, 3);
    EXPECT_EQ(b->getRetainCount(), 1u);
    sg::RefArray::destroy(&array);
    a->release();
    a->release();
    b->release();
    EXPECT_EQ(destroyed, 2);
}

}  // namespace
