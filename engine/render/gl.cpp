/*
 * Defines the GL function pointers as null and fills them by name through the platform, collecting
 * the names not found so that one error lists them all; loaded() tells whether the last load was
 * complete.
 */
#include "engine/render/gl.h"

#include "engine/platform/platform.h"

namespace eng::gl {

#define BW_GL_DEFINE(type, name) type name = nullptr;
BW_GL_FUNCTIONS(BW_GL_DEFINE)
#undef BW_GL_DEFINE

namespace {
bool gLoaded = false;
}

bool load(Platform& platform, std::string& error) {
    std::string missing;
#define BW_GL_LOAD(type, name)                                             \
    name = reinterpret_cast<type>(platform.getProcAddress(#name));         \
    if (!name) missing += missing.empty() ? #name : ", " #name;
    BW_GL_FUNCTIONS(BW_GL_LOAD)
#undef BW_GL_LOAD
    gLoaded = missing.empty();
    if (!gLoaded) error = "the GL driver lacks " + missing;
    return gLoaded;
}

bool loaded() { return gLoaded; }

}  // namespace eng::gl
