#pragma once
// The configuration record of a decorative character (class "DecoCharacter"): the actor keys,
// then the sequence a tap plays and its shop image.

#include <string>

#include "ZOActorInfo.h"

namespace Vrn {

class DecoCharacterInfo : public ZOActorInfo {
public:
    void initFromJson(const JsonMap& record) override;

    const std::string& flourishSequenceId() const { return m_flourishSequenceId; }
    const std::string& shopCellImage() const { return m_shopCellImage; }

private:
    std::string m_flourishSequenceId;
    std::string m_shopCellImage;
};

}  // namespace Vrn
