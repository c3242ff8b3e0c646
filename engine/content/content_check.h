#pragma once
// Checking content without playing it: what `bladewave --check` runs.
//
// A scene is loaded as for play but runs no hook: its roots go into a throwaway scene of the World
// (not the active one), references are resolved, and no creation pass runs. Then every component
// whose type declares a check (FieldList::check) is asked to check itself; it may walk its object,
// children, parents and the scene's roots (`scene().roots()`). Fields that components fill in their creation
// hooks are still empty, so checks work from declared fields and the hierarchy.
//
// Load errors (ContentError) become problems too, and the check goes on with the next file.
#include <memory>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "engine/core/object.h"

namespace eng {

class World;

struct ContentProblem {
    enum class Severity { Error, Warning };
    Severity severity = Severity::Error;
    std::string file;     // relative to the content folder
    std::string pointer;  // JSON pointer in the file; empty when it names no place
    std::string message;
    // For a part of a template instance: the placement that made the instance.
    std::shared_ptr<const SourceLocation> placedBy;

    bool isError() const { return severity == Severity::Error; }
    // "file: /pointer: message", warnings as "warning: file: /pointer: message"; a placement that
    // made the instance follows the message as "(placed at scenes/x.json: /objects/3)".
    std::string text() const;
};

class ContentChecker {
public:
    explicit ContentChecker(World& world) : world_(world) {}

    // Every scene of the project (the build list and the named scenes), every template file under
    // templates/ and every data asset under data/ or templates/ (each .json whose top object has
    // a "type").
    void checkAll();
    // One scene file: its load errors and the checks of its components.
    void checkScene(const std::string& relative);
    // One template or data-asset file: its load errors (a data asset's own check too).
    void checkTemplate(const std::string& relative);
    void checkAsset(const std::string& relative);

    const std::vector<ContentProblem>& problems() const { return problems_; }
    int errors() const { return errors_; }
    int warnings() const { return warnings_; }
    int scenesChecked() const { return scenes_; }
    int templatesChecked() const { return templates_; }
    int assetsChecked() const { return assets_; }
    // "content ok: 5 scenes, 31 templates, 17 data assets, 0 warnings"
    std::string summary() const;

private:
    friend class ProblemSink;
    void add(ContentProblem problem);
    // Runs `load`, turning what it throws into a problem of `file`; false when it threw.
    template <class F> bool guarded(const std::string& file, F&& load);

    World& world_;
    std::vector<ContentProblem> problems_;
    std::set<std::tuple<int, std::string, std::string, std::string, std::string>> seen_;  // one line per problem
    int errors_ = 0, warnings_ = 0;
    int scenes_ = 0, templates_ = 0, assets_ = 0;
};

}  // namespace eng
