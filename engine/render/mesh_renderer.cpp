/*
 * Looks up the mesh for a name on demand and remembers the result, null included, until the name
 * changes. mesh_ can be used while resolved_ is set and resolvedName_ equals meshName_.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/world.h"
#include "engine/log/log.h"
#include "engine/render/renderer.h"

namespace eng {

BW_REGISTER_COMPONENT(MeshRenderer);

void MeshRenderer::setMesh(const std::string& name) {
    meshName_ = name;
    // Forces a new lookup even for the same name, which may since have been registered to another
    // mesh.
    resolved_ = false;
}

void MeshRenderer::setMesh(std::shared_ptr<const Mesh> mesh) {
    mesh_ = std::move(mesh);
    // A mesh with an empty name is not registered, yet this renderer still draws it, since both
    // stored names are then empty and match.
    meshes::registerMesh(mesh_);
    meshName_ = mesh_ ? mesh_->name : std::string();
    resolvedName_ = meshName_;
    resolved_ = true;
}

std::shared_ptr<const Mesh> MeshRenderer::mesh() {
    // Fields may be loaded or copied into a clone without a setter: resolve on use.
    if (resolved_ && resolvedName_ == meshName_) return mesh_;
    mesh_ = meshes::find(meshName_);
    // Stored for a failed lookup too, so later calls neither search nor log again.
    resolvedName_ = meshName_;
    resolved_ = true;
    if (!mesh_ && !meshName_.empty() && object().world()) {
        std::string known;
        for (auto n : meshes::primitiveNames()) known += (known.empty() ? "" : ", ") + std::string(n);
        world().log().write("MeshRenderer on \"" + object().path() + "\": unknown mesh \"" + meshName_ +
                            "\" (known: " + known + "); drawing nothing");
    }
    return mesh_;
}

void MeshRenderer::onEnable() {
    mesh();  // an unknown name is reported now, headless or not
    world().module<Renderer>()->meshRenderers().add(this);
}
void MeshRenderer::onDisable() { world().module<Renderer>()->meshRenderers().remove(this); }

}  // namespace eng
