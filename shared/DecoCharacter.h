#pragma once
// A decorative character: a game actor that restarts its idle sequence whenever it stands in its
// base behaviour and plays its flourish sequence once when tapped.

#include <memory>

#include "ZOActor.h"

namespace Vrn {

class DecoCharacterInfo;

class DecoCharacter : public ZOActor {
public:
    // The behaviour type of a playing flourish.
    static constexpr int kFlourishBehaviorType = 99;

    // Fatal when the record is not a decorative character's.
    explicit DecoCharacter(std::shared_ptr<ZOActorInfo> info);

    DecoCharacterInfo* getDecoInfo() const { return m_decoInfo; }

    void passTime(double dt) override;
    // The tap; the actor's own selection handling does not run.
    void onSelected(bool selected) override;

private:
    DecoCharacterInfo* m_decoInfo;
};

}  // namespace Vrn
