#pragma once
// What every fuzz target shares: the libFuzzer entry point, a temporary folder that lives as long
// as the process, and a check that aborts (so libFuzzer keeps the input) with a message.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace fuzz {

inline std::string_view textOf(const uint8_t* data, size_t size) { return {reinterpret_cast<const char*>(data), size}; }

// A round trip that does not hold is a fault: stop here with both sides printed.
inline void require(bool holds, const char* what, const std::string& detail = {}) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, detail.c_str());
    std::abort();
}

// One folder for the whole run, removed at exit.
const std::filesystem::path& scratchDir();

}  // namespace fuzz
