#include <cstdlib>

namespace {
// Tests play through OpenAL-soft's null device, also when the binary is run by hand.
const bool kNullDevice = (setenv("ALSOFT_DRIVERS", "null", 0), true);
}  // namespace
