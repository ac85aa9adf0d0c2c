#pragma once
// A reference from one configuration record to a record of another table: an id resolved
// through the table's factory (F::instance()) on first access.

#include <string>
#include <typeinfo>

#include "common/DLog.h"

namespace Vrn {

template <class F>
class LazyObject {
public:
    LazyObject() = default;
    explicit LazyObject(std::string id) : m_id(std::move(id)) {}

    auto* get()
    {
        if (!m_object) {
            if (m_id.empty()) VRN_FAIL("Accessing LazyObject<%s> with empty key", typeid(F).name());
            m_object = F::instance().getConfig(m_id);
        }
        return m_object;
    }

    const std::string& id() const { return m_id; }
    void setId(std::string id)
    {
        m_id = std::move(id);
        m_object = nullptr;
    }

private:
    std::string m_id;
    decltype(F::instance().getConfig(std::string())) m_object = nullptr;
};

}  // namespace Vrn
