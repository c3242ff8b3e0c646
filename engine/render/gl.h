/*
 * Names the GL entry points once, in a macro table, and declares them as function pointers in
 * eng::gl. The same table is expanded again in gl.cpp to define the pointers and to look each one
 * up by name, so a function added to the table is declared, defined and loaded without touching
 * other code. load() has to succeed, with a GL context current, before the pointers may be called.
 * Turning the prototypes off keeps gl3.h from declaring global functions of the same names, which
 * would make unqualified calls ambiguous after a using namespace gl.
 */
#pragma once
// Our own GL loader: OpenGL ES 3.0 calls only, so the same code runs on a desktop OpenGL 3.3 core
// context and on OpenGL ES 3. No GL library is linked; every entry point comes from the platform.
// Code calls the usual names from namespace eng::gl.
#ifndef GL_GLES_PROTOTYPES
#define GL_GLES_PROTOTYPES 0
#endif
#include <GLES3/gl3.h>

#include <string>

// Each row pairs a pointer type from gl3.h with the exact name of the function. The name serves as
// the C++ identifier and, turned into a string, as the name asked of the platform. X is whatever
// macro the caller passes in, which lets one list generate different code at each use. A row added
// here becomes mandatory: if the driver does not offer it, load() fails as a whole, so optional
// functions do not belong in the list. The order of rows matters only for the order of names in
// the error text.
#define BW_GL_FUNCTIONS(X)                                                                          \
    X(PFNGLGETERRORPROC, glGetError)                                                                \
    X(PFNGLGETSTRINGPROC, glGetString)                                                              \
    X(PFNGLGETINTEGERVPROC, glGetIntegerv)                                                          \
    X(PFNGLENABLEPROC, glEnable)                                                                    \
    X(PFNGLDISABLEPROC, glDisable)                                                                  \
    X(PFNGLVIEWPORTPROC, glViewport)                                                                \
    X(PFNGLSCISSORPROC, glScissor)                                                                  \
    X(PFNGLCLEARCOLORPROC, glClearColor)                                                            \
    X(PFNGLCLEARDEPTHFPROC, glClearDepthf)                                                          \
    X(PFNGLCLEARPROC, glClear)                                                                      \
    X(PFNGLDEPTHFUNCPROC, glDepthFunc)                                                              \
    X(PFNGLDEPTHMASKPROC, glDepthMask)                                                              \
    X(PFNGLCOLORMASKPROC, glColorMask)                                                              \
    X(PFNGLCULLFACEPROC, glCullFace)                                                                \
    X(PFNGLFRONTFACEPROC, glFrontFace)                                                              \
    X(PFNGLBLENDFUNCSEPARATEPROC, glBlendFuncSeparate)                                              \
    X(PFNGLBLENDEQUATIONPROC, glBlendEquation)                                                      \
    X(PFNGLPOLYGONOFFSETPROC, glPolygonOffset)                                                      \
    X(PFNGLPIXELSTOREIPROC, glPixelStorei)                                                          \
    X(PFNGLREADPIXELSPROC, glReadPixels)                                                            \
    X(PFNGLREADBUFFERPROC, glReadBuffer)                                                            \
    X(PFNGLDRAWBUFFERSPROC, glDrawBuffers)                                                          \
    X(PFNGLFINISHPROC, glFinish)                                                                    \
    X(PFNGLFLUSHPROC, glFlush)                                                                      \
    X(PFNGLCREATESHADERPROC, glCreateShader)                                                        \
    X(PFNGLSHADERSOURCEPROC, glShaderSource)                                                        \
    X(PFNGLCOMPILESHADERPROC, glCompileShader)                                                      \
    X(PFNGLGETSHADERIVPROC, glGetShaderiv)                                                          \
    X(PFNGLGETSHADERINFOLOGPROC, glGetShaderInfoLog)                                                \
    X(PFNGLDELETESHADERPROC, glDeleteShader)                                                        \
    X(PFNGLCREATEPROGRAMPROC, glCreateProgram)                                                      \
    X(PFNGLATTACHSHADERPROC, glAttachShader)                                                        \
    X(PFNGLLINKPROGRAMPROC, glLinkProgram)                                                          \
    X(PFNGLGETPROGRAMIVPROC, glGetProgramiv)                                                        \
    X(PFNGLGETPROGRAMINFOLOGPROC, glGetProgramInfoLog)                                              \
    X(PFNGLDELETEPROGRAMPROC, glDeleteProgram)                                                      \
    X(PFNGLUSEPROGRAMPROC, glUseProgram)                                                            \
    X(PFNGLGETUNIFORMLOCATIONPROC, glGetUniformLocation)                                            \
    X(PFNGLUNIFORM1IPROC, glUniform1i)                                                              \
    X(PFNGLUNIFORM1FPROC, glUniform1f)                                                              \
    X(PFNGLUNIFORM2FPROC, glUniform2f)                                                              \
    X(PFNGLUNIFORM3FPROC, glUniform3f)                                                              \
    X(PFNGLUNIFORM4FPROC, glUniform4f)                                                              \
    X(PFNGLUNIFORM3FVPROC, glUniform3fv)                                                            \
    X(PFNGLUNIFORM4FVPROC, glUniform4fv)                                                            \
    X(PFNGLUNIFORMMATRIX4FVPROC, glUniformMatrix4fv)                                                \
    X(PFNGLGENBUFFERSPROC, glGenBuffers)                                                            \
    X(PFNGLDELETEBUFFERSPROC, glDeleteBuffers)                                                      \
    X(PFNGLBINDBUFFERPROC, glBindBuffer)                                                            \
    X(PFNGLBUFFERDATAPROC, glBufferData)                                                            \
    X(PFNGLBUFFERSUBDATAPROC, glBufferSubData)                                                      \
    X(PFNGLGENVERTEXARRAYSPROC, glGenVertexArrays)                                                  \
    X(PFNGLDELETEVERTEXARRAYSPROC, glDeleteVertexArrays)                                            \
    X(PFNGLBINDVERTEXARRAYPROC, glBindVertexArray)                                                  \
    X(PFNGLENABLEVERTEXATTRIBARRAYPROC, glEnableVertexAttribArray)                                  \
    X(PFNGLVERTEXATTRIBPOINTERPROC, glVertexAttribPointer)                                          \
    X(PFNGLVERTEXATTRIBDIVISORPROC, glVertexAttribDivisor)                                          \
    X(PFNGLDRAWARRAYSPROC, glDrawArrays)                                                            \
    X(PFNGLDRAWELEMENTSPROC, glDrawElements)                                                        \
    X(PFNGLDRAWARRAYSINSTANCEDPROC, glDrawArraysInstanced)                                          \
    X(PFNGLDRAWELEMENTSINSTANCEDPROC, glDrawElementsInstanced)                                      \
    X(PFNGLGENTEXTURESPROC, glGenTextures)                                                          \
    X(PFNGLDELETETEXTURESPROC, glDeleteTextures)                                                    \
    X(PFNGLBINDTEXTUREPROC, glBindTexture)                                                          \
    X(PFNGLACTIVETEXTUREPROC, glActiveTexture)                                                      \
    X(PFNGLTEXIMAGE2DPROC, glTexImage2D)                                                            \
    X(PFNGLTEXPARAMETERIPROC, glTexParameteri)                                                      \
    X(PFNGLGENERATEMIPMAPPROC, glGenerateMipmap)                                                    \
    X(PFNGLGENFRAMEBUFFERSPROC, glGenFramebuffers)                                                  \
    X(PFNGLDELETEFRAMEBUFFERSPROC, glDeleteFramebuffers)                                            \
    X(PFNGLBINDFRAMEBUFFERPROC, glBindFramebuffer)                                                  \
    X(PFNGLFRAMEBUFFERTEXTURE2DPROC, glFramebufferTexture2D)                                        \
    X(PFNGLCHECKFRAMEBUFFERSTATUSPROC, glCheckFramebufferStatus)

namespace eng {

// A forward declaration is enough because load() takes only a reference, and it keeps the platform
// header out of the files that include this one. It has to stand in eng, outside gl, or it would
// name a different type, eng::gl::Platform.
class Platform;

namespace gl {

// extern makes this a declaration alone; the storage is the single definition in gl.cpp. Without
// it each file that includes this header would define its own copy and the link would fail on
// duplicates. The row X(PFNGLCLEARPROC, glClear), for example, becomes extern PFNGLCLEARPROC
// glClear; and a call written glClear(mask) then goes through that pointer.
#define BW_GL_DECLARE(type, name) extern type name;
// No semicolon follows, since the macro supplies one for each row. The helper macro is undefined
// right after, so it does not leak into the files that include this header, while BW_GL_FUNCTIONS
// stays defined because gl.cpp expands it twice more.
BW_GL_FUNCTIONS(BW_GL_DECLARE)
#undef BW_GL_DECLARE

// Loads every entry point through the platform. False, naming what is missing, when any is.
bool load(Platform& platform, std::string& error);
// Tells whether the last load() found every entry point: false before the first call and after one
// that missed a name. Ask this instead of testing a single pointer, since a failed load still
// leaves the pointers it did find set. GlBackend's destructor relies on it to avoid calling
// through null pointers.
bool loaded();

}  // namespace gl
}  // namespace eng
