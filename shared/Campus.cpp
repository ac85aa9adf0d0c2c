#include "Campus.h"

#include "Torvik.pb.h"

namespace Vrn {

Campus::Campus(ZOPlayer* owner) : m_owner(owner), m_record(std::make_unique<KestrinMessages::Campus>()) {}

Campus::~Campus() = default;

void Campus::load(const KestrinMessages::Campus& message)
{
    m_record->CopyFrom(message);
}

void Campus::save(KestrinMessages::Campus& message) const
{
    message.CopyFrom(*m_record);
}

}  // namespace Vrn
