#pragma once
// The copy interface of scene objects that can duplicate themselves.

namespace sg {

class Clonable {
public:
    virtual ~Clonable() = default;

    // A new, autoreleased object of the same class; null when it cannot be copied.
    virtual Clonable* makeCopy() const = 0;
};

}  // namespace sg
