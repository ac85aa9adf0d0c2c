#pragma once
// Where the read-only resources lie on Linux, standing in for the application bundle.

#include <string>

namespace sg {

// $KESTRIN_BUNDLE_DIR when set (trailing '/' removed), else the first "resources" folder beside
// the running program or up to five levels above it, else "resources" in the working directory.
// Worked out once per process.
const std::string& bundleDirectory();

}  // namespace sg
