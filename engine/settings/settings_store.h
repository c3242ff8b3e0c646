#pragma once
// The device's key-value settings: one JSON object file, rewritten atomically on every change.
#include <filesystem>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

namespace eng {

// Values keep their kind (string, integer, float). A getter of another kind returns its
// fallback, except getFloat, which also reads integers. Problems never throw: they are
// reported through `report` and the store carries on (in memory if the disk fails).
class SettingsStore {
public:
    // Reports problems (a corrupt file kept aside, a write that failed) through `report`.
    explicit SettingsStore(std::filesystem::path file, std::function<void(const std::string&)> report = {});

    const std::filesystem::path& file() const { return file_; }
    bool has(const std::string& key) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.f) const;
    // The stored value as JSON text, for messages about it; empty when absent.
    std::string valueText(const std::string& key) const;

    // Each set writes the file. A non-finite float has no JSON form: it is reported and not stored.
    // Text that is not valid UTF-8 is written with U+FFFD in place of the bad bytes.
    void setString(const std::string& key, const std::string& value);
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    // An absent key: nothing happens, nothing is written.
    void remove(const std::string& key);
    // Re-reads the file; a corrupt file is kept aside as on construction.
    void reload();

private:
    void load();
    void keepCorruptAside(const std::string& problem);
    void save();
    void tell(const std::string& message) const;

    std::filesystem::path file_;
    std::function<void(const std::string&)> report_;
    nlohmann::json values_ = nlohmann::json::object();
};

}  // namespace eng
