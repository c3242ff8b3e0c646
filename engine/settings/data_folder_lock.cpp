/*
 * Takes an exclusive flock on a file inside the data folder and keeps the descriptor open, so the
 * lock lasts as long as the object. The holder writes its process id into the file, and a process
 * that fails to get the lock reads it back to name the holder.
 */
#include "engine/settings/data_folder_lock.h"

#include <cerrno>
#include <fcntl.h>
#include <string_view>
#include <sys/file.h>
#include <system_error>
#include <unistd.h>

namespace eng {

DataFolderLock::DataFolderLock(const std::filesystem::path& folder) {
    const std::filesystem::path file = fileIn(folder);
    fd_ = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0644);
    if (fd_ < 0)
        throw std::runtime_error("cannot make the lock file " + file.string() + ": " + std::generic_category().message(errno));
    if (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because pread and close may overwrite errno.
        const int error = errno;
        char holder[32] = {};
        const ssize_t got = ::pread(fd_, holder, sizeof holder - 1, 0);
        ::close(fd_);
        fd_ = -1;
        if (error != EWOULDBLOCK)
            throw std::runtime_error("cannot lock " + file.string() + ": " + std::generic_category().message(error));
        std::string who = "another running game";
        if (got > 0) who += " (process " + std::string(holder, static_cast<size_t>(got)) + ")";
        throw DataFolderInUse("the data folder " + folder.string() + " is in use by " + who +
                              "; two games on one folder would overwrite each other's progress. Close the other game, "
                              "or give this one its own folder with --data-dir DIR");
    }
    // Who holds it, for the message a second game shows.
    const std::string pid = std::to_string(::getpid());
    // Done only once the lock is held, so a losing process never wipes the holder's id. Without
    // the truncation, writing 73 over 12345 would leave 73345.
    if (::ftruncate(fd_, 0) == 0) (void)!::pwrite(fd_, pid.data(), pid.size(), 0);
}

DataFolderLock::~DataFolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace eng
