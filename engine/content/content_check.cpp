/*
 * Loads a project's scenes, templates and data assets through Content and gathers what goes wrong
 * as a list, so one bad file does not hide the next. checkAll drives the run: the scenes first,
 * then the files under two folders, each load wrapped in guarded, which turns an exception into a
 * problem. Scene components and assets whose type has a check are then handed to it with a
 * ProblemSink. Both routes end in add, which drops repeats and keeps the counts that summary
 * prints.
 */
#include "engine/content/content_check.h"

#include <algorithm>
#include <filesystem>

#include "engine/content/content.h"
#include "engine/core/component.h"
#include "engine/core/error.h"
#include "engine/core/scene.h"
#include "engine/core/world.h"
#include "engine/reflect/type_info.h"

namespace eng {

// With pointer "/a" in x.json a warning reads "warning: x.json: /a: message", followed by the
// placement text; an empty pointer leaves out its part.
std::string ContentProblem::text() const {
    std::string t = isError() ? "" : "warning: ";
    t += pointer.empty() ? file : file + ": " + pointer;
    return t + ": " + message + SourceLocation{file, pointer, placedBy}.placementText();
}

// What a check reports to: the problem is placed where the checked part was declared.
class ProblemSink : public ContentCheck {
public:
    ProblemSink(ContentChecker& checker, SourceLocation where) : checker_(checker), where_(std::move(where)) {}
    void error(const std::string& message) override { report(ContentProblem::Severity::Error, message); }
    void warning(const std::string& message) override { report(ContentProblem::Severity::Warning, message); }

private:
    void report(ContentProblem::Severity severity, const std::string& message) {
        checker_.add({severity, where_.file, where_.pointer, message, where_.placedBy});
    }
    // Held by reference, so a sink must not outlive its checker.
    ContentChecker& checker_;
    SourceLocation where_;
};

namespace {

// The .json files under content/<folder>, as sorted content paths.
std::vector<std::string> jsonFilesUnder(const std::filesystem::path& dir, const char* folder) {
    std::vector<std::string> files;
    std::error_code ec;
    // A missing folder gives an empty list, not a problem.
    if (!std::filesystem::is_directory(dir / folder, ec)) return files;
    // Every call takes an error code: an unreadable folder or an odd name skips that entry.
    std::filesystem::recursive_directory_iterator it(dir / folder, ec), end;
    for (; !ec && it != end; it.increment(ec)) {
        std::error_code entryError;
        if (!it->is_regular_file(entryError) || it->path().extension() != ".json") continue;
        // Relative to the content folder, not to the searched one, so the result keeps its
        // "templates/" prefix and can go straight to Content.
        const auto relative = std::filesystem::relative(it->path(), dir, entryError);
        if (!entryError) files.push_back(relative.generic_string());
    }
    // Directory order is unspecified; sorting keeps the report order the same between runs.
    std::sort(files.begin(), files.end());
    return files;
}

std::string counted(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

}  // namespace

void ContentChecker::add(ContentProblem problem) {
    // The key holds the placement as text, so a template error met through two scenes is listed
    // once if file, pointer, message and placement text all match.
    std::string placement = SourceLocation{"", "", problem.placedBy}.placementText();
    if (!seen_.emplace(static_cast<int>(problem.severity), problem.file, problem.pointer, problem.message, placement).second) return;
    (problem.isError() ? errors_ : warnings_)++;
    problems_.push_back(std::move(problem));
}

// Returns false once the failure is recorded. A ContentError names its own file, which may be one
// nested in the load; other exceptions are charged to the file passed in.
template <class F>
bool ContentChecker::guarded(const std::string& file, F&& load) {
    try {
        load();
        return true;
    } catch (const ContentError& e) {
        add({ContentProblem::Severity::Error, e.file(), e.where(), e.message(), nullptr});
    } catch (const std::exception& e) {
        add({ContentProblem::Severity::Error, file, "", e.what(), nullptr});
    }
    return false;
}

void ContentChecker::checkAll() {
    Content& content = world_.content();
    std::vector<SceneEntry> scenes;
    // If this fails, scenes stays empty and the templates and data are still checked.
    guarded("project.json", [&] { scenes = content.scenes(); });
    std::set<std::string> done;
    for (auto& s : scenes)
        if (done.insert(s.path).second) checkScene(s.path);
    // A data asset may sit next to the template that uses it (a curve of an indicator).
    auto isAsset = [](const nlohmann::json& doc) { return doc.is_object() && doc.contains("type"); };
    for (auto& t : jsonFilesUnder(content.dir(), "templates")) {
        nlohmann::json doc;
        if (!guarded(t, [&] { doc = content.readJson(t); })) {
            // An unreadable file cannot be told apart as asset or template, so it counts as a
            // template.
            ++templates_;
            continue;
        }
        if (isAsset(doc)) checkAsset(t);
        else checkTemplate(t);
    }
    for (auto& a : jsonFilesUnder(content.dir(), "data")) {
        nlohmann::json doc;
        if (!guarded(a, [&] { doc = content.readJson(a); })) continue;
        if (isAsset(doc)) checkAsset(a);  // other data files are not assets
    }
}

// Counted before loading, so a scene that fails to build is still in the total.
void ContentChecker::checkScene(const std::string& relative) {
    ++scenes_;
    Content& content = world_.content();
    std::vector<std::unique_ptr<Object>> roots;
    if (!guarded(relative, [&] { roots = content.buildSceneObjects(relative); })) return;
    // Named and numbered as for play, for checks that look at their scene.
    SceneEntry entry{std::filesystem::path(relative).stem().string(), relative, -1};
    try {
        for (auto& s : content.scenes())
            if (s.path == relative) entry = s;
    } catch (const ContentError&) {
        // The project's own problem is reported by checkAll.
    }
    Scene scene(world_, entry.name, entry.buildIndex);
    // No hooks run, so checking a scene does not start its objects.
    for (auto& r : roots) scene.adoptWithoutHooks(std::move(r));
    scene.forEachComponent([&](Component& comp) {
        const TypeInfo* type = comp.typeInfo();
        if (!type || !type->check) return;
        SourceLocation where = comp.source();
        // A component without a source is reported against the scene file as a whole.
        if (where.empty()) where = {relative, "", nullptr};
        ProblemSink sink(*this, where);
        try {
            type->check(type->fromComponent(&comp), sink);
        } catch (const std::exception& e) {
            // A check that throws becomes an error on its component, and the remaining components
            // are still checked.
            sink.error("the check of " + type->name + " failed: " + e.what());
        }
    });
}

void ContentChecker::checkTemplate(const std::string& relative) {
    ++templates_;
    // Only the load is tested here; no type check runs on the result.
    guarded(relative, [&] { world_.content().loadTemplate(relative); });
}

void ContentChecker::checkAsset(const std::string& relative) {
    ++assets_;
    std::shared_ptr<Asset> asset;
    if (!guarded(relative, [&] { asset = world_.content().loadAsset(relative); })) return;
    const Asset& loaded = *asset;
    // typeid on the dereferenced object gives its dynamic type, which the registry lookup needs.
    const TypeInfo* type = TypeRegistry::instance().find(std::type_index(typeid(loaded)));
    if (!type || !type->check) return;
    ProblemSink sink(*this, {relative, "", nullptr});
    try {
        type->check(type->fromAsset(asset.get()), sink);
    } catch (const std::exception& e) {
        sink.error("the check of " + type->name + " failed: " + e.what());
    }
}

// Reads like "content ok: 1 scene, 0 templates, 2 data assets, 1 warning". It does not consult
// errors_, so it suits only a run without errors.
std::string ContentChecker::summary() const {
    return "content ok: " + counted(scenes_, "scene", "scenes") + ", " + counted(templates_, "template", "templates") + ", " +
           counted(assets_, "data asset", "data assets") + ", " + counted(warnings_, "warning", "warnings");
}

}  // namespace eng
