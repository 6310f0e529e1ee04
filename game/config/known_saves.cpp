#include "game/config/known_saves.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <map>
#include <mutex>

namespace Game {
namespace {

struct KnownSave {
    bool exists = false;
    std::string bytes;
};

std::mutex g_knownLock;
std::map<std::string, KnownSave>& Known() {
    static std::map<std::string, KnownSave> known;
    return known;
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

void NoteSaveRead(const std::string& path, std::string_view bytes) {
    std::lock_guard<std::mutex> hold(g_knownLock);
    Known()[path] = {true, std::string(bytes)};
}

void NoteSaveAbsent(const std::string& path) {
    std::lock_guard<std::mutex> hold(g_knownLock);
    Known()[path] = {false, std::string()};
}

void NoteSaveWritten(const std::string& path, std::string_view bytes) {
    std::lock_guard<std::mutex> hold(g_knownLock);
    const auto found = Known().find(path);
    if (found == Known().end()) return;
    found->second.exists = true;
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
    const bool same = static_cast<size_t>(now.st_size) == known.bytes.size() && HoldsBytes(path, known.bytes);
    return same ? SaveOnDisk::kAsKnown : SaveOnDisk::kChanged;
}

void ForgetKnownSaves() {
    std::lock_guard<std::mutex> hold(g_knownLock);
    Known().clear();
}

}  // namespace Game
