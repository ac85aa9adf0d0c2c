#pragma once
// An object owned by a shared pointer that can hand out further shared pointers to itself.

#include <memory>

namespace Vrn {

class IShareable : public std::enable_shared_from_this<IShareable> {
public:
    virtual ~IShareable() = default;

    template <class T>
    std::shared_ptr<T> sharedAs()
    {
        return std::dynamic_pointer_cast<T>(shared_from_this());
    }
};

}  // namespace Vrn
