#include "engine/render/Gl.h"

#include "engine/core/Log.h"

namespace eng {

bool logGlErrors(const char* where) {
    bool any = false;
    // Bounded: a lost context can report errors for ever.
    for (int i = 0; i < 16; ++i) {
        GLenum e = glGetError();
        if (e == GL_NO_ERROR) break;
        any = true;
        logf(kEngineLogTag, "GL error 0x%04x in %s", unsigned(e), where);
    }
    return any;
}

}  // namespace eng
