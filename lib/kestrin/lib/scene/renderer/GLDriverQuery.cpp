#include "renderer/GLDriverQuery.h"

#include <GLES2/gl2.h>

namespace sg {

const char* GLDriverQuery::getString(uint32_t name) const {
    return reinterpret_cast<const char*>(glGetString(static_cast<GLenum>(name)));
}

int32_t GLDriverQuery::getInteger(uint32_t name) const {
    GLint value = 0;
    glGetIntegerv(static_cast<GLenum>(name), &value);
    // An unknown limit leaves an error behind; clear it so later checks start clean.
    for (int i = 0; i < 16 && glGetError() != GL_NO_ERROR; ++i) {
    }
    return value;
}

}  // namespace sg
