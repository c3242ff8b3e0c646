#pragma once
// State carried through loading, saving and cloning of declared fields.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/core/error.h"

namespace eng {

class Object;
class Component;
class Content;

// Finds objects by the paths written in a file: absolute scene paths, or paths relative to a
// template's root ("" or "." is the root itself).
class RefResolver {
public:
    virtual ~RefResolver() = default;
    virtual Object* findObject(std::string_view path) const = 0;
};

struct LoadContext {
    std::string file;
    std::string pointer;  // JSON pointer of the value being read
    Content* content = nullptr;
    // References are resolved once every object of the file exists.
    std::vector<std::function<void(const RefResolver&)>> deferred;

    [[noreturn]] void fail(const std::string& message) const { throw ContentError(file, pointer, message); }

    // Appends a segment to the pointer for the lifetime of the scope.
    class Scope {
    public:
        Scope(LoadContext& c, std::string_view segment) : c_(c), size_(c.pointer.size()) {
            c_.pointer += '/';
            // JSON pointer escapes: a key such as "Body/Sword" reads "Body~1Sword".
            for (char ch : segment) {
                if (ch == '~') c_.pointer += "~0";
                else if (ch == '/') c_.pointer += "~1";
                else c_.pointer += ch;
            }
        }
        Scope(LoadContext& c, size_t index) : Scope(c, std::to_string(index)) {}
        ~Scope() { c_.pointer.resize(size_); }
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;

    private:
        LoadContext& c_;
        size_t size_;
    };
};

struct SaveContext {
    const Object* root = nullptr;  // references are written relative to this object, or absolute when null
};

struct CloneContext {
    std::unordered_map<const Object*, Object*> objects;
    std::unordered_map<const Component*, Component*> components;
    Object* map(const Object* o) const {
        auto it = objects.find(o);
        return it == objects.end() ? const_cast<Object*>(o) : it->second;
    }
    Component* map(const Component* c) const {
        auto it = components.find(c);
        return it == components.end() ? const_cast<Component*>(c) : it->second;
    }
};

}  // namespace eng
