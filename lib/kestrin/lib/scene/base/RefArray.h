#pragma once
// A growable array of retained objects (C allocator), used by the scheduler's timer lists and
// other holders of several objects.

#include <cstdint>

namespace sg {

class Ref;

struct RefArray {
    int64_t count;
    int64_t capacity;
    Ref** items;

    // A new empty array; a capacity of 0 becomes 7.
    static RefArray* make(int64_t capacity);
    // Releases the items, frees the array and clears the caller's pointer.
    static void destroy(RefArray** array);

    // Releases the items from last to first; the capacity stays.
    void removeAll();
    void doubleCapacity();
    // Doubles the capacity until count + extra items fit.
    void ensureRoom(int64_t extra);
    void append(Ref* object);
    // Appends without growing; the caller made room first.
    void appendNoGrow(Ref* object);
    // The first index of the object, or -1.
    int64_t indexOf(const Ref* object) const;
    bool contains(const Ref* object) const { return indexOf(object) != -1; }
    // Removes the slot, releasing its item when asked; later items move down.
    void removeAt(int64_t index, bool release);
};

}  // namespace sg
