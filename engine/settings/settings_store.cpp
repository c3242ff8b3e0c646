/*
 * Keeps the settings in memory as one JSON object and mirrors them to a file. Loading reads and
 * parses the file and adopts the result only if its top level is an object; a file that is too
 * large or does not parse is renamed aside and the store starts empty. Getters look only at
 * memory. A setter changes memory first and then rewrites the whole file, so after a failed write
 * the new value stays in use until a reload.
 */
#include "engine/settings/settings_store.h"

#include <cerrno>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <fcntl.h>
#include <limits>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

#include "engine/core/error.h"
#include "engine/reflect/json_text.h"
#include "engine/settings/atomic_file.h"

namespace eng {
namespace {

std::string osError(int error) { return std::generic_category().message(error); }

// TooLarge is separate from Failed because load moves such a file aside, while one that could not
// be opened or read is only reported.
enum class ReadResult { Ok, Missing, Failed, TooLarge };

// Settings are a few short values; anything this large was never written by the store.
constexpr off_t kMaxSettingsBytes = 16 << 20;

const char* kindOfFile(mode_t mode) {
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    return "not a file";
}

// Whole file into `text`; on failure `problem` says why.
ReadResult readWholeFile(const std::filesystem::path& path, std::string& text, std::string& problem) {
    // Without O_NONBLOCK, opening a FIFO waits for a writer that never comes.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        if (errno == ENOENT) return ReadResult::Missing;
        problem = "cannot open: " + osError(errno);
        return ReadResult::Failed;
    }
    // Zeroed so that kindOfFile gets a defined mode when fstat fails; 0 matches none of its kinds
    // and gives "not a file".
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        problem = std::string("not a regular file (") + kindOfFile(info.st_mode) + ")";
        return ReadResult::Failed;
    }
    if (info.st_size > kMaxSettingsBytes) {
        ::close(fd);
        problem = "larger than " + std::to_string(kMaxSettingsBytes) + " bytes, so not a settings file of this game";
        return ReadResult::TooLarge;
    }
    text.clear();
    char buffer[8192];
    // read may return less than asked, so only 0 marks the end. A 20000-byte file takes at least
    // three reads (8192, 8192, 3616) and then the one that returns 0.
    for (;;) {
        const ssize_t got = ::read(fd, buffer, sizeof buffer);
        if (got == 0) break;
        if (got < 0) {
            // A signal arrived before any data was read, so trying again loses nothing.
            if (errno == EINTR) continue;
            problem = "cannot read: " + osError(errno);
            ::close(fd);
            return ReadResult::Failed;
        }
        text.append(buffer, static_cast<size_t>(got));
    }
    ::close(fd);
    return ReadResult::Ok;
}

std::string utcStamp() {
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm utc {};
    ::gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

// symlink_status does not follow links, so a link whose target is gone still counts as taken.
bool pathTaken(const std::filesystem::path& path) {
    std::error_code ec;
    return std::filesystem::symlink_status(path, ec).type() != std::filesystem::file_type::not_found;
}

// The shortest decimal that reads back as the same float, so 0.1f is stored as 0.1
// rather than 0.100000001490116.
double shortestDouble(float value) {
    char text[64];
    // to_chars writes no terminator, and strtod needs one, so a byte is held back for it.
    const auto end = std::to_chars(text, text + sizeof text - 1, value).ptr;
    *end = '\0';
    return std::strtod(text, nullptr);
}

}  // namespace

// load runs once file_ and report_ are set, since it uses both. The callback can therefore be
// called before the constructor returns.
SettingsStore::SettingsStore(std::filesystem::path file, std::function<void(const std::string&)> report)
    : file_(std::move(file)), report_(std::move(report)) {
    load();
}

bool SettingsStore::has(const std::string& key) const { return values_.contains(key); }

std::string SettingsStore::getString(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end() || !it->is_string()) return fallback;
    return it->get<std::string>();
}

int SettingsStore::getInt(const std::string& key, int fallback) const {
    const auto it = values_.find(key);
    // A stored 3.0 is a float to the JSON library and gives the fallback, although its value is
    // whole.
    if (it == values_.end() || it->is_number_float()) return fallback;
    return jsonInt32(*it).value_or(fallback);
}

float SettingsStore::getFloat(const std::string& key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // Converting a double beyond float range is undefined; a hand-edited 1e300 reads as absent.
    return jsonFloat(*it).value_or(fallback);
}

// Strings come back with their quotes. The replace handler matters because dump throws on invalid
// UTF-8 by default, and setString accepts any bytes.
std::string SettingsStore::valueText(const std::string& key) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return {};
    return it->dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

void SettingsStore::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    save();
}

void SettingsStore::setInt(const std::string& key, int value) {
    values_[key] = value;
    save();
}

void SettingsStore::setFloat(const std::string& key, float value) {
    // Checked before values_ is touched, so the previous value stays both in memory and on disk.
    // The JSON library would write NaN or infinity as null.
    if (!std::isfinite(value)) {
        tell(file_.string() + ": setting \"" + key + "\" not changed: " + std::to_string(value) +
             " cannot be stored in JSON");
        return;
    }
    values_[key] = shortestDouble(value);
    save();
}

void SettingsStore::remove(const std::string& key) {
    if (values_.erase(key) > 0) save();
}

void SettingsStore::reload() { load(); }

// Empties values_ first, so every early return leaves the store empty. On a reload this also drops
// values whose save had failed.
void SettingsStore::load() {
    values_ = nlohmann::json::object();

    // A temp file is only ever a write that did not finish; the real file is still whole.
    const std::filesystem::path tmp = atomicTempPath(file_);
    std::error_code ec;
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(tmp, ec))) ::unlink(tmp.c_str());

    std::string text, problem;
    switch (readWholeFile(file_, text, problem)) {
        case ReadResult::Missing: return;
        case ReadResult::Failed:
            tell(ContentError(file_.string(), "", problem + "; starting with empty settings").what());
            return;
        case ReadResult::TooLarge: keepCorruptAside(ContentError(file_.string(), "", problem).what()); return;
        case ReadResult::Ok: break;
    }

    nlohmann::json parsed;
    if (auto bad = parseJsonText(text, parsed)) {
        keepCorruptAside(ContentError(file_.string(), bad->where(), bad->describe()).what());
        return;
    }
    // Text such as [1, 2] is valid JSON but has no keys to look up, so it is treated like a
    // corrupt file and reported as "found array".
    if (!parsed.is_object()) {
        keepCorruptAside(
            ContentError(file_.string(), "top level", std::string("expected a JSON object, found ") + parsed.type_name()).what());
        return;
    }
    values_ = std::move(parsed);
}

void SettingsStore::keepCorruptAside(const std::string& problem) {
    const std::string base = file_.string() + ".corrupt-" + utcStamp();
    std::filesystem::path kept = base;
    // rename silently replaces an existing file, so a free name is sought first: the plain stamp,
    // then -1, -2 and so on. Two corrupt files within one second share a stamp.
    for (int n = 1; pathTaken(kept); ++n) kept = base + "-" + std::to_string(n);

    if (std::rename(file_.c_str(), kept.c_str()) != 0) {
        tell(problem + "; could not keep it aside as " + kept.string() + ": " + osError(errno) +
             "; starting with empty settings, the next change will replace it");
        return;
    }
    tell(problem + "; kept it as " + kept.string() + "; starting with empty settings");
}

void SettingsStore::save() {
    // Replacing bad UTF-8 keeps a stray byte in one value from costing the whole save.
    const std::string text = values_.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
    // On failure values_ keeps the change, and the next successful save writes it along with
    // everything else.
    const std::string error = writeFileAtomically(file_, text);
    if (!error.empty()) tell(file_.string() + ": could not save settings: " + error);
}

void SettingsStore::tell(const std::string& message) const {
    // The callback is optional, and calling an empty std::function would throw.
    if (report_) report_(message);
}

}  // namespace eng
