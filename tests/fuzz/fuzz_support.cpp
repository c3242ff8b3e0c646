/*
 * Creates one uniquely named temporary folder on the first scratchDir() call and removes it when
 * statics are destroyed at normal exit; an abort skips that and leaves it on disk.
 */
#include "tests/fuzz/fuzz_target.h"

#include <system_error>
#include <unistd.h>

namespace fuzz {
namespace {

struct Scratch {
    std::filesystem::path dir;
    Scratch() {
        std::string pattern = (std::filesystem::temp_directory_path() / "bw-fuzz-XXXXXX").string();
        // mkdtemp writes the final name over the XXXXXX in place.
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        dir = pattern;
    }
    ~Scratch() {
        std::error_code ec;
        std::filesystem::remove_all(dir, ec);
    }
};

}  // namespace

const std::filesystem::path& scratchDir() {
    static const Scratch scratch;
    return scratch.dir;
}

}  // namespace fuzz
