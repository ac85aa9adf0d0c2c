#include "base/RefArray.h"

#include <cstdlib>
#include <cstring>
#include <new>

#include "base/Ref.h"

namespace sg {

RefArray* RefArray::make(int64_t capacity) {
    if (capacity == 0) capacity = 7;
    auto* array = static_cast<RefArray*>(std::malloc(sizeof(RefArray)));
    if (!array) return nullptr;
    array->count = 0;
    array->capacity = capacity;
    array->items = static_cast<Ref**>(std::calloc(static_cast<std::size_t>(capacity), sizeof(Ref*)));
    if (!array->items) {
        std::free(array);
        return nullptr;
    }
    return array;
}

void RefArray::destroy(RefArray** array) {
    if (!array || !*array) return;
    (*array)->removeAll();
    std::free((*array)->items);
    std::free(*array);
    *array = nullptr;
}

void RefArray::removeAll() {
    while (count > 0) {
        --count;
        Ref* item = items[count];
        if (item) item->release();
    }
}

void RefArray::doubleCapacity() {
    const int64_t newCapacity = capacity * 2;
    auto* grown = static_cast<Ref**>(std::realloc(items, static_cast<std::size_t>(newCapacity) * sizeof(Ref*)));
    if (!grown) throw std::bad_alloc();
    items = grown;
    capacity = newCapacity;
}

void RefArray::ensureRoom(int64_t extra) {
    while (capacity < count + extra) doubleCapacity();
}

void RefArray::append(Ref* object) {
    ensureRoom(1);
    appendNoGrow(object);
}

void RefArray::appendNoGrow(Ref* object) {
    object->retain();
    items[count] = object;
    ++count;
}

int64_t RefArray::indexOf(const Ref* object) const {
    for (int64_t i = 0; i < count; ++i)
        if (items[i] == object) return i;
    return -1;
}

void RefArray::removeAt(int64_t index, bool release) {
    if (release && items[index]) items[index]->release();
    --count;
    const int64_t after = count - index;
    if (after > 0) std::memmove(&items[index], &items[index + 1], static_cast<std::size_t>(after) * sizeof(Ref*));
}

}  // namespace sg
