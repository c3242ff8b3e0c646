#include "engine/settings/atomic_file.h"

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <system_error>
#include <unistd.h>

namespace eng {
namespace {

std::string osError(int error) { return std::generic_category().message(error); }

std::string failure(const std::string& what, const std::filesystem::path& path, int error) {
    return what + " " + path.string() + ": " + osError(error);
}

}  // namespace

std::filesystem::path atomicTempPath(const std::filesystem::path& target) {
    std::filesystem::path tmp = target;
    tmp += ".tmp";
    return tmp;
}

std::string writeFileAtomically(const std::filesystem::path& target, std::string_view content) {
    std::filesystem::path folder = target.parent_path();
    if (folder.empty()) folder = ".";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) return "cannot create folder " + folder.string() + ": " + ec.message();

    const std::filesystem::path tmp = atomicTempPath(target);
    std::FILE* out = std::fopen(tmp.c_str(), "wb");
    if (!out) return failure("cannot create", tmp, errno);

    // A failing call that leaves errno at 0 still counts as a failure.
    int error = 0;
    auto fail = [&error] { if (!error) error = errno ? errno : EIO; };
    errno = 0;
    if (!content.empty() && std::fwrite(content.data(), 1, content.size(), out) != content.size()) fail();
    if (!error && std::fflush(out) != 0) fail();
    if (!error && ::fsync(::fileno(out)) != 0) fail();
    // fclose can be the first to see a deferred write error (e.g. a full disk on some filesystems).
    if (std::fclose(out) != 0) fail();
    if (error) {
        ::unlink(tmp.c_str());
        return failure("cannot write", tmp, error);
    }

    if (std::rename(tmp.c_str(), target.c_str()) != 0) {
        error = errno;
        ::unlink(tmp.c_str());
        return "cannot replace " + target.string() + " with " + tmp.string() + ": " + osError(error);
    }

    // Without this the rename itself may not survive a power cut.
    const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dir < 0) return failure("saved, but cannot open folder to flush it", folder, errno);
    error = ::fsync(dir) != 0 ? errno : 0;
    ::close(dir);
    if (error) return failure("saved, but cannot flush folder", folder, error);
    return {};
}

}  // namespace eng
