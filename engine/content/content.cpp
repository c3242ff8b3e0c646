/*
 * Turns the JSON files of the content folder into project settings, object trees, templates and
 * data assets, and an object tree back into JSON. Files come in through resolve and readJson, and
 * a LoadContext keeps track of the place being read for error messages. buildObject does the main
 * work: it clones a template or makes an empty object, applies the entry's settings, calls itself
 * for children and finishes with the overrides. References to objects wait in the context's
 * deferred list until resolveAll runs them on the finished tree. Project settings are read on
 * first need; templates and assets are cached by path until clearCaches.
 */
#include "engine/content/content.h"

#include <charconv>
#include <fstream>
#include <functional>
#include <sstream>

#include "engine/core/clone.h"
#include "engine/core/component.h"
#include "engine/core/error.h"
#include "engine/core/object.h"
#include "engine/core/world.h"
#include "engine/reflect/fields.h"
#include "engine/reflect/json_text.h"

namespace eng {

using nlohmann::json;

namespace {

// Finds objects among detached roots: a scene's ("Root/Child") or a template's ("Child", ".").
class RootsResolver : public RefResolver {
public:
    RootsResolver(const std::vector<std::unique_ptr<Object>>& roots, bool relativeToFirst)
        : roots_(roots), relative_(relativeToFirst) {}
    Object* findObject(std::string_view path) const override {
        if (relative_) return roots_.empty() ? nullptr : roots_.front()->find(path);
        // The part before the first slash picks a root by name and the rest is looked up beneath
        // it. The first root with that name decides the result, even when the rest of the path is
        // not found there.
        auto slash = path.find('/');
        std::string_view first = path.substr(0, slash);
        for (auto& r : roots_)
            if (r->name() == first) return slash == std::string_view::npos ? r.get() : r->find(path.substr(slash + 1));
        return nullptr;
    }

private:
    // A reference, not a copy: the resolver is made for one resolveAll call and must not outlive
    // the list.
    const std::vector<std::unique_ptr<Object>>& roots_;
    bool relative_;
};

// A reference field may name an object that is built later in the file, so the lookups wait until
// every object of the tree exists. The list is emptied afterwards so that no lookup runs twice.
void resolveAll(LoadContext& c, const RefResolver& r) {
    for (auto& d : c.deferred) d(r);
    c.deferred.clear();
}

// Marks a file as being loaded, so a file that includes itself is an error, not a stack overflow.
class LoadingMark {
public:
    LoadingMark(std::set<std::string>& loading, const std::string& file, const std::string& from, const char* kind)
        : loading_(loading), file_(file) {
        // If a.json includes b.json and b.json includes a.json, the second insert of a.json fails
        // and the error names b.json as the file at fault. A constructor that throws gets no
        // destructor call, so the mark set by the outer load of a.json stays until that load
        // itself ends.
        if (!loading_.insert(file).second)
            throw ContentError(from.empty() ? file : from, "", std::string(kind) + " \"" + file + "\" includes itself");
    }
    // Runs on failure too, so a file that could not be loaded can be tried again later.
    ~LoadingMark() { loading_.erase(file_); }
    LoadingMark(const LoadingMark&) = delete;
    LoadingMark& operator=(const LoadingMark&) = delete;

private:
    std::set<std::string>& loading_;
    std::string file_;
};

void expectObject(const json& v, LoadContext& c, const char* what) {
    // Callers go straight on to iterate or look up members, so they rely on fail() not returning.
    if (!v.is_object()) c.fail(std::string("expected ") + what + " (a JSON object), found " + kindOf(v));
}

using Location = std::shared_ptr<const SourceLocation>;

Location locationHere(const LoadContext& c) { return std::make_shared<const SourceLocation>(SourceLocation{c.file, c.pointer, nullptr}); }

// `location` with `outer` appended as the outermost placement; parts that shared a location share
// the new one.
Location placedBy(const Location& location, const Location& outer, std::map<const SourceLocation*, Location>& done) {
    // Walks to the end of the placement chain and hangs the new place there. A sword placed by
    // hero.json, which is now placed by arena.json, reads sword, hero, arena. The links are const
    // and shared with the cached template, so they are copied rather than changed; the map makes
    // parts that had one link in common share one copy.
    if (!location) return outer;
    if (auto it = done.find(location.get()); it != done.end()) return it->second;
    auto moved = std::make_shared<const SourceLocation>(SourceLocation{location->file, location->pointer, placedBy(location->placedBy, outer, done)});
    done[location.get()] = moved;
    return moved;
}

// Far enough for any arena, near enough that physics and cameras never reach infinity. A scale of 0
// is allowed: grow-in effects start from it.
const FieldLimits kPositionLimits = between(-100000, 100000);
const FieldLimits kScaleLimits = between(-10000, 10000);

void checkWithin(const glm::vec3& v, const FieldLimits& limits, LoadContext& c) {
    // The test is written as "not inside" so that NaN, which fails both comparisons, is refused as
    // well. The scope adds the axis index to the place of the error, 1 for y.
    for (int i = 0; i < 3; ++i)
        if (!(v[i] >= limits.min && v[i] <= limits.max)) {
            LoadContext::Scope element(c, static_cast<size_t>(i));
            c.fail(limitsMessage(limits, v[i]));
        }
}

// "Name" or "Name#n": the n-th (from 0) of the parts so named.
std::pair<std::string_view, size_t> nameAndIndex(std::string_view text, LoadContext& c) {
    // "Spawn#2" gives {"Spawn", 2} and plain "Spawn" gives {"Spawn", 0}. Nothing after '#',
    // trailing characters as in "#1x" and a number too large for the index are all refused. The
    // returned name is a view into `text`, which must outlive it.
    auto hash = text.find('#');
    if (hash == std::string_view::npos) return {text, 0};
    size_t index = 0;
    auto digits = text.substr(hash + 1);
    auto r = std::from_chars(digits.data(), digits.data() + digits.size(), index);
    if (digits.empty() || r.ec != std::errc() || r.ptr != digits.data() + digits.size())
        c.fail("\"" + std::string(text) + "\": '#' is followed by the index (from 0) of the part so named");
    return {text.substr(0, hash), index};
}

std::string describePart(std::string_view path) {
    return path.empty() || path == "." ? std::string("the instance's root") : "object \"" + std::string(path) + "\"";
}

// "" or "." is the instance itself; "Body/Sword"; "Spawn#1" is the second child named Spawn.
Object* findPart(Object& instance, std::string_view path, const std::string& templatePath, LoadContext& c) {
    if (path.empty() || path == ".") return &instance;
    Object* cur = &instance;
    std::string_view rest = path;
    // One path segment per round. The walk ends after the last segment or as soon as a segment has
    // no match; both ways lead to the check for null below.
    while (cur) {
        auto slash = rest.find('/');
        auto [name, index] = nameAndIndex(rest.substr(0, slash), c);
        if (name.empty()) c.fail("an empty name in the path \"" + std::string(path) + "\"");
        Object* next = nullptr;
        size_t seen = 0;
        // The counter goes up only on children whose name matches. For "Spawn#1" the first Spawn
        // compares 0 with 1 and is passed over, the second compares 1 with 1 and is taken, however
        // many other children stand between them.
        for (auto& ch : cur->children())
            if (ch->name() == name && seen++ == index) {
                next = ch.get();
                break;
            }
        cur = next;
        if (slash == std::string_view::npos) break;
        rest = rest.substr(slash + 1);
    }
    if (!cur) c.fail("no object at \"" + std::string(path) + "\" in this instance of \"" + templatePath + "\"");
    return cur;
}

}  // namespace

Content::Content(World& world, std::filesystem::path dir) : world_(world), dir_(std::move(dir)) {}
Content::~Content() = default;

// `from` is the file that named this path and takes the blame in the error; without one the path
// itself does.
std::filesystem::path Content::resolve(const std::string& relative, const std::string& from) const {
    auto refuse = [&](const std::string& why) -> std::filesystem::path {
        throw ContentError(from.empty() ? relative : from, "", why);
    };
    if (relative.empty()) refuse("empty content path");
    std::filesystem::path p(relative);
    if (p.is_absolute()) refuse("content path \"" + relative + "\" must be relative to the content folder");
    // Compares whole path parts, so "a..b" is a legal name, while "maps/../x" is refused even
    // though it would end up inside the folder.
    for (auto& part : p)
        if (part == "..") refuse("content path \"" + relative + "\" may not leave the content folder");
    return dir_ / p;
}

json Content::readJson(const std::string& relative, const std::string& from) const {
    auto file = resolve(relative, from);
    const std::string named = from.empty() ? "" : " (named in " + from + ")";
    std::error_code ec;
    const auto status = std::filesystem::status(file, ec);
    // The system's reason is added only when it says more than that the file is missing, for
    // example a denied permission.
    if (!std::filesystem::exists(status))
        throw ContentError(relative, "", "cannot open " + file.string() + (ec && ec != std::errc::no_such_file_or_directory ? ": " + ec.message() : "") + named);
    // On some systems a stream opens a folder without complaint and fails only on reading, so the
    // kind of file is checked first.
    if (!std::filesystem::is_regular_file(status)) throw ContentError(relative, "", file.string() + " is not a regular file" + named);
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ContentError(relative, "", "cannot open " + file.string() + named);
    std::stringstream ss;
    ss << in.rdbuf();
    if (in.bad()) throw ContentError(relative, "", "cannot read " + file.string() + named);
    JsonTextRules rules;
    rules.comments = true;
    rules.uniqueKeys = true;
    return readJsonText(ss.str(), relative, rules);
}

// Project ---------------------------------------------------------------------------------------

void Content::loadProject() {
    if (projectLoaded_) return;
    projectLoaded_ = true;
    // These defaults stand when there is no project.json, which is not an error: layer 0 is
    // "Default" and the other 31 have no name.
    layers_.assign(32, "");
    layers_[0] = "Default";
    std::error_code ec;
    if (!std::filesystem::exists(dir_ / "project.json", ec)) return;
    const std::string file = "project.json";
    json doc = readJson(file);
    LoadContext c;
    c.file = file;
    c.content = this;
    expectObject(doc, c, "the project");
    const json* collisions = nullptr;  // read once every layer has its name
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        LoadContext::Scope s(c, it.key());
        if (it.key() == "scenes") {
            FieldCodec<std::vector<std::string>>::load(it.value(), buildList_, c);
        } else if (it.key() == "namedScenes") {
            expectObject(it.value(), c, "a map of scene names to files");
            for (auto n = it.value().begin(); n != it.value().end(); ++n) {
                LoadContext::Scope s2(c, n.key());
                std::string path;
                FieldCodec<std::string>::load(n.value(), path, c);
                namedScenes_[n.key()] = path;
            }
        } else if (it.key() == "layers") {
            expectObject(it.value(), c, "a map of layer numbers to names");
            for (auto l = it.value().begin(); l != it.value().end(); ++l) {
                LoadContext::Scope s2(c, l.key());
                int index = -1;
                auto r = std::from_chars(l.key().data(), l.key().data() + l.key().size(), index);
                if (r.ec != std::errc() || index < 0 || index > 31) c.fail("layer numbers are 0..31");
                FieldCodec<std::string>::load(l.value(), layers_[static_cast<size_t>(index)], c);
            }
        } else if (it.key() == "layerCollisions") {
            expectObject(it.value(), c, "a map of layer names to the layers they collide with");
            collisions = &it.value();
        } else {
            c.fail("unknown project setting \"" + it.key() + "\"");
        }
    }
    // nlohmann::json walks object keys in sorted order, which puts "layerCollisions" before
    // "layers". Applied inside the loop, the rules would look up names that had not been read yet.
    if (collisions) loadLayerCollisions(*collisions, c);
}

void Content::loadLayerCollisions(const json& rules, LoadContext& c) {
    LoadContext::Scope s(c, "layerCollisions");
    // Turns a layer name into its number. An empty name is refused, because it would otherwise
    // match the first layer without a name; if two layers share a name, the lower number wins.
    auto layerNamed = [this, &c](const std::string& name) {
        for (size_t i = 0; i < layers_.size(); ++i)
            if (!name.empty() && layers_[i] == name) return static_cast<int>(i);
        c.fail("no layer named \"" + name + "\" in \"layers\"");
        return -1;
    };
    // With layer 3 named Player and layer 6 named Ground, "Player": ["Ground"] becomes a rule for
    // layer 3 holding {6}. The rule is stored one way, as written; no matching rule for layer 6 is
    // added here.
    for (auto r = rules.begin(); r != rules.end(); ++r) {
        LoadContext::Scope s2(c, r.key());
        LayerCollisionRule rule;
        rule.layer = layerNamed(r.key());
        std::vector<std::string> names;
        FieldCodec<std::vector<std::string>>::load(r.value(), names, c);
        for (size_t i = 0; i < names.size(); ++i) {
            LoadContext::Scope s3(c, std::to_string(i));
            rule.collidesWith.push_back(layerNamed(names[i]));
        }
        layerCollisions_.push_back(std::move(rule));
    }
}

const std::vector<Content::LayerCollisionRule>& Content::layerCollisions() {
    loadProject();
    return layerCollisions_;
}

const std::vector<std::string>& Content::buildList() {
    loadProject();
    return buildList_;
}

// A scene in the build list has no name of its own and goes by its file name: "scenes/Arena.json"
// is "Arena".
static std::string stemOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

std::vector<SceneEntry> Content::scenes() {
    loadProject();
    std::vector<SceneEntry> all;
    // A build scene carries its position in the list as its index; the named scenes that follow
    // carry -1.
    for (size_t i = 0; i < buildList_.size(); ++i) all.push_back({stemOf(buildList_[i]), buildList_[i], static_cast<int>(i)});
    for (auto& [name, path] : namedScenes_) all.push_back({name, path, -1});
    return all;
}

SceneEntry Content::findScene(const std::string& nameOrIndex) {
    loadProject();
    int index = -1;
    auto r = std::from_chars(nameOrIndex.data(), nameOrIndex.data() + nameOrIndex.size(), index);
    // Only text that is a number from end to end counts as a build index: "2" does, "2nd" goes on
    // to the name search. A number out of range is an error at once, so a scene whose name is just
    // digits cannot be reached by that name here.
    if (r.ec == std::errc() && r.ptr == nameOrIndex.data() + nameOrIndex.size()) {
        if (index < 0 || index >= static_cast<int>(buildList_.size()))
            throw ContentError("project.json", "/scenes", "no scene with build index " + nameOrIndex + " (the build has " +
                                                              std::to_string(buildList_.size()) + ")");
        return {stemOf(buildList_[static_cast<size_t>(index)]), buildList_[static_cast<size_t>(index)], index};
    }
    // Names in the build list come before named scenes, so a build scene hides a named one that is
    // called the same.
    for (size_t i = 0; i < buildList_.size(); ++i)
        if (stemOf(buildList_[i]) == nameOrIndex) return {nameOrIndex, buildList_[i], static_cast<int>(i)};
    if (auto it = namedScenes_.find(nameOrIndex); it != namedScenes_.end()) return {it->first, it->second, -1};
    throw ContentError("project.json", "", "no scene named \"" + nameOrIndex + "\"");
}

int Content::layerByName(const std::string& name) {
    loadProject();
    // Layers without a name are passed over, so an empty name gives -1 and not the first free
    // layer. buildObject turns the -1 into an error at the entry.
    for (size_t i = 0; i < layers_.size(); ++i)
        if (!layers_[i].empty() && layers_[i] == name) return static_cast<int>(i);
    return -1;
}

std::string Content::layerName(int layer) {
    loadProject();
    // A number outside 0..31 gives the same empty text as a layer without a name.
    return layer >= 0 && layer < 32 ? layers_[static_cast<size_t>(layer)] : "";
}

// Objects -----------------------------------------------------------------------------------------

std::unique_ptr<Object> Content::buildObject(const json& entry, LoadContext& c) {
    expectObject(entry, c, "an object");
    if (nesting_ >= kMaxObjectNesting)
        c.fail("objects nest deeper than " + std::to_string(kMaxObjectNesting) +
               " levels (children within children and templates within templates)");
    // The depth is kept in a member, not passed along, because a template inside an entry goes
    // through loadTemplate and comes back into buildObject with a new context. The destructor
    // lowers it again when a load throws, so one bad file does not use up levels for the next.
    struct Nested {
        int& depth;
        explicit Nested(int& d) : depth(++d) {}
        ~Nested() { --depth; }
    } nested(nesting_);
    std::unique_ptr<Object> o;
    Location here = locationHere(c);
    std::shared_ptr<const Template> tmpl;
    if (auto t = entry.find("template"); t != entry.end()) {
        LoadContext::Scope s(c, "template");
        if (!t->is_string()) c.fail("expected a template file path, found " + kindOf(*t));
        tmpl = loadTemplateForField(t->get<std::string>(), c);
        // The cached template is never handed out itself. Each entry gets its own copy, so the
        // settings applied below leave other instances alone.
        o = cloneTree(*tmpl->root);
        // The parts keep the template's locations, now placed by this entry.
        std::map<const SourceLocation*, Location> done;
        std::function<void(Object&)> place = [&](Object& part) {
            part.source_ = placedBy(part.source_, here, done);
            for (auto& comp : part.components_) comp->source_ = placedBy(comp->source_, here, done);
            for (auto& ch : part.children_) place(*ch);
        };
        place(*o);
    } else {
        o = std::make_unique<Object>();
    }
    // Replaces the chain that the root has just been given: the root is reported at this entry
    // itself, while its components and the parts below keep their place in the template file.
    o->source_ = here;
    for (auto it = entry.begin(); it != entry.end(); ++it) {
        const std::string& key = it.key();
        const json& v = it.value();
        LoadContext::Scope s(c, key);
        // Both are handled outside the loop. The template has to be there before other keys can
        // change its copy, and the overrides wait until those keys are done.
        if (key == "template" || key == "overrides") {
            continue;
        } else if (key == "name") {
            std::string n;
            FieldCodec<std::string>::load(v, n, c);
            // findPart splits paths at '/' and reads '#' as an index, so a name holding either
            // could not be addressed.
            if (n.empty() || n.find('/') != std::string::npos || n.find('#') != std::string::npos)
                c.fail("an object name must be non-empty and hold no '/' or '#'");
            o->setName(n);
        } else if (key == "active") {
            bool a = true;
            FieldCodec<bool>::load(v, a, c);
            o->setActive(a);
        } else if (key == "layer") {
            if (v.is_string()) {
                int l = layerByName(v.get<std::string>());
                if (l < 0) c.fail("unknown layer \"" + v.get<std::string>() + "\" (see project.json)");
                o->setLayer(l);
            } else {
                int l = 0;
                FieldCodec<int>::load(v, l, c);
                if (l < 0 || l > 31) c.fail("layer must be 0..31");
                o->setLayer(l);
            }
        } else if (key == "position") {
            glm::vec3 p;
            // Starts from the template's value as cloned; an entry that leaves this key out keeps
            // the position the template gave.
            FieldCodec<glm::vec3>::load(v, p, c);
            checkWithin(p, kPositionLimits, c);
            o->transform().setLocalPosition(p);
        } else if (key == "rotation") {
            glm::quat q;
            FieldCodec<glm::quat>::load(v, q, c);
            o->transform().setLocalRotation(q);
        } else if (key == "scale") {
            glm::vec3 sc;
            FieldCodec<glm::vec3>::load(v, sc, c);
            checkWithin(sc, kScaleLimits, c);
            o->transform().setLocalScale(sc);
        } else if (key == "components") {
            if (!v.is_array()) c.fail("expected a list of components, found " + kindOf(v));
            for (size_t i = 0; i < v.size(); ++i) {
                LoadContext::Scope si(c, i);
                const json& ce = v[i];
                expectObject(ce, c, "a component");
                auto type = ce.find("type");
                if (type == ce.end() || !type->is_string()) c.fail("a component needs a \"type\"");
                const TypeInfo* info = TypeRegistry::instance().find(type->get<std::string>());
                if (!info || info->kind != TypeInfo::Kind::Component)
                    c.fail("unknown component type \"" + type->get<std::string>() + "\"");
                if (!info->createComponent) c.fail("component type \"" + info->name + "\" is abstract and cannot be placed");
                // On a template instance this adds to the components that came with the template,
                // even one of a type it already has. Changing one of those takes "overrides".
                Component* comp = o->addComponent(*info);
                comp->source_ = locationHere(c);
                if (auto en = ce.find("enabled"); en != ce.end()) {
                    LoadContext::Scope se(c, "enabled");
                    bool e = true;
                    FieldCodec<bool>::load(*en, e, c);
                    comp->setEnabled(e);
                }
                loadDeclaredFields(*info, info->fromComponent(comp), ce, c, {"type", "enabled"});
            }
        } else if (key == "children") {
            if (!v.is_array()) c.fail("expected a list of objects, found " + kindOf(v));
            for (size_t i = 0; i < v.size(); ++i) {
                LoadContext::Scope si(c, i);
                auto child = buildObject(v[i], c);
                // Kept because the move below empties `child`. The parent's list owns the child;
                // parent_ is only the way back.
                Object* raw = child.get();
                // A detached parent adopts the child directly; no hooks run on detached trees.
                o->children_.push_back(std::move(child));
                raw->parent_ = o.get();
                raw->refreshActiveInHierarchy(o->activeSelf());
            }
        } else {
            c.fail("unknown object setting \"" + key + "\"");
        }
    }
    // An instance may leave its name out and then goes by the name of the template's root.
    if (entry.find("name") == entry.end() && entry.find("template") == entry.end()) c.fail("an object needs a \"name\"");
    // Last, so they also reach what this entry added to the instance.
    if (auto ov = entry.find("overrides"); ov != entry.end()) {
        LoadContext::Scope s(c, "overrides");
        if (!tmpl) c.fail("\"overrides\" set parts of a template instance; this object has no \"template\"");
        applyOverrides(*o, tmpl->path, *ov, c);
    }
    return o;
}

// "overrides": {"<path in the instance>": {"active": false, "<Type>[#n]": {"enabled": false, "<field>": value}}}
void Content::applyOverrides(Object& instance, const std::string& templatePath, const json& overrides, LoadContext& c) {
    expectObject(overrides, c, "a map of paths in the instance to their overrides");
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
        LoadContext::Scope s(c, it.key());
        // Paths start at the instance, not at its name, so renaming the instance in the same entry
        // does not break them. No override renames or adds an object, so a path means the same for
        // every entry of the map.
        Object* part = findPart(instance, it.key(), templatePath, c);
        expectObject(it.value(), c, "the overrides of one object");
        for (auto jt = it.value().begin(); jt != it.value().end(); ++jt) {
            LoadContext::Scope s2(c, jt.key());
            if (jt.key() == "active") {
                bool a = true;
                FieldCodec<bool>::load(jt.value(), a, c);
                part->setActive(a);
                continue;
            }
            auto [typeName, index] = nameAndIndex(jt.key(), c);
            const TypeInfo* info = TypeRegistry::instance().find(typeName);
            if (!info || info->kind != TypeInfo::Kind::Component)
                c.fail("unknown component type \"" + std::string(typeName) + "\" (an object takes \"active\" or component types)");
            Component* comp = nullptr;
            size_t seen = 0;
            // Counts components of exactly this type; one of a derived type has its own type info
            // and is passed over. With two of the type present, "#1" is the second and "#2" ends
            // in the error below, which says that there are 2.
            for (auto& candidate : part->components_)
                if (candidate->typeInfo() == info && seen++ == index) {
                    comp = candidate.get();
                    break;
                }
            if (!comp) {
                size_t count = 0;
                for (auto& candidate : part->components_) count += candidate->typeInfo() == info;
                c.fail(describePart(it.key()) + " has no " +
                       (index ? "component #" + std::to_string(index) + " of type " + info->name + " (it has " + std::to_string(count) + ")"
                              : "component of type " + info->name));
            }
            expectObject(jt.value(), c, "the fields to set on a component");
            if (auto en = jt.value().find("enabled"); en != jt.value().end()) {
                LoadContext::Scope se(c, "enabled");
                bool e = true;
                FieldCodec<bool>::load(*en, e, c);
                comp->setEnabled(e);
            }
            loadDeclaredFields(*info, info->fromComponent(comp), jt.value(), c, {"enabled"});
        }
    }
}

std::vector<std::unique_ptr<Object>> Content::buildSceneObjects(const std::string& relative) {
    // Scenes are not cached, so each call reads the file again and builds new objects. The
    // templates they place still come from the cache.
    json doc = readJson(relative);
    LoadContext c;
    c.file = relative;
    c.content = this;
    expectObject(doc, c, "a scene");
    std::vector<std::unique_ptr<Object>> roots;
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        LoadContext::Scope s(c, it.key());
        if (it.key() != "objects") c.fail("unknown scene setting \"" + it.key() + "\"");
        if (!it->is_array()) c.fail("expected a list of objects");
        for (size_t i = 0; i < it->size(); ++i) {
            LoadContext::Scope si(c, i);
            roots.push_back(buildObject((*it)[i], c));
        }
    }
    // Runs after the last root is built, so objects may refer to each other across roots and in
    // either direction.
    resolveAll(c, RootsResolver(roots, false));
    return roots;
}

std::shared_ptr<const Template> Content::loadTemplate(const std::string& relative, const std::string& from) {
    // Looked up before the mark is set: a finished template may be placed any number of times, and
    // only one still being loaded counts as including itself. The key is the path as written, so
    // two spellings of one path are loaded separately.
    if (auto it = templates_.find(relative); it != templates_.end()) return it->second;
    LoadingMark mark(loading_, relative, from, "template");
    json doc = readJson(relative, from);
    LoadContext c;
    c.file = relative;
    c.content = this;
    expectObject(doc, c, "a template");
    if (doc.size() != 1 || !doc.contains("root")) c.fail("a template file holds one member, \"root\"");
    std::vector<std::unique_ptr<Object>> roots;
    {
        LoadContext::Scope s(c, "root");
        roots.push_back(buildObject(doc["root"], c));
    }
    // Paths are resolved from the template's own root while it stands alone, so a reference inside
    // a template can reach its own parts but not the scene it is later placed in.
    resolveAll(c, RootsResolver(roots, true));
    auto t = std::make_shared<Template>();
    t->path = relative;
    t->root = std::move(roots.front());
    // Stored last, so a load that throws leaves nothing half built in the cache.
    templates_[relative] = t;
    return t;
}

std::shared_ptr<Asset> Content::loadAsset(const std::string& relative, const std::string& from) {
    // Unlike a template, an asset is not cloned: everything that names this path shares the one
    // object, and a change made through one holder shows to the others.
    if (auto it = assets_.find(relative); it != assets_.end()) return it->second;
    LoadingMark mark(loading_, relative, from, "asset");
    json doc = readJson(relative, from);
    LoadContext c;
    c.file = relative;
    c.content = this;
    expectObject(doc, c, "a data asset");
    auto type = doc.find("type");
    if (type == doc.end() || !type->is_string()) c.fail("a data asset needs a \"type\"");
    const TypeInfo* info = TypeRegistry::instance().find(type->get<std::string>());
    if (!info || info->kind != TypeInfo::Kind::Asset) c.fail("unknown data asset type \"" + type->get<std::string>() + "\"");
    if (!info->createAsset) c.fail("data asset type \"" + info->name + "\" is abstract");
    auto asset = info->createAsset();
    asset->path_ = relative;
    loadDeclaredFields(*info, info->fromAsset(asset.get()), doc, c, {"type"});
    // A waiting lookup means that some field names an object. An asset belongs to no tree, so
    // there would be nothing to look it up in.
    if (!c.deferred.empty()) c.fail("a data asset cannot refer to scene objects");
    // Runs once the fields are filled and before the asset enters the cache, so an asset that
    // throws here is not kept.
    asset->onValidate();
    assets_[relative] = asset;
    return asset;
}

json Content::saveObject(const Object& object) const {
    SaveContext s;
    s.root = &object;
    // Held in a named std::function because the lambda calls itself through the captured reference
    // for the children.
    std::function<json(const Object&)> save = [&](const Object& o) {
        json e = json::object();
        e["name"] = o.name();
        // Active, layer 0 and enabled are what a new object or component starts with, so they are
        // left out of the output; position, rotation and scale are written every time. The layer
        // goes out as a number, which buildObject accepts as well as a name. A template instance
        // is written out in full, without a link to its template.
        if (!o.activeSelf()) e["active"] = false;
        if (o.layer()) e["layer"] = o.layer();
        e["position"] = FieldCodec<glm::vec3>::save(o.transform().localPosition(), s);
        e["rotation"] = FieldCodec<glm::quat>::save(o.transform().localRotation(), s);
        e["scale"] = FieldCodec<glm::vec3>::save(o.transform().localScale(), s);
        json comps = json::array();
        for (auto& c : o.components()) {
            const TypeInfo* t = c->typeInfo();
            // Without type info there is no name to write and no field list to walk, so the
            // component is left out.
            if (!t) continue;
            json ce = json::object();
            ce["type"] = t->name;
            if (!c->enabled()) ce["enabled"] = false;
            for (auto& f : t->fields) ce[f.name] = f.save(t->fromComponent(c.get()), s);
            comps.push_back(ce);
        }
        if (!comps.empty()) e["components"] = comps;
        json kids = json::array();
        for (auto& ch : o.children()) kids.push_back(save(*ch));
        if (!kids.empty()) e["children"] = kids;
        return e;
    };
    return save(object);
}

void Content::clearCaches() {
    // Drops only the cache's own share: objects and fields that still hold a template or asset
    // keep theirs, while the next load reads the file again. The project settings stay as they
    // are.
    templates_.clear();
    assets_.clear();
}

// Field hooks used by the codecs -------------------------------------------------------------------

// A file named by a field must be a safe content path and exist; the error names the field.
static void checkNamedFile(Content& content, const std::string& path, LoadContext& c) {
    std::filesystem::path file;
    // resolve() would blame the path itself as the file. Passing its message through c.fail puts
    // the error at the field that holds the path.
    try {
        file = content.resolve(path);
    } catch (const ContentError& e) {
        c.fail(e.message());
    }
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec))
        c.fail("missing file \"" + path + "\"" + (ec && ec != std::errc::no_such_file_or_directory ? " (" + ec.message() + ")" : ""));
}

std::shared_ptr<const Template> loadTemplateForField(const std::string& path, LoadContext& c) {
    if (!c.content) c.fail("templates cannot be loaded here");
    // Comes before the cache lookup in loadTemplate, so a template that is already cached is still
    // refused once its file is gone from the disk.
    checkNamedFile(*c.content, path, c);
    return c.content->loadTemplate(path, c.file);
}

std::shared_ptr<Asset> loadAssetForField(const std::string& path, std::type_index, LoadContext& c) {
    if (!c.content) c.fail("data assets cannot be loaded here");
    checkNamedFile(*c.content, path, c);
    // c.file goes along as the file that named the asset, so a failed read or an asset that
    // includes itself is traced back to it.
    return c.content->loadAsset(path, c.file);
}

}  // namespace eng
