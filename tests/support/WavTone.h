#pragma once
// A short sound file for audio tests: a 16-bit mono PCM WAV tone of a tenth of a second.

#include <string>

namespace Vrn::TestSupport {

// The file's bytes.
std::string wavToneBytes();

}  // namespace Vrn::TestSupport
