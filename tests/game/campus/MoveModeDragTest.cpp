// Moving a building with the finger on the campus: a decorate drag through the game cursor
// records its grab once and carries the working copy with the finger.

#include <gtest/gtest.h>

#include "MoveModeCursorFixture.h"

namespace {

using namespace MoveModeTest;
using TapTest::downAt;

using MoveModeDragTest = MoveModeCursorTest;

TEST_F(MoveModeDragTest, ADragRecordsItsGrabOnceAndCarriesTheWorkingCopy)
{
    CursorBuilding* hall = this->hall({2.0f, 2.0f}, {2.0f, 2.0f});
    cursor->pickUp(hall, area->spriteOf(hall));
    area->setDecorateFlag(true);
    EXPECT_FALSE(area->dragBegan({9.0f, 9.0f})) << "off the working copy the camera pans";
    ASSERT_TRUE(area->dragBegan({3.0f, 3.0f}));

    // The first move grabs tile (3, 3) of a copy whose far corner is (4, 4).
    area->dragMoved({2.6f, 3.4f}, downAt(2.6f, -3.4f));
    EXPECT_EQ(cursor->dragOffset(), sg::Vec2(-1.0f, -1.0f));
    EXPECT_EQ(cursor->getPreviewEntity()->getPosition(), sg::Vec2(2.0f, 2.0f));
    // Later moves keep that grab: the touched tile stays under the finger.
    area->dragMoved({6.2f, 5.5f}, downAt(6.2f, -5.5f));
    EXPECT_EQ(cursor->dragOffset(), sg::Vec2(-1.0f, -1.0f));
    EXPECT_EQ(cursor->getPreviewEntity()->getPosition(), sg::Vec2(5.0f, 5.0f));

    area->dragEnded({6.0f, 6.0f}, downAt(6.0f, -6.0f));
    EXPECT_FALSE(cursor->hasDragOffset()) << "the next drag records its own grab";
    EXPECT_EQ(cursor->getPreviewEntity()->getPosition(), sg::Vec2(5.0f, 5.0f));
    EXPECT_EQ(hall->getPosition(), sg::Vec2(2.0f, 2.0f)) << "the building waits for the commit";
}

}  // namespace
