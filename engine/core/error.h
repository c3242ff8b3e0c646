#pragma once
// Errors raised by the engine. Content errors always name the file, the place in it and what is wrong.
#include <stdexcept>
#include <string>

namespace eng {

// A scene, template, asset, input script or settings file that cannot be used.
// what() reads "<file>: <where>: <message>" (where is a JSON pointer such as /objects/0/components/1
// or "line 12"; it is left out when empty).
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string where, std::string message)
        : std::runtime_error(compose(file, where, message)),
          file_(std::move(file)), where_(std::move(where)), message_(std::move(message)) {}

    const std::string& file() const { return file_; }
    const std::string& where() const { return where_; }
    const std::string& message() const { return message_; }

private:
    static std::string compose(const std::string& f, const std::string& w, const std::string& m) {
        return w.empty() ? f + ": " + m : f + ": " + w + ": " + m;
    }
    std::string file_, where_, message_;
};

// A required reference that is missing (a state machine without a first state, an analytics
// adapter that was never set). Game code throws it where a configuration error must stop the step.
class NullReferenceError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace eng
