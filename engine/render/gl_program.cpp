/*
 * Compiles a vertex and a fragment shader, links them into one program and remembers its uniform
 * locations. A build stops at the first stage that fails, frees what it had made and puts the
 * driver's log in the error text. Build must succeed before uniforms are looked up, because
 * locations belong to the linked program.
 */
#include "engine/render/gl_program.h"

#include <vector>

namespace eng {

using namespace gl;

namespace {

std::string prefix(bool gles) {
    // GLSL wants #version ahead of everything else, so the sources passed in must not carry their
    // own. ES has no default precision for sampler2DShadow, nor for float in fragment shaders.
    return gles ? "#version 300 es\nprecision highp float;\nprecision highp int;\nprecision highp sampler2D;\n"
                  "precision highp sampler2DShadow;\n"
                : "#version 330 core\n";
}

GLuint compile(GLenum type, const std::string& source, std::string& log) {
    GLuint s = glCreateShader(type);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // The reported length includes the terminator and is 0 when there is no log; one zeroed
        // byte then still reads as an empty string.
        std::vector<char> buffer(static_cast<size_t>(std::max(length, 1)));
        glGetShaderInfoLog(s, length, nullptr, buffer.data());
        log = buffer.data();
        glDeleteShader(s);
        return 0;
    }
    return s;
}

}  // namespace

GlProgram::~GlProgram() {
    if (id_ && gl::loaded()) glDeleteProgram(id_);
}

bool GlProgram::build(const std::string& name, const char* vertexSource, const char* fragmentSource, bool gles, std::string& error) {
    std::string log;
    GLuint vs = compile(GL_VERTEX_SHADER, prefix(gles) + vertexSource, log);
    if (!vs) {
        error = "shader \"" + name + "\" (vertex) does not compile: " + log;
        return false;
    }
    GLuint fs = compile(GL_FRAGMENT_SHADER, prefix(gles) + fragmentSource, log);
    if (!fs) {
        // No program owns the vertex shader yet, so it must be deleted here.
        glDeleteShader(vs);
        error = "shader \"" + name + "\" (fragment) does not compile: " + log;
        return false;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // Deleting an attached shader only marks it; GL frees it along with the program, which also
    // covers the link failure below.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::vector<char> buffer(static_cast<size_t>(std::max(length, 1)));
        glGetProgramInfoLog(p, length, nullptr, buffer.data());
        glDeleteProgram(p);
        error = "shader \"" + name + "\" does not link: " + std::string(buffer.data());
        return false;
    }
    // Set only after a successful link, so a failed first build leaves 0 and the destructor has
    // nothing to delete.
    id_ = p;
    return true;
}

GLint GlProgram::uniform(const char* name) {
    auto it = uniforms_.find(name);
    if (it != uniforms_.end()) return it->second;
    const GLint location = glGetUniformLocation(id_, name);
    // A result of -1 is cached too, so a missing uniform is not queried again.
    uniforms_.emplace(name, location);
    return location;
}

}  // namespace eng
