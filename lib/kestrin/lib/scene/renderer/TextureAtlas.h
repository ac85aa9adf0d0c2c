#pragma once
// A growable array of textured quads over one texture, with the index pattern that makes two
// triangles of each quad and the GL buffers holding both; drawn with one call.

#include <cstdint>
#include <string>

#include "base/Ref.h"
#include "renderer/QuadTypes.h"

namespace sg {

class Texture2D;

class TextureAtlas : public Ref {
public:
    TextureAtlas() = default;
    ~TextureAtlas() override;

    // Arrays and buffers for the capacity; false when the arrays cannot be allocated.
    bool initWithTexture(Texture2D* texture, int64_t capacity);

    int64_t getTotalQuads() const { return totalQuads_; }
    int64_t getCapacity() const { return capacity_; }
    Texture2D* getTexture() const { return texture_; }
    void setTexture(Texture2D* texture);
    // The quads for writing in place (marks them changed).
    V3F_C4B_T2F_Quad* getQuads();
    const uint16_t* getIndices() const { return indices_; }
    bool isDirty() const { return dirty_; }

    void updateQuad(const V3F_C4B_T2F_Quad& quad, int64_t index);
    void insertQuad(const V3F_C4B_T2F_Quad& quad, int64_t index);
    void removeQuadAtIndex(int64_t index);
    void removeAllQuads() { totalQuads_ = 0; }
    void increaseTotalQuadsWith(int64_t amount) { totalQuads_ += amount; }
    bool resizeCapacity(int64_t newCapacity);

    void drawQuads() { drawNumberOfQuads(totalQuads_, 0); }
    void drawNumberOfQuads(int64_t count, int64_t start);

    virtual std::string getDescription() const;

private:
    void writeIndices();
    void setupBuffers();
    void uploadBuffers();

    uint16_t* indices_ = nullptr;
    uint32_t vao_ = 0;
    uint32_t buffersVBO_[2] = {0, 0};
    bool dirty_ = false;
    int64_t totalQuads_ = 0;
    int64_t capacity_ = 0;
    Texture2D* texture_ = nullptr;
    V3F_C4B_T2F_Quad* quads_ = nullptr;
};

}  // namespace sg
