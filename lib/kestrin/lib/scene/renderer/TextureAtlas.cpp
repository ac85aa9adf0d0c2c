#include "renderer/TextureAtlas.h"

#include <GLES2/gl2.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "base/Configuration.h"
#include "base/Director.h"
#include "renderer/GLExtensions.h"
#include "renderer/GLStateCache.h"
#include "renderer/Renderer.h"
#include "renderer/Texture2D.h"

namespace sg {

namespace {
constexpr std::size_t kQuadBytes = sizeof(V3F_C4B_T2F_Quad);
constexpr std::size_t kQuadIndexBytes = 6 * sizeof(uint16_t);

bool vaoSupported() { return Configuration::getInstance()->hasVertexArrayObjects() && GLExt::genVertexArrays(); }
}  // namespace

TextureAtlas::~TextureAtlas() {
    std::free(quads_);
    std::free(indices_);
    if (buffersVBO_[0] || buffersVBO_[1]) glDeleteBuffers(2, buffersVBO_);
    if (vao_) {
        if (auto del = GLExt::deleteVertexArrays()) del(1, &vao_);
        GL::bindVAO(0);
    }
    if (texture_) texture_->release();
}

bool TextureAtlas::initWithTexture(Texture2D* texture, int64_t capacity) {
    totalQuads_ = 0;
    capacity_ = capacity < 0 ? 0 : capacity;
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;

    const auto count = static_cast<std::size_t>(capacity_);
    quads_ = static_cast<V3F_C4B_T2F_Quad*>(std::calloc(count ? count : 1, kQuadBytes));
    indices_ = static_cast<uint16_t*>(std::calloc(count ? count : 1, kQuadIndexBytes));
    if (!quads_ || !indices_) {
        std::free(quads_);
        std::free(indices_);
        quads_ = nullptr;
        indices_ = nullptr;
        if (texture_) texture_->release();
        texture_ = nullptr;
        return false;
    }
    writeIndices();
    setupBuffers();
    dirty_ = true;
    return true;
}

void TextureAtlas::writeIndices() {
    for (int64_t i = 0; i < capacity_; ++i) {
        uint16_t* q = indices_ + i * 6;
        const auto base = static_cast<uint16_t>(i * 4);
        q[0] = base;
        q[1] = static_cast<uint16_t>(base + 1);
        q[2] = static_cast<uint16_t>(base + 2);
        q[3] = static_cast<uint16_t>(base + 3);
        q[4] = static_cast<uint16_t>(base + 2);
        q[5] = static_cast<uint16_t>(base + 1);
    }
}

void TextureAtlas::setupBuffers() {
    glGenBuffers(2, buffersVBO_);
    if (vaoSupported()) {
        GLExt::genVertexArrays()(1, &vao_);
        GL::bindVAO(vao_);
        glBindBuffer(GL_ARRAY_BUFFER, buffersVBO_[0]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kQuadBytes * capacity_), quads_, GL_DYNAMIC_DRAW);
        GLExt::pointQuadAttributes();
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffersVBO_[1]);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(kQuadIndexBytes * capacity_), indices_,
                     GL_STATIC_DRAW);
        GL::bindVAO(0);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    } else {
        uploadBuffers();
    }
}

void TextureAtlas::uploadBuffers() {
    GL::bindVAO(0);
    glBindBuffer(GL_ARRAY_BUFFER, buffersVBO_[0]);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(kQuadBytes * capacity_), quads_, GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffersVBO_[1]);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(kQuadIndexBytes * capacity_), indices_,
                 GL_STATIC_DRAW);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
}

void TextureAtlas::setTexture(Texture2D* texture) {
    if (texture) texture->retain();
    if (texture_) texture_->release();
    texture_ = texture;
}

V3F_C4B_T2F_Quad* TextureAtlas::getQuads() {
    dirty_ = true;
    return quads_;
}

void TextureAtlas::updateQuad(const V3F_C4B_T2F_Quad& quad, int64_t index) {
    quads_[index] = quad;
    if (index + 1 > totalQuads_) totalQuads_ = index + 1;
    dirty_ = true;
}

void TextureAtlas::insertQuad(const V3F_C4B_T2F_Quad& quad, int64_t index) {
    const int64_t tail = totalQuads_ - index;
    if (tail > 0) std::memmove(quads_ + index + 1, quads_ + index, static_cast<std::size_t>(tail) * kQuadBytes);
    quads_[index] = quad;
    ++totalQuads_;
    dirty_ = true;
}

void TextureAtlas::removeQuadAtIndex(int64_t index) {
    const int64_t tail = totalQuads_ - index - 1;
    if (tail > 0) std::memmove(quads_ + index, quads_ + index + 1, static_cast<std::size_t>(tail) * kQuadBytes);
    --totalQuads_;
    dirty_ = true;
}

bool TextureAtlas::resizeCapacity(int64_t newCapacity) {
    if (newCapacity == capacity_) return true;
    const int64_t oldCapacity = capacity_;
    if (newCapacity < totalQuads_) totalQuads_ = newCapacity;
    capacity_ = newCapacity;
    const auto count = static_cast<std::size_t>(newCapacity > 0 ? newCapacity : 1);
    auto* quads = static_cast<V3F_C4B_T2F_Quad*>(std::realloc(quads_, count * kQuadBytes));
    if (quads) quads_ = quads;
    auto* indices = static_cast<uint16_t*>(std::realloc(indices_, count * kQuadIndexBytes));
    if (indices) indices_ = indices;
    if (!quads || !indices) {
        std::free(quads_);
        std::free(indices_);
        quads_ = nullptr;
        indices_ = nullptr;
        totalQuads_ = 0;
        capacity_ = 0;
        return false;
    }
    if (newCapacity > oldCapacity) {
        std::memset(static_cast<void*>(quads_ + oldCapacity), 0, static_cast<std::size_t>(newCapacity - oldCapacity) * kQuadBytes);
        std::memset(indices_ + oldCapacity * 6, 0,
                    static_cast<std::size_t>(newCapacity - oldCapacity) * kQuadIndexBytes);
    }
    writeIndices();
    uploadBuffers();
    dirty_ = true;
    return true;
}

void TextureAtlas::drawNumberOfQuads(int64_t count, int64_t start) {
    if (count == 0) return;
    if (texture_) GL::bindTexture2D(texture_->getName());
    const void* offset = reinterpret_cast<const void*>(static_cast<std::uintptr_t>(start * kQuadIndexBytes));
    if (vao_) {
        if (dirty_) {
            glBindBuffer(GL_ARRAY_BUFFER, buffersVBO_[0]);
            GLExt::uploadArrayBuffer(quads_, static_cast<std::size_t>(totalQuads_) * kQuadBytes,
                                     static_cast<std::size_t>(capacity_) * kQuadBytes);
            glBindBuffer(GL_ARRAY_BUFFER, 0);
            dirty_ = false;
        }
        GL::bindVAO(vao_);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, offset);
        GL::bindVAO(0);
    } else {
        glBindBuffer(GL_ARRAY_BUFFER, buffersVBO_[0]);
        if (dirty_) {
            glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(static_cast<std::size_t>(totalQuads_) * kQuadBytes),
                            quads_);
            dirty_ = false;
        }
        GL::enableVertexAttribs(7);
        constexpr GLsizei stride = sizeof(V3F_C4B_T2F);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(0));
        glVertexAttribPointer(1, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, reinterpret_cast<const void*>(12));
        glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(16));
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, buffersVBO_[1]);
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(count * 6), GL_UNSIGNED_SHORT, offset);
        glBindBuffer(GL_ARRAY_BUFFER, 0);
        glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    Renderer* renderer = Director::getInstance()->getRenderer();
    renderer->addDrawnBatches(1);
    renderer->addDrawnVertices(static_cast<uint64_t>(count * 6));
}

std::string TextureAtlas::getDescription() const {
    char text[64];
    std::snprintf(text, sizeof text, "<TextureAtlas | totalQuads = %d>", static_cast<int>(totalQuads_));
    return text;
}

}  // namespace sg
