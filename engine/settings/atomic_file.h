#pragma once
// Replaces a file so that a crash at any moment leaves either the old or the new content.
#include <filesystem>
#include <string>
#include <string_view>

namespace eng {

// Writes `content` to "<target>.tmp" in the same folder, flushes it to disk, renames it over
// `target` and flushes the folder. Missing parent folders are created. Returns an empty string
// on success, otherwise what failed with the OS error; on failure the temp file is gone and
// the old target is untouched.
std::string writeFileAtomically(const std::filesystem::path& target, std::string_view content);

// "<target>.tmp": where writeFileAtomically stages the new content.
std::filesystem::path atomicTempPath(const std::filesystem::path& target);

}  // namespace eng
