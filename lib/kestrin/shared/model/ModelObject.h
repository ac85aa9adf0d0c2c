#pragma once
// The common base of configured and placed model objects: reading configuration JSON, giving a
// JSON form and describing itself. The base does nothing.

#include <iosfwd>

namespace Vrn {

class JsonMap;

class ModelObject {
public:
    ModelObject() = default;
    virtual ~ModelObject();
    virtual void initFromJson(const JsonMap& config);
    virtual void applyJson(const JsonMap& values);
    virtual JsonMap toJson() const;
    virtual void describe(std::ostream& out) const;
};

}  // namespace Vrn
