#pragma once
// The character action sequences (binary section "CharAnimSequence", id "sequenceId"); one per
// process. A sequence is read on its first request and then shared.

#include <memory>
#include <string_view>

#include "core/BinaryObjectFactory.h"
#include "view/CharActionAnimSequence.h"

namespace Vrn {

class CharAnimSequenceFactory : public BinaryObjectFactory<CharActionAnimSequence, CharAnimSequenceFactory> {
public:
    CharAnimSequenceFactory() : BinaryObjectFactory("CharAnimSequence", "sequenceId") {}
    static CharAnimSequenceFactory& instance();

    // The shared sequence of the id, read on first request (the factory's checks apply).
    std::shared_ptr<CharActionAnimSequence> get(std::string_view id);
};

}  // namespace Vrn
