#include "Campus.h"

#include "Torvik.pb.h"
#include "ZOPlayer.h"

namespace Vrn {

Campus::Campus(ZOPlayer* owner) : m_owner(owner), m_record(std::make_unique<KestrinMessages::Campus>()) {}

Campus::~Campus() = default;

bool Campus::isRemote() const { return m_owner && m_owner->isRemote(); }

void Campus::load(const KestrinMessages::Campus& message)
{
    m_record->CopyFrom(message);
}

void Campus::save(KestrinMessages::Campus& message) const
{
    message.CopyFrom(*m_record);
}

}  // namespace Vrn
