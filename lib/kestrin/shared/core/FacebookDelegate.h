#pragma once
// The social sign-in glue's mix-in; both operations do nothing unless a game overrides them.

namespace Vrn {

class FacebookDelegate {
public:
    virtual void facebookSessionChanged() {}
    virtual void facebookRequestComplete() {}

protected:
    ~FacebookDelegate() = default;
};

}  // namespace Vrn
