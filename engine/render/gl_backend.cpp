/*
 * Turns a gathered FrameData into OpenGL draws. Setup compiles the shaders and makes the shared
 * buffers; after that draw uploads the instances of all mesh batches and silhouettes into one
 * buffer, and the shadow, mesh and silhouette passes each walk it with a running offset, so
 * packing and walking must agree on the order. The 3D passes go to the framebuffer or to a smaller
 * scene target, which is stretched over the framebuffer before the screen lists. Meshes and
 * textures are uploaded on first use and cached. The passes share GL state: each sets what differs
 * for it and puts back the depth state that later ones rely on.
 */
#include "engine/render/gl_backend.h"

#include <algorithm>
#include <cstddef>
#include <filesystem>

#include <stb/stb_image.h>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/content/content.h"
#include "engine/core/error.h"
#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/platform/platform.h"
#include "engine/render/renderer.h"
#include "engine/render/shaders.h"

namespace eng {

using namespace gl;

namespace {

// The GL calls take an offset into the bound buffer through a pointer parameter, hence the cast;
// the result must not be dereferenced.
const void* byteOffset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

// The new texture stays bound on the active unit, and callers upload into it straight away without
// binding it. The filter needs no mipmaps, so a single level is enough for the texture to be
// complete.
GLuint makeTexture() {
    GLuint t = 0;
    glGenTextures(1, &t);
    glBindTexture(GL_TEXTURE_2D, t);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return t;
}

// The size of the 3D scene at this resolution scale: at least one pixel each way.
glm::ivec2 scaledSize(glm::ivec2 size, float scale) {
    // A comparison with NaN is false, so the negated test sends NaN down the full-size path
    // together with 1 and above.
    if (!(scale < 1.f)) return size;  // NaN too
    // Zero and negative scales end up at a quarter as well: 1920x1080 at 0.1 gives 480x270.
    scale = std::max(scale, 0.25f);
    // Rounding can reach zero on a tiny framebuffer: 1x1 at 0.25 rounds to 0x0, and a texture of
    // that size could not serve as a target.
    return glm::max(glm::ivec2(glm::round(glm::vec2(size) * scale)), glm::ivec2(1));
}

// glClear obeys the depth and colour masks, so both are opened first; with depth writes off, the
// old depth would survive. The colour's own alpha is ignored and the target starts opaque. The
// depth test is left on with LEQUAL, which the 3D passes build on.
void clearTarget(glm::vec4 colour) {
    glClearColor(colour.r, colour.g, colour.b, 1.f);
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearDepthf(1.f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
}

// Streams `bytes` into a buffer, letting the driver hand out fresh storage each frame.
void stream(GLenum target, GLuint buffer, const void* data, size_t bytes) {
    // The buffer stays bound to the target afterwards. spritePass counts on this when it sets its
    // attribute pointers, and for an index buffer the binding goes into whichever vertex array is
    // bound at the time.
    glBindBuffer(target, buffer);
    glBufferData(target, static_cast<GLsizeiptr>(bytes), nullptr, GL_STREAM_DRAW);
    if (bytes) glBufferSubData(target, 0, static_cast<GLsizeiptr>(bytes), data);
}

}  // namespace

// The GL functions are loaded before the object exists, because start calls them at once. If start
// fails, the unique_ptr destroys the half-built backend, the destructor frees what was already
// made, and the caller gets null with the reason in error.
std::unique_ptr<GlBackend> GlBackend::create(Platform& platform, World& world, int shadowMapSize, std::string& error) {
    if (!gl::load(platform, error)) return nullptr;
    std::unique_ptr<GlBackend> b(new GlBackend(platform, world));
    if (!b->start(shadowMapSize, error)) return nullptr;
    return b;
}

// Makes everything that does not depend on a frame's content. Any false return leaves the reason
// in error, and create then drops the backend.
bool GlBackend::start(int shadowMapSize, std::string& error) {
    gles_ = platform_.isGles();
    if (!depth_.build("depth", shaders::kDepthVertex, shaders::kDepthFragment, gles_, error) ||
        !silhouette_.build("silhouette", shaders::kSilhouetteVertex, shaders::kSilhouetteFragment, gles_, error) ||
        !sprite_.build("sprite", shaders::kSpriteVertex, shaders::kSpriteFragment, gles_, error) ||
        !ribbon_.build("ribbon", shaders::kRibbonVertex, shaders::kRibbonFragment, gles_, error) ||
        !canvas_.build("canvas", shaders::kCanvasVertex, shaders::kCanvasFragment, gles_, error) ||
        !vignette_.build("vignette", shaders::kFullScreenVertex, shaders::kVignetteFragment, gles_, error) ||
        !upscale_.build("upscale", shaders::kFullScreenVertex, shaders::kUpscaleFragment, gles_, error))
        return false;

    // Rows of image data are tightly packed. With GL's default alignment of 4, a one-channel image
    // 5 pixels wide would be read as 8 bytes a row instead of 5 and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    // The white texture also stands for "no texture": the lookups return it when there is nothing
    // to show, and meshPass and spritePass compare against it to choose untextured drawing.
    white_ = makeTexture();
    const uint8_t whitePixel[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whitePixel);

    // Shared by the shadow, mesh and silhouette passes; draw fills it once a frame.
    glGenBuffers(1, &instanceBuffer_);

    // The shadow map: a depth texture read with hardware comparison (and its 2x2 filtering).
    shadowSize_ = std::clamp(shadowMapSize, 256, 8192);
    shadowTexture_ = makeTexture();
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadowSize_, shadowSize_, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
    // The comparison gives 1 where the reference depth is no farther than the stored one, that is,
    // where nothing nearer to the light was drawn.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
    glGenFramebuffers(1, &shadowFbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadowTexture_, 0);
    // This framebuffer has only a depth attachment, so colour output and reading are switched off;
    // some desktop drivers call it incomplete otherwise.
    const GLenum none = GL_NONE;
    glDrawBuffers(1, &none);
    glReadBuffer(GL_NONE);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        error = "the shadow map framebuffer is incomplete (status " + std::to_string(status) + ")";
        return false;
    }

    // Sprites: six corners, and the quads as instances.
    const glm::vec2 corners[6] = {{-1, -1}, {1, -1}, {1, 1}, {-1, -1}, {1, 1}, {-1, 1}};
    glGenVertexArrays(1, &spriteVao_);
    glBindVertexArray(spriteVao_);
    glGenBuffers(1, &spriteCorners_);
    glBindBuffer(GL_ARRAY_BUFFER, spriteCorners_);
    glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(glm::vec2), nullptr);
    glGenBuffers(1, &spriteInstances_);
    // Attributes 1 to 5 step once per sprite while the corner in attribute 0 steps per vertex.
    // Their pointers are not set here, because spritePass moves them to the start of each batch.
    for (GLuint a = 1; a <= 5; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }

    glGenVertexArrays(1, &ribbonVao_);
    glBindVertexArray(ribbonVao_);
    glGenBuffers(1, &ribbonVertices_);
    glBindBuffer(GL_ARRAY_BUFFER, ribbonVertices_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    // A pointer call records the buffer bound at that moment. Streaming later replaces the storage
    // under the same buffer name, so these pointers are set once and stay valid from frame to
    // frame.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), byteOffset(offsetof(RibbonVertex, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), byteOffset(offsetof(RibbonVertex, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(RibbonVertex), byteOffset(offsetof(RibbonVertex, colour)));

    glGenVertexArrays(1, &canvasVao_);
    glBindVertexArray(canvasVao_);
    glGenBuffers(1, &canvasVertices_);
    glGenBuffers(1, &canvasIndices_);
    glBindBuffer(GL_ARRAY_BUFFER, canvasVertices_);
    // The index buffer binding is part of the vertex array's state, so it has to be made while
    // canvasVao_ is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, canvasIndices_);
    glEnableVertexAttribArray(0);
    glEnableVertexAttribArray(1);
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), byteOffset(offsetof(Vertex2D, position)));
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), byteOffset(offsetof(Vertex2D, uv)));
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, sizeof(Vertex2D), byteOffset(offsetof(Vertex2D, colour)));

    // For the full-screen triangles, which read no attributes: a core profile still refuses to
    // draw without a vertex array bound.
    glGenVertexArrays(1, &emptyVao_);
    glBindVertexArray(0);

    // Sampler units are stored in the program, so setting them once is enough. Unit 0 is the one
    // the passes keep active when they bind their textures.
    sprite_.use();
    glUniform1i(sprite_.uniform("uTexture"), 0);
    canvas_.use();
    glUniform1i(canvas_.uniform("uTexture"), 0);
    upscale_.use();
    glUniform1i(upscale_.uniform("uTexture"), 0);
    glUseProgram(0);

    // The lit shader without point lights is built now, so a broken one stops the start.
    if (!litProgram(0, false)) {
        error = litError_;
        return false;
    }
    // Picks up an error from the setup calls above, which do not report failure themselves, such
    // as an upload that ran out of memory.
    const GLenum e = glGetError();
    if (e != GL_NO_ERROR) {
        error = "GL error " + std::to_string(e) + " while setting up the renderer";
        return false;
    }
    return true;
}

// Needs the GL context to be current still, since the names are deleted through it.
GlBackend::~GlBackend() {
    if (!gl::loaded()) return;
    for (auto& [mesh, g] : meshes_) {
        glDeleteVertexArrays(1, &g.vao);
        glDeleteBuffers(1, &g.vertices);
        glDeleteBuffers(1, &g.indices);
    }
    // Paths that could not be loaded are cached as white_, which is shared and deleted once,
    // further down.
    for (auto& [path, t] : contentTextures_)
        if (t != white_) glDeleteTextures(1, &t);
    for (auto& [id, t] : registryTextures_) glDeleteTextures(1, &t.id);
    // GL ignores zero names in the delete calls, so objects that were never made, such as the
    // scene target when every frame was at full resolution, need no test.
    const GLuint textures[] = {white_, shadowTexture_, sceneColour_, sceneDepth_};
    glDeleteTextures(4, textures);
    const GLuint buffers[] = {instanceBuffer_, spriteCorners_, spriteInstances_, ribbonVertices_, canvasVertices_, canvasIndices_};
    glDeleteBuffers(6, buffers);
    const GLuint arrays[] = {spriteVao_, ribbonVao_, canvasVao_, emptyVao_};
    glDeleteVertexArrays(4, arrays);
    const GLuint framebuffers[] = {shadowFbo_, sceneFbo_};
    glDeleteFramebuffers(2, framebuffers);
}

// Uploads a mesh the first time its address is seen and returns the cached entry afterwards, so
// later changes to the mesh's data do not reach the GPU. An upload leaves the mesh's vertex array
// bound, but a cached hit binds nothing, so callers bind g.vao themselves.
GlBackend::GpuMesh& GlBackend::gpuMesh(const std::shared_ptr<const Mesh>& mesh) {
    auto [it, added] = meshes_.try_emplace(mesh.get());
    GpuMesh& g = it->second;
    if (!added) return g;
    g.mesh = mesh;
    const size_t n = mesh->positions.size();
    // The buffer holds three blocks one after the other, not interleaved vertices. For 100
    // vertices the positions take bytes 0 to 1199, the normals start at 1200 and the uvs at 2400,
    // 3200 bytes in all.
    const size_t positionBytes = n * sizeof(glm::vec3), normalBytes = n * sizeof(glm::vec3), uvBytes = n * sizeof(glm::vec2);
    glGenVertexArrays(1, &g.vao);
    glBindVertexArray(g.vao);
    glGenBuffers(1, &g.vertices);
    glBindBuffer(GL_ARRAY_BUFFER, g.vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(positionBytes + normalBytes + uvBytes), nullptr, GL_STATIC_DRAW);
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(positionBytes), mesh->positions.data());
    // Copied only when there is exactly one normal per vertex, as a shorter array would be read
    // past its end. The block keeps its place either way, so the uv offset does not move.
    if (mesh->normals.size() == n)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(positionBytes), static_cast<GLsizeiptr>(normalBytes), mesh->normals.data());
    if (mesh->uvs.size() == n)
        glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(positionBytes + normalBytes), static_cast<GLsizeiptr>(uvBytes), mesh->uvs.data());
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, 0, byteOffset(positionBytes));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, 0, byteOffset(positionBytes + normalBytes));
    // Per-instance attributes: 3 to 6 take the columns of the model matrix, 7 the colour and 8 the
    // emissive value. pointInstanceAttributes sets their pointers before each draw.
    for (GLuint a = 3; a <= 8; ++a) {
        glEnableVertexAttribArray(a);
        glVertexAttribDivisor(a, 1);
    }
    glGenBuffers(1, &g.indices);
    // Bound while g.vao is bound, so binding that vertex array later brings the indices along and
    // the draw calls pass only an offset, null for the start.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh->indices.size() * sizeof(uint32_t)), mesh->indices.data(), GL_STATIC_DRAW);
    g.indexCount = static_cast<GLsizei>(mesh->indices.size());
    return g;
}

// Makes the next instanced draw begin at a byte offset in the shared buffer, by moving the
// pointers rather than using a base instance, which GLES 3 lacks. The pointers go into the bound
// vertex array, so the mesh's own must be bound first.
void GlBackend::pointInstanceAttributes(size_t offset) {
    glBindBuffer(GL_ARRAY_BUFFER, instanceBuffer_);
    const GLsizei stride = sizeof(MeshInstance);
    // A matrix attribute fills four locations, one vec4 column each, 16 bytes apart. The step from
    // one instance to the next is the whole MeshInstance.
    for (GLuint i = 0; i < 4; ++i)
        glVertexAttribPointer(3 + i, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offset + offsetof(MeshInstance, model) + i * sizeof(glm::vec4)));
    glVertexAttribPointer(7, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offset + offsetof(MeshInstance, colour)));
    glVertexAttribPointer(8, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(offset + offsetof(MeshInstance, emissive)));
}

// Looks up an image by its content path and loads it on the first request. A load binds the new
// texture on the active unit, so callers must bind the result themselves after this call, not
// before.
GLuint GlBackend::contentTexture(const std::string& path) {
    if (path.empty()) return white_;
    auto it = contentTextures_.find(path);
    if (it != contentTextures_.end()) return it->second;
    GLuint result = white_;
    try {
        const std::filesystem::path file = world_.content().resolve(path);
        if (!std::filesystem::is_regular_file(file)) throw ContentError(path, "", "no such image file " + file.string());
        int w = 0, h = 0, channels = 0;
        // Asking for 4 channels makes stb expand grey or RGB files to RGBA, which is the layout
        // the upload below states.
        stbi_uc* pixels = stbi_load(file.string().c_str(), &w, &h, &channels, 4);
        if (!pixels) throw ContentError(path, "", std::string("not a readable PNG: ") + stbi_failure_reason());
        result = makeTexture();
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
        stbi_image_free(pixels);
        // The mipmaps are made from the level just uploaded, so this comes after glTexImage2D; the
        // mipmapped filter set next would leave the texture incomplete without them. Wrapping
        // becomes repeat so that uvs outside 0..1 tile.
        glGenerateMipmap(GL_TEXTURE_2D);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR_MIPMAP_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_REPEAT);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_REPEAT);
    } catch (const std::exception& e) {
        world_.log().write(std::string("renderer: ") + e.what() + "; drawing it untextured");
    }
    // Failures are remembered too, as white_, so a missing file is tried and logged once and not
    // again on each frame.
    contentTextures_[path] = result;
    return result;
}

// Keeps a GL copy of a registry image and uploads it again only when the image's version changes.
// Id 0, an unknown id and an empty image give white. As with contentTexture, the caller binds the
// result.
GLuint GlBackend::registryTexture(uint32_t id) {
    if (id == 0) return white_;
    std::shared_ptr<Image> image = TextureRegistry::instance().get(id);
    if (!image || image->width <= 0 || image->height <= 0) return white_;
    Texture& t = registryTextures_[id];
    // The id is tested as well as the version, because an entry whose image was rejected has a
    // recorded version but may have no texture.
    if (t.id && t.version == image->version) return t.id;
    const size_t texels = static_cast<size_t>(image->width) * static_cast<size_t>(image->height);
    const int channels = image->channels;
    // GL would read the full width x height x channels from memory whatever the vector holds, so a
    // short one must be stopped here: 256x256 with 4 channels needs 262144 bytes.
    if ((channels != 1 && channels != 4) || image->pixels.size() < texels * static_cast<size_t>(channels)) {
        if (t.version != image->version)
            world_.log().write("renderer: texture " + std::to_string(id) + " has " + std::to_string(image->pixels.size()) +
                               " bytes for " + std::to_string(image->width) + "x" + std::to_string(image->height) + "x" +
                               std::to_string(channels) + "; drawing it white");
        // Recording the version of a rejected image keeps it from being logged again at each draw.
        // If an earlier version was uploaded, that texture stays in use.
        t.version = image->version;
        return t.id ? t.id : white_;
    }
    // The name is made once; a new version replaces the storage under it, and the size may differ
    // from before.
    if (!t.id) t.id = makeTexture();
    glBindTexture(GL_TEXTURE_2D, t.id);
    if (channels == 1) {
        // Coverage (font atlases): white, with the value as alpha.
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, image->width, image->height, 0, GL_RED, GL_UNSIGNED_BYTE, image->pixels.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_G, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_B, GL_ONE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_A, GL_RED);
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, image->width, image->height, 0, GL_RGBA, GL_UNSIGNED_BYTE, image->pixels.data());
    }
    t.version = image->version;
    return t.id;
}

// Sets the whole blend state, so callers need not know what the last pass left. The destination's
// alpha is handled apart from its colour, to keep an opaque target opaque.
void GlBackend::setBlending(bool on, BlendMode mode) {
    if (!on) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Source 0.5 with alpha 0.5 over 0.2 gives 0.25 + 0.2 = 0.45 when additive and 0.25 + 0.1 =
    // 0.35 with alpha blending. A target alpha of 1 stays 1 in both: additive leaves it alone,
    // alpha blending gives 0.5 + 0.5.
    if (mode == BlendMode::Additive) glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    else glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
}

// Draws one whole frame and fills stats from zero; a framebuffer without area gives zero stats and
// no GL calls. Without a camera only the clear and the screen lists are drawn.
void GlBackend::draw(const FrameData& frame, std::vector<DrawList2D>& lists, const RenderSettings& settings, FrameStats& stats) {
    stats = FrameStats{};
    const glm::ivec2 size = frame.view.size;
    if (size.x <= 0 || size.y <= 0) return;

    // Every batch's instances go up in one buffer: those in view, then the shadow casters.
    instanceScratch_.clear();
    // With a first batch of 3 visible and 2 casters and a second of 1 and 4, the buffer holds 0-2
    // and 3-4, then 5 and 6-9, and silhouettes start at 10. The passes find their instances by
    // adding up the same sizes, so a change of order here must be made there too.
    for (const MeshBatch* b : frame.batches) {
        instanceScratch_.insert(instanceScratch_.end(), b->visible.begin(), b->visible.end());
        instanceScratch_.insert(instanceScratch_.end(), b->casters.begin(), b->casters.end());
    }
    const size_t firstSilhouette = instanceScratch_.size();
    for (const SilhouetteBatch& b : frame.silhouettes)
        instanceScratch_.insert(instanceScratch_.end(), b.instances.begin(), b.instances.end());
    stream(GL_ARRAY_BUFFER, instanceBuffer_, instanceScratch_.data(), instanceScratch_.size() * sizeof(MeshInstance));

    glFrontFace(GL_CW);  // our triangles wind clockwise as seen through the left-handed view
    // The scissor test would also cut off the clears below.
    glDisable(GL_SCISSOR_TEST);
    if (frame.lights.shadows) shadowPass(frame, stats);

    // Below full resolution the 3D scene goes to the smaller target and is stretched over the
    // framebuffer before the screen lists, which stay sharp. Drawing a textured triangle rather
    // than blitting works on every GLES 3 framebuffer, multisampled ones included.
    const glm::ivec2 scene = scaledSize(size, settings.resolutionScale);
    // The order of the tests matters: the target is only made or resized when a camera draws at a
    // reduced size. If it cannot be made, the scene falls back to full size.
    const bool scaled = frame.view.hasCamera && scene != size && sceneTarget(scene);
    sceneSize_ = scaled ? scene : size;
    glBindFramebuffer(GL_FRAMEBUFFER, scaled ? sceneFbo_ : 0);
    glViewport(0, 0, sceneSize_.x, sceneSize_.y);
    clearTarget(frame.view.clearColour);

    if (frame.view.hasCamera) {
        // Meshes go first because the passes after them test against the depth they leave. The
        // vignette comes last in the 3D part so that it darkens everything drawn before it, while
        // the screen lists stay untouched.
        meshPass(frame, settings, stats);
        if (!frame.silhouettes.empty()) silhouettePass(frame, firstSilhouette, settings.silhouetteMargin, stats);
        ribbonPass(frame, stats);
        spritePass(frame, stats);
        listPass(frame, lists, true, stats);
        if (settings.vignette > 0.f) vignettePass(frame, std::min(settings.vignette, 1.f), stats);
    }
    if (scaled) upscalePass(size, stats);
    listPass(frame, lists, false, stats);

    glBindVertexArray(0);
    glUseProgram(0);
    glDepthMask(GL_TRUE);
    setBlending(false);
}

// Renders the casters' depth as seen from the light. It leaves its own viewport set, so draw sets
// the viewport again before the scene.
void GlBackend::shadowPass(const FrameData& frame, FrameStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, shadowFbo_);
    glViewport(0, 0, shadowSize_, shadowSize_);
    glDepthMask(GL_TRUE);
    glClearDepthf(1.f);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes the stored depth slightly away from the light, more on steep slopes, so that lit
    // surfaces do not shadow themselves through rounding.
    glPolygonOffset(1.5f, 3.f);
    setBlending(false);
    depth_.use();
    glUniformMatrix4fv(depth_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(frame.lights.shadowViewProjection));
    size_t offset = 0;
    for (const MeshBatch* b : frame.batches) {
        // The offset moves past the visible instances, then past the casters, even when nothing is
        // drawn for this batch; otherwise later batches would read someone else's instances.
        offset += b->visible.size();
        if (!b->casters.empty()) {
            GpuMesh& g = gpuMesh(b->mesh);
            glBindVertexArray(g.vao);
            pointInstanceAttributes(offset * sizeof(MeshInstance));
            glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b->casters.size()));
            ++stats.drawCalls;
            stats.triangles += static_cast<long long>(g.indexCount / 3) * static_cast<long long>(b->casters.size());
        }
        offset += b->casters.size();
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

namespace {

// Which of the lit shader's builds holds this many point lights.
size_t pointLightBuild(int pointLights) {
    // Finds the first build with room for the lights, which needs kPointLightCounts in ascending
    // order. If the counts were 0, 4 and 8, three lights would take index 1, and twenty would stop
    // at the last, index 2.
    size_t size = 0;
    while (size + 1 < std::size(shaders::kPointLightCounts) && shaders::kPointLightCounts[size] < pointLights) ++size;
    return size;
}

int pointLightSlots(int pointLights) { return shaders::kPointLightCounts[pointLightBuild(pointLights)]; }

}  // namespace

// Builds a lit shader variant when it is first needed and caches it. On failure it returns null
// with the reason in litError_ and leaves the slot empty, so the next call tries again.
GlProgram* GlBackend::litProgram(int pointLights, bool textured) {
    const size_t size = pointLightBuild(pointLights);
    std::unique_ptr<GlProgram>& slot = litPrograms_[size][textured ? 1 : 0];
    if (slot) return slot.get();
    const std::string defines = "#define POINT_LIGHTS " + std::to_string(shaders::kPointLightCounts[size]) + "\n" +
                                (textured ? "#define TEXTURED\n" : "");
    auto program = std::make_unique<GlProgram>();
    if (!program->build("lit", shaders::kLitVertex, (defines + shaders::kLitFragment).c_str(), gles_, litError_)) {
        // A failing build is tried again on later frames; comparing with the last logged text
        // keeps the same message from filling the log.
        if (litError_ != litErrorLogged_) world_.log().write("renderer: " + litError_);
        litErrorLogged_ = litError_;
        return nullptr;
    }
    program->use();
    // These units match meshPass, which binds the batch's texture on unit 0 and the shadow map on
    // unit 1.
    glUniform1i(program->uniform("uTexture"), 0);
    glUniform1i(program->uniform("uShadowMap"), 1);
    slot = std::move(program);
    return slot.get();
}

// Uniform values belong to one program, so meshPass calls this for both the plain and the textured
// one. It leaves the given program in use.
void GlBackend::setLitUniforms(GlProgram& lit, const FrameData& frame, const RenderSettings& settings) {
    const FrameLights& l = frame.lights;
    lit.use();
    glUniformMatrix4fv(lit.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(frame.view.viewProjection));
    glUniform3fv(lit.uniform("uEye"), 1, glm::value_ptr(frame.view.eye));
    glUniform3fv(lit.uniform("uSunDirection"), 1, glm::value_ptr(l.sunDirection));
    glUniform3fv(lit.uniform("uSunColour"), 1, glm::value_ptr(l.sunColour));
    glUniform1f(lit.uniform("uHasSun"), l.hasSun ? 1.f : 0.f);
    glUniform3fv(lit.uniform("uSkyColour"), 1, glm::value_ptr(l.skyColour));
    glUniform3fv(lit.uniform("uGroundColour"), 1, glm::value_ptr(l.groundColour));
    glUniform1f(lit.uniform("uShadows"), l.shadows ? 1.f : 0.f);
    glUniform1f(lit.uniform("uShadowStrength"), l.shadowStrength);
    glUniformMatrix4fv(lit.uniform("uShadowMatrix"), 1, GL_FALSE, glm::value_ptr(l.shadowViewProjection));
    // One and a half shadow-map texels as a world distance: a texel of 0.04 gives 0.06.
    glUniform1f(lit.uniform("uShadowOffset"), l.shadowTexelWorld * 1.5f);
    glUniform1f(lit.uniform("uShadowTexel"), 1.f / float(shadowSize_));
    // Slots beyond the frame's lights hold black lights far away, which add nothing.
    const int slots = pointLightSlots(static_cast<int>(l.points.size()));
    if (slots > 0) {
        glm::vec4 positions[shaders::kMaxPointLights], colours[shaders::kMaxPointLights];
        // The loop runs over slots, not lights, so lights beyond the largest build's count are
        // left out.
        for (int i = 0; i < slots; ++i) {
            const size_t k = static_cast<size_t>(i);
            if (k < l.points.size()) {
                // The w component carries 1 / range², so a range of 10 gives 0.01. The floor keeps
                // a zero range from dividing by zero; it gives 1e6 instead.
                const float range = std::max(l.points[k].range, 1e-3f);
                positions[i] = glm::vec4(l.points[k].position, 1.f / (range * range));
                colours[i] = glm::vec4(l.points[k].colour, 1.f);
            } else {
                positions[i] = glm::vec4(frame.view.eye + glm::vec3(1e4f), 1.f);
                colours[i] = glm::vec4(0.f);
            }
        }
        glUniform4fv(lit.uniform("uPointPositionRange[0]"), slots, glm::value_ptr(positions[0]));
        glUniform4fv(lit.uniform("uPointColour[0]"), slots, glm::value_ptr(colours[0]));
    }
    glUniform1f(lit.uniform("uRim"), settings.rimStrength);
    // The fog takes the same colour the target was cleared with, so the two cannot drift apart.
    glUniform3fv(lit.uniform("uFogColour"), 1, glm::value_ptr(glm::vec3(frame.view.clearColour)));
    glUniform2f(lit.uniform("uFogRange"), settings.fogStart, settings.fogEnd);
}

// Draws the visible instances batch by batch, in the order the frame lists them. Both programs
// must exist, since a batch may need either; if one fails to build, no meshes are drawn this
// frame.
void GlBackend::meshPass(const FrameData& frame, const RenderSettings& settings, FrameStats& stats) {
    const int points = static_cast<int>(frame.lights.points.size());
    GlProgram* plain = litProgram(points, false);
    GlProgram* textured = litProgram(points, true);
    if (!plain || !textured) return;
    setLitUniforms(*textured, frame, settings);
    setLitUniforms(*plain, frame, settings);
    // The shadow map stays on unit 1 for the whole pass. Unit 0 is made active again because the
    // texture lookups and binds that follow work on the active unit.
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, shadowTexture_);
    glActiveTexture(GL_TEXTURE0);

    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    size_t offset = 0;
    for (const MeshBatch* b : frame.batches) {
        if (!b->visible.empty()) {
            setBlending(b->transparent);
            // Transparent surfaces are still tested against depth but do not write it, so they do
            // not hide what is drawn behind them afterwards.
            glDepthMask(b->transparent ? GL_FALSE : GL_TRUE);
            const GLuint texture = contentTexture(b->texture);
            (texture != white_ ? textured : plain)->use();
            glBindTexture(GL_TEXTURE_2D, texture);
            GpuMesh& g = gpuMesh(b->mesh);
            glBindVertexArray(g.vao);
            pointInstanceAttributes(offset * sizeof(MeshInstance));
            glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b->visible.size()));
            ++stats.drawCalls;
            stats.triangles += static_cast<long long>(g.indexCount / 3) * static_cast<long long>(b->visible.size());
            // Only visible instances are counted here; shadow casters and silhouettes add to the
            // draw calls and triangles but not to this number.
            stats.instances += static_cast<int>(b->visible.size());
        }
        // Skips this batch's casters too, which lie between its visible instances and the next
        // batch.
        offset += b->visible.size() + b->casters.size();
    }
    glDepthMask(GL_TRUE);
    setBlending(false);
}

// Needs the depth left by meshPass. firstInstance counts instances, not bytes, and is where draw
// placed the first silhouette, after the mesh batches.
void GlBackend::silhouettePass(const FrameData& frame, size_t firstInstance, float margin, FrameStats& stats) {
    silhouette_.use();
    glUniformMatrix4fv(silhouette_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(frame.view.viewProjection));
    glUniform3fv(silhouette_.uniform("uEye"), 1, glm::value_ptr(frame.view.eye));
    glUniform1f(silhouette_.uniform("uMargin"), std::max(margin, 0.f));
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    glDepthFunc(GL_GREATER);  // only where something nearer was drawn
    // Without depth writes each silhouette is tested against the scene and not against the others,
    // and the passes that follow still see the meshes' depth.
    glDepthMask(GL_FALSE);
    setBlending(true, BlendMode::Alpha);
    size_t offset = firstInstance;
    for (const SilhouetteBatch& b : frame.silhouettes) {
        GpuMesh& g = gpuMesh(b.mesh);
        glBindVertexArray(g.vao);
        pointInstanceAttributes(offset * sizeof(MeshInstance));
        glDrawElementsInstanced(GL_TRIANGLES, g.indexCount, GL_UNSIGNED_INT, nullptr, static_cast<GLsizei>(b.instances.size()));
        ++stats.drawCalls;
        stats.triangles += static_cast<long long>(g.indexCount / 3) * static_cast<long long>(b.instances.size());
        offset += b.instances.size();
    }
    // The ribbon, sprite and world list passes do not set a depth function of their own, so
    // GREATER must not be left behind.
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    setBlending(false);
}

void GlBackend::ribbonPass(const FrameData& frame, FrameStats& stats) {
    const size_t alpha = frame.alphaRibbons.size(), additive = frame.additiveRibbons.size();
    if (alpha + additive == 0) return;
    // Both kinds go up in one upload, alpha first. With 30 alpha and 12 additive vertices, the
    // second draw starts at vertex 30.
    std::vector<RibbonVertex> all;
    all.reserve(alpha + additive);
    all.insert(all.end(), frame.alphaRibbons.begin(), frame.alphaRibbons.end());
    all.insert(all.end(), frame.additiveRibbons.begin(), frame.additiveRibbons.end());
    glBindVertexArray(ribbonVao_);
    stream(GL_ARRAY_BUFFER, ribbonVertices_, all.data(), all.size() * sizeof(RibbonVertex));
    ribbon_.use();
    glUniformMatrix4fv(ribbon_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(frame.view.viewProjection));
    // Ribbons can be seen from either side, so nothing is culled. The depth test stays on with
    // writes off: meshes in front hide them, but they do not hide each other.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    if (alpha) {
        setBlending(true, BlendMode::Alpha);
        glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(alpha));
        ++stats.drawCalls;
        stats.triangles += static_cast<long long>(alpha / 3);
    }
    if (additive) {
        setBlending(true, BlendMode::Additive);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(alpha), static_cast<GLsizei>(additive));
        ++stats.drawCalls;
        stats.triangles += static_cast<long long>(additive / 3);
    }
    glDepthMask(GL_TRUE);
}

// Draws each batch as instanced quads in the order given, far first, since blending depends on it.
void GlBackend::spritePass(const FrameData& frame, FrameStats& stats) {
    if (frame.sprites.empty()) return;
    std::vector<SpriteInstance> all;
    for (auto& b : frame.sprites) all.insert(all.end(), b.sprites.begin(), b.sprites.end());
    if (all.empty()) return;
    glBindVertexArray(spriteVao_);
    stream(GL_ARRAY_BUFFER, spriteInstances_, all.data(), all.size() * sizeof(SpriteInstance));
    sprite_.use();
    glUniformMatrix4fv(sprite_.uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(frame.view.viewProjection));
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    const GLsizei stride = sizeof(SpriteInstance);
    size_t first = 0;
    for (auto& b : frame.sprites) {
        if (b.sprites.empty()) continue;
        // Each batch starts where the last one ended, so the instance pointers are moved by the
        // number of sprites already drawn. They refer to spriteInstances_, which stream left
        // bound.
        const size_t base = first * sizeof(SpriteInstance);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(SpriteInstance, centre)));
        glVertexAttribPointer(2, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(SpriteInstance, axisX)));
        glVertexAttribPointer(3, 3, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(SpriteInstance, axisY)));
        glVertexAttribPointer(4, 4, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(SpriteInstance, colour)));
        glVertexAttribPointer(5, 1, GL_FLOAT, GL_FALSE, stride, byteOffset(base + offsetof(SpriteInstance, shape)));
        setBlending(true, b.blending);
        const GLuint texture = contentTexture(b.texture);
        glBindTexture(GL_TEXTURE_2D, texture);
        glUniform1f(sprite_.uniform("uTextured"), texture != white_ ? 1.f : 0.f);
        glDrawArraysInstanced(GL_TRIANGLES, 0, 6, static_cast<GLsizei>(b.sprites.size()));
        ++stats.drawCalls;
        stats.triangles += static_cast<long long>(b.sprites.size()) * 2;
        first += b.sprites.size();
    }
    glDepthMask(GL_TRUE);
}

// Runs twice a frame: for lists placed in the world, inside the scene and tested against its
// depth, and for screen lists, on the framebuffer after any upscaling.
void GlBackend::listPass(const FrameData& frame, std::vector<DrawList2D>& lists, bool worldLists, FrameStats& stats) {
    std::vector<const DrawList2D*> order;
    for (auto& l : lists)
        if (l.worldSpace == worldLists && !l.commands.empty() && !l.indices.empty()) order.push_back(&l);
    if (order.empty()) return;
    const FrameView& v = frame.view;
    if (worldLists) {
        // Depth is measured along the view direction to the list's origin, the translation column
        // of its transform. From an eye at z 0 looking along +z, a list at z 5 is drawn before one
        // at z 2. The stable sort keeps equal ones in their given order.
        auto depth = [&](const DrawList2D* l) { return glm::dot(glm::vec3(l->transform[3]) - v.eye, v.forward); };
        std::stable_sort(order.begin(), order.end(), [&](auto* a, auto* b) { return depth(a) > depth(b); });
        glEnable(GL_DEPTH_TEST);
    } else {
        std::stable_sort(order.begin(), order.end(), [](auto* a, auto* b) { return a->sortOrder < b->sortOrder; });
        glDisable(GL_DEPTH_TEST);
    }
    // Maps pixels with the origin at the top left and y downwards: (0, 0) goes to clip (-1, 1). It
    // uses the full framebuffer size, not the scaled scene's.
    const glm::mat4 screen = glm::ortho(0.f, float(v.size.x), float(v.size.y), 0.f, -1.f, 1.f);
    glBindVertexArray(canvasVao_);
    canvas_.use();
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    setBlending(true, BlendMode::Alpha);
    for (const DrawList2D* l : order) {
        const glm::mat4 m = worldLists ? v.viewProjection * l->transform : screen;
        glUniformMatrix4fv(canvas_.uniform("uMatrix"), 1, GL_FALSE, glm::value_ptr(m));
        stream(GL_ARRAY_BUFFER, canvasVertices_, l->vertices.data(), l->vertices.size() * sizeof(Vertex2D));
        // Needs canvasVao_ bound, as it is here, because the index buffer binding is recorded in
        // the current vertex array.
        stream(GL_ELEMENT_ARRAY_BUFFER, canvasIndices_, l->indices.data(), l->indices.size() * sizeof(uint32_t));
        for (const DrawCommand2D& c : l->commands) {
            // A command reaching past the indices is skipped, as the GPU would read outside the
            // buffer: first 90 with count 12 in a list of 100. Widening before the addition keeps
            // large 32-bit values from wrapping round.
            if (c.indexCount == 0 || size_t(c.firstIndex) + c.indexCount > l->indices.size()) continue;
            glBindTexture(GL_TEXTURE_2D, registryTexture(c.texture));
            glUniform4fv(canvas_.uniform("uClip"), 1, glm::value_ptr(c.clipRect));
            glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(c.indexCount), GL_UNSIGNED_INT, byteOffset(size_t(c.firstIndex) * sizeof(uint32_t)));
            ++stats.drawCalls;
            stats.triangles += c.indexCount / 3;
        }
    }
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

void GlBackend::vignettePass(const FrameData& frame, float strength, FrameStats& stats) {
    glBindVertexArray(emptyVao_);
    vignette_.use();
    glUniform1f(vignette_.uniform("uStrength"), strength);
    const float aspect = frame.view.size.y > 0 ? float(frame.view.size.x) / float(frame.view.size.y) : 1.f;
    // The aspect is split evenly between the axes so that the product stays 1: 16:9 gives about
    // 1.33 and 0.75, a square gives 1 and 1.
    glUniform2f(vignette_.uniform("uAspect"), std::sqrt(aspect), 1.f / std::sqrt(aspect));
    // The triangle covers the whole view and must not be rejected by the scene's depth. With the
    // test off, depth is not written either.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    setBlending(true, BlendMode::Alpha);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
    glEnable(GL_DEPTH_TEST);
}

// Returns true once the offscreen target exists at this size, and does nothing when it already
// does. False tells draw to use the framebuffer instead.
bool GlBackend::sceneTarget(glm::ivec2 size) {
    if (sceneTargetFailed_) return false;
    if (size == targetSize_) return true;
    if (!sceneFbo_) {
        sceneColour_ = makeTexture();
        sceneDepth_ = makeTexture();
        // These two apply to sceneDepth_, which makeTexture bound last. GLES does not filter plain
        // depth textures linearly, while the colour keeps its linear filter for the stretch.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
        glGenFramebuffers(1, &sceneFbo_);
    }
    // A resize or a new scale makes the target again at the new size.
    glBindTexture(GL_TEXTURE_2D, sceneColour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glBindTexture(GL_TEXTURE_2D, sceneDepth_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size.x, size.y, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColour_, 0);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, sceneDepth_, 0);
    const GLenum status = glCheckFramebufferStatus(GL_FRAMEBUFFER);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (status != GL_FRAMEBUFFER_COMPLETE) {
        world_.log().write("renderer: the " + std::to_string(size.x) + "x" + std::to_string(size.y) +
                           " scene target is incomplete (status " + std::to_string(status) +
                           "); drawing at full resolution");
        // Not tried again after a failure, so the message is logged once and later frames go
        // straight to full resolution.
        sceneTargetFailed_ = true;
        return false;
    }
    // Recorded only after the completeness check, so the early return above cannot report a target
    // that was never finished.
    targetSize_ = size;
    return true;
}

void GlBackend::upscalePass(glm::ivec2 size, FrameStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, size.x, size.y);
    // Cleared though every pixel is drawn over: a tiled GPU then need not load the old frame.
    clearTarget(glm::vec4(0.f, 0.f, 0.f, 1.f));
    // clearTarget has just switched the depth test on; the stretched image needs none, and it is
    // enabled again at the end.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    setBlending(false);
    glBindVertexArray(emptyVao_);
    upscale_.use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, sceneColour_);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++stats.drawCalls;
    ++stats.triangles;
    glEnable(GL_DEPTH_TEST);
}

// Reads the framebuffer back as RGBA with the top row first. It has to run after draw and before
// the buffers are swapped, as the back buffer's content is undefined after that. On failure it
// returns false and leaves rgba as it was.
bool GlBackend::capture(std::vector<uint8_t>& rgba, int& width, int& height) {
    const glm::ivec2 size = platform_.framebufferSize();
    if (size.x <= 0 || size.y <= 0) return false;
    width = size.x;
    height = size.y;
    const size_t row = static_cast<size_t>(width) * 4;
    std::vector<uint8_t> raw(row * static_cast<size_t>(height));
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
    if (glGetError() != GL_NO_ERROR) return false;
    // Rows are copied in reverse order: with a height of 3, output row 0 comes from raw row 2 and
    // output row 2 from raw row 0.
    rgba.resize(raw.size());
    for (int y = 0; y < height; ++y)  // GL's rows start at the bottom
        std::copy_n(raw.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(height - 1 - y)), row,
                    rgba.begin() + static_cast<std::ptrdiff_t>(row * static_cast<size_t>(y)));
    // Makes the image opaque whatever alpha the framebuffer held; i starts at 3 because alpha is
    // the fourth byte of each pixel.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
    return true;
}

}  // namespace eng
