#pragma once
// The copy interface of objects that can duplicate themselves.

namespace sg {

class Clonable {
public:
    // A new object of the same class, autoreleased.
    virtual Clonable* makeCopy() const = 0;
    virtual ~Clonable() = default;
};

}  // namespace sg
