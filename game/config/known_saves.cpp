#include "game/config/known_saves.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <map>
#include <mutex>

namespace Game {
namespace {

// What the run knows of a file's bytes: their count and a 64-bit FNV-1a digest of them. A save
// may be as large as the largest one read, and holding a second copy of it would double that.
struct KnownSave {
    bool exists = false;
    uint64_t size = 0;
    uint64_t digest = 0;
};

constexpr uint64_t kDigestStart = 14695981039346656037ULL;

uint64_t Digest(uint64_t digest, std::string_view bytes) {
    for (const char c : bytes) digest = (digest ^ static_cast<unsigned char>(c)) * 1099511628211ULL;
    return digest;
}

KnownSave KnownBytes(std::string_view bytes) { return {true, bytes.size(), Digest(kDigestStart, bytes)}; }

std::mutex g_knownLock;
std::map<std::string, KnownSave>& Known() {
    static std::map<std::string, KnownSave> known;
    return known;
}

// True when the plain file at path holds the bytes known (read no further than one byte past them).
bool HoldsKnownBytes(const std::string& path, const KnownSave& known) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) return false;
    struct stat info {};
    bool same = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    uint64_t size = 0;
    uint64_t digest = kDigestStart;
    char chunk[65536];
    while (same && size <= known.size) {
        const ssize_t got = ::read(fd, chunk, sizeof(chunk));
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) same = false;
        if (got <= 0) break;
        size += static_cast<uint64_t>(got);
        digest = Digest(digest, std::string_view(chunk, static_cast<size_t>(got)));
    }
    ::close(fd);
    return same && size == known.size && digest == known.digest;
}

}  // namespace

void NoteSaveRead(const std::string& path, std::string_view bytes) {
    std::lock_guard<std::mutex> hold(g_knownLock);
    Known()[path] = KnownBytes(bytes);
}

void NoteSaveAbsent(const std::string& path) {
    std::lock_guard<std::mutex> hold(g_knownLock);
    Known()[path] = KnownSave{};
}

void NoteSaveWritten(const std::string& path, std::string_view bytes) {
    std::lock_guard<std::mutex> hold(g_knownLock);
    const auto found = Known().find(path);
    if (found == Known().end()) return;
    found->second = KnownBytes(bytes);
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
    const bool same = static_cast<uint64_t>(now.st_size) == known.size && HoldsKnownBytes(path, known);
    return same ? SaveOnDisk::kAsKnown : SaveOnDisk::kChanged;
}

}  // namespace Game
