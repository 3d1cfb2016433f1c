#pragma once
// The one place the renderer takes its GL entry points from: OpenGL ES 3.0 as Mesa on the desktop
// and the Android NDK both ship it, linked directly (libGLESv2), so no loader is needed.
#include <GLES3/gl3.h>

#include <string>

namespace eng {

// Logs the pending GL errors with `where` and returns whether there were any.
bool logGlErrors(const char* where);

}  // namespace eng
