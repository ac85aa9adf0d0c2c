#pragma once
// The owning pointer of reference-counted scene objects: it holds one retain of the object it
// points to and releases it when it lets go. Main thread only, like the objects.

#include <cstddef>
#include <cstdint>
#include <string>

#include "common/DLog.h"

namespace Vrn {

namespace detail {
// Raises "Invalid scene_ptr", logged as from the given line of this header.
[[noreturn]] inline void raiseInvalidScenePtr(uint64_t line)
{
    const std::string message = Log::formatAssertion("Invalid scene_ptr", __FILE__, line);
    Log::raiseAssertion(message, __FILE__, line);
}
}  // namespace detail

template <class T>
class scene_ptr {
public:
    scene_ptr() = default;
    scene_ptr(std::nullptr_t) {}
    scene_ptr(T* object) { *this = object; }
    scene_ptr(const scene_ptr& other) { *this = other.m_ptr; }
    scene_ptr(scene_ptr&& other) noexcept : m_ptr(other.m_ptr) { other.m_ptr = nullptr; }
    ~scene_ptr() { reset(); }

    // Holds the new object instead; assigning the held one again changes nothing. The new
    // object is retained before the old one is released, in case the old one owns it.
    scene_ptr& operator=(T* object)
    {
        if (object == m_ptr) return *this;
        if (object) object->retain();
        T* old = m_ptr;
        m_ptr = object;
        if (old) old->release();
        return *this;
    }
    scene_ptr& operator=(const scene_ptr& other) { return *this = other.m_ptr; }
    scene_ptr& operator=(scene_ptr&& other) noexcept
    {
        if (this != &other) {
            reset();
            m_ptr = other.m_ptr;
            other.m_ptr = nullptr;
        }
        return *this;
    }

    // Releases the held object and becomes empty.
    void reset()
    {
        if (T* old = m_ptr) {
            m_ptr = nullptr;
            old->release();
        }
    }

    // A new pointer holding the object; this one becomes empty. The count ends where it began.
    scene_ptr take()
    {
        scene_ptr moved(m_ptr);
        reset();
        return moved;
    }

    T* get() const { return m_ptr; }
    T& operator*() const { return *operator->(); }
    explicit operator bool() const { return m_ptr != nullptr; }
    operator T*() const { return m_ptr; }

    T* operator->() const
    {
        if (!m_ptr) detail::raiseInvalidScenePtr(159);
        return m_ptr;
    }

private:
    T* m_ptr = nullptr;
};

}  // namespace Vrn
