#include "game/config/known_saves.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

namespace Game {
namespace {

struct KnownSave {
    bool exists = false;
    struct stat info {};
    std::string bytes;
};

std::mutex g_knownLock;
std::map<std::string, KnownSave>& Known() {
    static std::map<std::string, KnownSave> known;
    return known;
}

bool SameTime(const timespec& a, const timespec& b) { return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec; }

bool SameStatus(const struct stat& a, const struct stat& b) {
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino && a.st_size == b.st_size && SameTime(a.st_mtim, b.st_mtim) &&
           SameTime(a.st_ctim, b.st_ctim);
}

// True when the plain file at path holds exactly bytes (read no further than one byte past them).
bool HoldsBytes(const std::string& path, std::string_view bytes) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    std::string read;
    char chunk[65536];
    while (same && read.size() <= bytes.size()) {
        const ssize_t got = ::read(fd, chunk, sizeof(chunk));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) same = false;
        if (got <= 0) break;
        read.append(chunk, static_cast<size_t>(got));
    }
    ::close(fd);
    return same && read == bytes;
}

}  // namespace

void NoteSaveOnDisk(const std::string& path, const struct stat* info, std::string_view bytes) {
    std::lock_guard<std::mutex> hold(g_knownLock);
    KnownSave& known = Known()[path];
    known.exists = info != nullptr;
    known.info = {};
    if (info != nullptr) known.info = *info;
    known.bytes.assign(bytes);
}

void NoteSaveWritten(const std::string& path, const struct stat& info, std::string_view bytes) {
    std::lock_guard<std::mutex> hold(g_knownLock);
    const auto found = Known().find(path);
    if (found == Known().end()) return;
    found->second.exists = true;
    found->second.info = info;
    found->second.bytes.assign(bytes);
}

SaveOnDisk CheckSaveOnDisk(const std::string& path) {
    KnownSave known;
    {
        std::lock_guard<std::mutex> hold(g_knownLock);
        const auto found = Known().find(path);
        if (found == Known().end()) return SaveOnDisk::kUnknown;
        known = found->second;
    }
    struct stat now {};
    if (::stat(path.c_str(), &now) != 0) {
        // Whatever cannot even be looked at is no file the run knows.
        if (errno != ENOENT && errno != ENOTDIR) return SaveOnDisk::kChanged;
        return known.exists ? SaveOnDisk::kGone : SaveOnDisk::kAsKnown;
    }
    if (!known.exists) return SaveOnDisk::kChanged;
    if (SameStatus(now, known.info)) return SaveOnDisk::kAsKnown;
    if (now.st_size == known.info.st_size && HoldsBytes(path, known.bytes)) return SaveOnDisk::kAsKnown;
    return SaveOnDisk::kChanged;
}

void ForgetKnownSaves() {
    std::lock_guard<std::mutex> hold(g_knownLock);
    Known().clear();
}

}  // namespace Game
