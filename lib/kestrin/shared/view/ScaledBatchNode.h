#pragma once
// A sprite batch node whose texture file is chosen by the image manager for a resolution
// variant, so that the file matching the device is used. A missing or unreadable image never
// fails it: the content error is logged and the node draws with "BadImage.png".

#include "2d/SpriteBatchNode.h"
#include "common/scene_ptr.h"

namespace Vrn {

class ScaledBatchNode : public sg::SpriteBatchNode {
public:
    // Creation: one reference held by the returned pointer.
    static scene_ptr<ScaledBatchNode> create(const char* image, int variant, int64_t capacity);
    bool init(const char* image, int variant, int64_t capacity);

protected:
    ScaledBatchNode() = default;
};

}  // namespace Vrn
