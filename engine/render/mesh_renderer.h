#pragma once
// Draws a mesh at its object with a simple material: a base colour, an emissive glow and an
// optional texture. Each renderer owns its material, so changing one object's colour never
// touches another.
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/core/component.h"
#include "engine/reflect/fields.h"
#include "engine/render/mesh.h"

namespace eng {

class MeshRenderer : public Component {
public:
    template <class F> static void declareFields(F& f) {
        f.field("mesh", &MeshRenderer::meshName_);
        f.field("colour", &MeshRenderer::colour_);
        f.field("emissive", &MeshRenderer::emissive_);
        f.field("texture", &MeshRenderer::texture_);
        f.field("castShadows", &MeshRenderer::castShadows_);
        f.field("receiveShadows", &MeshRenderer::receiveShadows_);
    }

    // A mesh name (see meshes::find); unknown names draw nothing and are reported once in the log.
    void setMesh(const std::string& name);
    // A mesh built in code (a sword's new blade); its name becomes meshName().
    void setMesh(std::shared_ptr<const Mesh> mesh);
    const std::string& meshName() const { return meshName_; }
    // The mesh drawn, nullptr when the name names none.
    std::shared_ptr<const Mesh> mesh();

    glm::vec4 colour() const { return colour_; }
    void setColour(glm::vec4 c) { colour_ = c; }  // alpha below 1 draws see-through
    glm::vec4 emissive() const { return emissive_; }
    void setEmissive(glm::vec4 rgbAndStrength) { emissive_ = rgbAndStrength; }
    // A PNG in the content folder ("textures/floor.png"); empty for none.
    const std::string& texture() const { return texture_; }
    void setTexture(std::string path) { texture_ = std::move(path); }
    bool castShadows() const { return castShadows_; }
    void setCastShadows(bool on) { castShadows_ = on; }
    bool receiveShadows() const { return receiveShadows_; }
    void setReceiveShadows(bool on) { receiveShadows_ = on; }

    void onEnable() override;
    void onDisable() override;

private:
    std::string meshName_ = "box";
    glm::vec4 colour_{1.f};
    glm::vec4 emissive_{0.f};  // rgb colour, w strength
    std::string texture_;
    bool castShadows_ = true;
    bool receiveShadows_ = true;

    std::shared_ptr<const Mesh> mesh_;
    std::string resolvedName_;
    bool resolved_ = false;
};

}  // namespace eng
