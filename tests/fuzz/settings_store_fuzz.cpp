// The settings store reads any file without crashing, hanging or throwing, and what it saves from
// what it read loads again and saves to the same text.
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/settings/settings_store.h"
#include "tests/fuzz/fuzz_target.h"

namespace {

std::string readText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::filesystem::path dir = fuzz::scratchDir() / "settings";
    std::error_code ec;
    std::filesystem::remove_all(dir, ec);  // the copies of damaged files kept aside
    std::filesystem::create_directories(dir);
    const std::filesystem::path file = dir / "settings.json";
    std::ofstream(file, std::ios::binary) << fuzz::textOf(data, size);

    {
        eng::SettingsStore first(file, [](const std::string&) {});
        first.setInt("__fuzz", 1);  // saves whatever was read
    }
    const std::string saved = readText(file);
    eng::SettingsStore second(file, [&](const std::string& m) { fuzz::require(false, "a file the store wrote does not load", m); });
    second.setInt("__fuzz", 1);
    fuzz::require(readText(file) == saved, "saving what was loaded changed it", saved + "\n--- became ---\n" + readText(file));
    return 0;
}
