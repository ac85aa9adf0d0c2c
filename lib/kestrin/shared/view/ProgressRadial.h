#pragma once
// A radial progress bar: the scene engine's progress timer in its radial mode over an image
// resolved by short name, placed by layouts as an augmented node. Its layout width and height
// read as 0 and layout sizes leave it unchanged.

#include "2d/ProgressTimer.h"
#include "common/scene_ptr.h"
#include "view/AugmentedNode.h"

namespace Vrn {

class JsonMap;

class ProgressRadial : public sg::ProgressTimer, public AugmentedNode {
public:
    // Never null: a missing image shows "BadImage.png".
    static scene_ptr<ProgressRadial> create(const char* image);
    static scene_ptr<ProgressRadial> createFromJson(const JsonMap& json);

    bool initWithImage(const char* image);
    float getImageScale() const { return m_imageScale; }

    float getWidth() override { return 0.0f; }
    float getHeight() override { return 0.0f; }
    void setLayoutWidth(float) override {}
    void setLayoutHeight(float) override {}

protected:
    ProgressRadial() : AugmentedNode(this) {}

private:
    float m_imageScale = 1.0f;
};

}  // namespace Vrn
