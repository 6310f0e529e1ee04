#include "game/config/safe_write.h"

#include <fcntl.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <random>
#include <system_error>

#include "game/config/known_saves.h"
#include "game/config/save_folder.h"
#include "game/config/save_folder_lock.h"
#include "game/config/save_outcomes.h"
#include "game/config/unreadable_file.h"

namespace Game {
namespace {

// Says on stderr why path could not be saved, notes the outcome for the player, and returns false.
bool Fail(const std::string& path, const std::string& step, const std::error_code& error,
          SaveOutcome::Kind kind = SaveOutcome::Kind::kFailed) {
    const std::string why = step + (error ? ": " + error.message() : std::string());
    std::fprintf(stderr, "quorvel: could not save %s: %s\n", path.c_str(), why.c_str());
    NoteSaveOutcome({path, kind, why, std::string()});
    return false;
}

std::error_code LastError() { return std::error_code(errno, std::generic_category()); }

// Makes the rename itself durable. File systems that cannot sync a folder say EINVAL: nothing
// more can be done there, and it is not a failure of the save.
bool SyncFolder(const std::string& folder, std::error_code& error) {
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        error = LastError();
        return false;
    }
    const bool synced = ::fsync(fd) == 0 || errno == EINVAL;
    if (!synced) error = LastError();
    ::close(fd);
    return synced;
}

// How often a fresh temporary name is tried when the one drawn exists already.
constexpr int kTemporaryNameTries = 16;

// The shape of a temporary name's end: ".<process>.<count>.<random>.tmp".
constexpr const char* kTemporarySuffixFormat = ".%ld.%llu.%016llx.tmp";
constexpr std::string_view kTemporaryEnd = ".tmp";
constexpr size_t kRandomDigits = 16;

// Removes from the end of rest a field of digits (exactly that many when given) and the dot before
// it; false when rest does not end so.
bool DropField(std::string_view& rest, bool (*isDigit)(char), size_t exactly = 0) {
    size_t digits = 0;
    while (digits < rest.size() && isDigit(rest[rest.size() - 1 - digits])) ++digits;
    if (digits == 0 || (exactly != 0 && digits != exactly) || digits == rest.size()) return false;
    rest.remove_suffix(digits);
    if (rest.back() != '.') return false;
    rest.remove_suffix(1);
    return true;
}

bool IsDecimal(char c) { return c >= '0' && c <= '9'; }
bool IsLowerHex(char c) { return IsDecimal(c) || (c >= 'a' && c <= 'f'); }

}  // namespace

std::string TemporarySaveName(const std::string& path) {
    static std::atomic<uint64_t> counter{0};
    thread_local std::mt19937_64 random{std::random_device{}()};
    char suffix[96];
    std::snprintf(suffix, sizeof(suffix), kTemporarySuffixFormat, static_cast<long>(::getpid()),
                  static_cast<unsigned long long>(counter.fetch_add(1)), static_cast<unsigned long long>(random()));
    return path + suffix;
}

bool IsTemporarySaveName(std::string_view fileName) {
    if (!fileName.ends_with(kTemporaryEnd)) return false;
    fileName.remove_suffix(kTemporaryEnd.size());
    return DropField(fileName, &IsLowerHex, kRandomDigits) && DropField(fileName, &IsDecimal) &&
           DropField(fileName, &IsDecimal) && !fileName.empty();
}

namespace {

// Opens a new temporary file for path; -1 with errno set when none can be made.
int OpenTemporary(const std::string& path, std::string& temporary) {
    for (int attempt = 0; attempt < kTemporaryNameTries; ++attempt) {
        temporary = TemporarySaveName(path);
        const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd >= 0 || errno != EEXIST) return fd;
    }
    return -1;
}

}  // namespace

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

namespace {

// The file a save of path replaces: path itself, or the file a symbolic link there leads to (the
// link stays, its target gets the new save). Empty, with why set, for a link that leads to no
// plain file.
std::string FileToReplace(const std::string& path, std::string& why) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error))) return path;
    const std::string shown = fs::read_symlink(path, error).string();
    const fs::path target = fs::canonical(path, error);
    if (error) {
        why = "it is a symbolic link to " + shown + ", which cannot be followed: " + error.message();
        return std::string();
    }
    if (!fs::is_regular_file(fs::status(target, error))) {
        why = "it is a symbolic link to " + target.string() + ", which is not a plain file";
        return std::string();
    }
    return target.string();
}

}  // namespace

bool SafeWriteFile(const std::string& path, std::string_view bytes) {
    namespace fs = std::filesystem;
    const fs::path named(path);
    if (!named.is_absolute() || !named.has_filename()) return Fail(path, "not the path of a file in a folder", {});
    if (IsWriteRefused(path)) {
        return Fail(path, "writing it is refused during this run", {}, SaveOutcome::Kind::kRefused);
    }
    // Never two writers: only the holder of the folder writes into it.
    std::string lost;
    if (KeepSaveFolderLock(named.parent_path().string() + "/", &lost) == LockKept::kLost) {
        return Fail(path, lost, {}, SaveOutcome::Kind::kStopped);
    }
    std::string why;
    const std::string file = FileToReplace(path, why);
    if (file.empty()) return Fail(path, why, {});
    const std::string through = file == path ? std::string() : " (through the link to " + file + ")";
    const fs::path target(file);
    const std::string folder = target.parent_path().string();
    if (!MakeSaveFolders(folder)) return Fail(path, "its folder cannot be made" + through, {});

    std::string temporary;
    const int fd = OpenTemporary(file, temporary);
    if (fd < 0) return Fail(path, "the temporary file cannot be opened" + through, LastError());
    const char* step = nullptr;
    std::error_code error;
    if (!WriteAll(fd, bytes)) step = "writing";
    else if (::fsync(fd) != 0) step = "syncing";
    if (step != nullptr) error = LastError();
    if (::close(fd) != 0 && step == nullptr) {
        step = "closing";
        error = LastError();
    }
    // A file put there since the run read (or wrote) it is kept before it is replaced.
    std::string keptAs;
    if (step == nullptr && CheckSaveOnDisk(path) == SaveOnDisk::kChanged) {
        std::string reason;
        keptAs = KeepChangedFile(file, &reason);
        if (keptAs.empty()) {
            ::unlink(temporary.c_str());
            return Fail(
                path, "it changed on disk since the game read it, and no copy of it can be kept (" + reason + ")", {});
        }
    }
    if (step == nullptr) {
        fs::rename(temporary, target, error);
        if (error) step = "renaming";
    }
    if (step != nullptr) {
        ::unlink(temporary.c_str());
        return Fail(path, step + through, error);
    }
    NoteSaveWritten(path, bytes);
    if (!SyncFolder(folder, error)) return Fail(path, "syncing the folder after the rename" + through, error);
    NoteSaveOutcome({path, SaveOutcome::Kind::kWritten, std::string(), keptAs});
    return true;
}

}  // namespace Game
