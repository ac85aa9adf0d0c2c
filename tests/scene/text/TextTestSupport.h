#pragma once
// One headless GL context for the whole test binary (atlases and their textures are cached
// process-wide), the shipped font, and writers of page images and font files.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "support/TempDir.h"

namespace texttest {

// Makes the context current and the director exist; call at the start of every test.
void ensureGL();
std::string shippedFont();
// A white-on-transparent RGBA PNG of the size.
void writePng(const std::string& path, int width, int height);
void writeFile(const std::string& path, const std::string& bytes);

class TextTest : public ::testing::Test {
protected:
    void SetUp() override { ensureGL(); }
    std::string path(const std::string& name) const { return dir.path().string() + "/" + name; }
    Vrn::TestSupport::TempDir dir;
};

}  // namespace texttest
