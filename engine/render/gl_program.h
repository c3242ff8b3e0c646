#pragma once
// A linked GL program from GLSL written once for both GL 3.3 core and GL ES 3.0: the version line
// (and precision for ES) is put in front at run time.
#include <string>
#include <unordered_map>

#include "engine/render/gl.h"

namespace eng {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // False with the compiler's or linker's message, naming the program, on failure.
    bool build(const std::string& name, const char* vertexSource, const char* fragmentSource, bool gles, std::string& error);
    void use() const { gl::glUseProgram(id_); }
    GLint uniform(const char* name);  // -1 when the program has no such uniform
    GLuint id() const { return id_; }

private:
    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> uniforms_;
};

}  // namespace eng
