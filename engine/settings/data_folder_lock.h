#pragma once
// One running game per data folder: two would overwrite each other's saves, the last writer winning.
#include <filesystem>
#include <stdexcept>
#include <string>

namespace eng {

// Thrown when another process holds the folder; what() tells the player what to do.
class DataFolderInUse : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Holds an exclusive lock on "<folder>/bladewave.lock" for its lifetime. The system drops the lock
// when the process ends, however it ends, so a crash never leaves the folder locked.
class DataFolderLock {
public:
    // Throws DataFolderInUse when another process holds the lock, std::runtime_error when the lock
    // file cannot be made at all.
    explicit DataFolderLock(const std::filesystem::path& folder);
    ~DataFolderLock();
    DataFolderLock(const DataFolderLock&) = delete;
    DataFolderLock& operator=(const DataFolderLock&) = delete;

    static std::filesystem::path fileIn(const std::filesystem::path& folder) { return folder / "bladewave.lock"; }

private:
    int fd_ = -1;
};

}  // namespace eng
