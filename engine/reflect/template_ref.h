#pragma once
// A template: an object tree cloned at run time. It comes from a template file (a detached
// prototype that never runs hooks) or from a live object of the scene.
#include <memory>
#include <string>

#include "engine/core/object.h"
#include "engine/core/ref.h"

namespace eng {

struct Template {
    std::string path;
    std::unique_ptr<Object> root;
};

class TemplateRef {
public:
    TemplateRef() = default;
    TemplateRef(std::shared_ptr<const Template> t) : file_(std::move(t)) {}
    TemplateRef(Object* live) : live_(live) {}

    // The object to clone, or nullptr when the reference is missing (or the live object is gone).
    const Object* source() const { return file_ ? file_->root.get() : live_.get(); }
    explicit operator bool() const { return source() != nullptr; }
    const std::shared_ptr<const Template>& file() const { return file_; }
    const ObjectRef& live() const { return live_; }

private:
    std::shared_ptr<const Template> file_;
    ObjectRef live_;
};

}  // namespace eng
