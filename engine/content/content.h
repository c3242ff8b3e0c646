#pragma once
// Content: the project file (build list, named scenes, layer names), and scene, template and
// data-asset files read through the declared fields of their types. Every error names the file,
// the JSON path in it and what is wrong.
//
// Paths in content files are relative to the content folder, '/' separated; absolute paths and
// ".." are refused so a data file can never reach outside the content folder.
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <typeindex>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/reflect/asset.h"
#include "engine/reflect/template_ref.h"

namespace eng {

class World;
class Object;
struct LoadContext;

struct SceneEntry {
    std::string name;
    std::string path;
    int buildIndex = -1;  // -1: a named scene outside the build list
};

class Content {
public:
    Content(World& world, std::filesystem::path dir);
    ~Content();

    const std::filesystem::path& dir() const { return dir_; }
    // The file a content path names; throws ContentError (naming `from`) when it is unsafe or missing.
    std::filesystem::path resolve(const std::string& relative, const std::string& from = "") const;
    nlohmann::json readJson(const std::string& relative, const std::string& from = "") const;

    // Project ----------------------------------------------------------------------------------
    const std::vector<std::string>& buildList();
    // By build index ("2"), by a build scene's name ("level1") or by a named scene ("sandbox").
    SceneEntry findScene(const std::string& nameOrIndex);
    int layerByName(const std::string& name);  // -1 when there is no such layer
    std::string layerName(int layer);
    // "layerCollisions": {"EnemySense": ["Player"]}: each layer named there collides only with
    // the layers it lists (both ways); every other pair collides.
    struct LayerCollisionRule {
        int layer = 0;
        std::vector<int> collidesWith;
    };
    const std::vector<LayerCollisionRule>& layerCollisions();
    // Every scene of the project: the build list in order, then the named scenes.
    std::vector<SceneEntry> scenes();

    // Files --------------------------------------------------------------------------------------
    // The root objects of a scene file, built and linked, still detached (no hook has run).
    std::vector<std::unique_ptr<Object>> buildSceneObjects(const std::string& relative);
    std::shared_ptr<const Template> loadTemplate(const std::string& relative, const std::string& from = "");
    std::shared_ptr<Asset> loadAsset(const std::string& relative, const std::string& from = "");
    // Writes an object tree back in the file form (for tools and debugging).
    nlohmann::json saveObject(const Object& object) const;
    void clearCaches();

    World& world() const { return world_; }

private:
    void loadProject();
    void loadLayerCollisions(const nlohmann::json& rules, LoadContext& c);
    std::unique_ptr<Object> buildObject(const nlohmann::json& entry, LoadContext& c);
    void applyOverrides(Object& instance, const std::string& templatePath, const nlohmann::json& overrides, LoadContext& c);

    World& world_;
    std::filesystem::path dir_;
    bool projectLoaded_ = false;
    std::vector<std::string> buildList_;
    std::map<std::string, std::string> namedScenes_;
    std::vector<std::string> layers_;
    std::vector<LayerCollisionRule> layerCollisions_;
    std::map<std::string, std::shared_ptr<const Template>> templates_;
    std::map<std::string, std::shared_ptr<Asset>> assets_;
    std::set<std::string> loading_;
    int nesting_ = 0;  // objects being built, counted across the files of templates within templates
};

// How deep objects may nest while one file loads, children within children and templates within
// templates together: deeper content is an error, not a stack overflow.
inline constexpr int kMaxObjectNesting = 64;

}  // namespace eng
