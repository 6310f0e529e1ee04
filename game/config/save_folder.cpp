/*
 * Works out the save folder from XDG_DATA_HOME, then HOME, then the password database, and creates
 * it. FindSaveFolder picks the home value and passes both to SaveFolderFor, which takes the first
 * absolute one. MakeSaveFolders then builds the path one piece at a time, setting mode 0700 only
 * on folders it creates itself. The only shared state is an atomic flag that limits the no-folder
 * warning to one line per run.
 */
#include "game/config/save_folder.h"

#include <pwd.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

namespace Game {
namespace {

bool IsAbsolute(const char* path) { return path != nullptr && path[0] == '/'; }

// The path without trailing slashes ("/" becomes empty), so that appending "/name" never doubles
// a slash.
std::string WithoutTrailingSlashes(const char* path) {
    std::string base(path);
    while (!base.empty() && base.back() == '/') base.pop_back();
    return base;
}

// The home folder of the process's user from the password database; empty when there is none.
std::string HomeFromPasswordDatabase() {
    // sysconf gives -1 when the system sets no limit; a 16384-byte buffer is used then.
    long size = sysconf(_SC_GETPW_R_SIZE_MAX);
    std::vector<char> buffer(size > 0 ? static_cast<size_t>(size) : 16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr ||
        found->pw_dir == nullptr) {
        return std::string();
    }
    return std::string(found->pw_dir);
}

}  // namespace

std::string SaveFolderFor(const char* xdgDataHome, const char* home) {
    // For example, "/data//" gives "/data/quorvel/", while a relative "data" is skipped in favour
    // of the home folder.
    if (IsAbsolute(xdgDataHome)) return WithoutTrailingSlashes(xdgDataHome) + "/quorvel/";
    if (IsAbsolute(home)) return WithoutTrailingSlashes(home) + "/.local/share/quorvel/";
    return std::string();
}

std::string FindSaveFolder() {
    const char* home = std::getenv("HOME");
    std::string databaseHome;
    if (!IsAbsolute(home)) {
        databaseHome = HomeFromPasswordDatabase();
        // home points into databaseHome, so that string must outlive the SaveFolderFor call below.
        home = databaseHome.c_str();
    }
    std::string folder = SaveFolderFor(std::getenv("XDG_DATA_HOME"), home);
    static std::atomic<bool> told{false};
    // exchange returns the earlier value, so only the first empty result of the run prints, even
    // across threads.
    if (folder.empty() && !told.exchange(true)) {
        std::fprintf(stderr,
                     "quorvel: no save folder (neither XDG_DATA_HOME nor a home folder is an absolute path); "
                     "nothing will be saved\n");
    }
    return folder;
}

bool MakeSaveFolders(const std::string& path, std::error_code* why) {
    namespace fs = std::filesystem;
    std::error_code error;
    const auto failed = [&](std::error_code reason) {
        if (why != nullptr) *why = reason;
        return false;
    };
    if (path.empty()) return failed(std::make_error_code(std::errc::no_such_file_or_directory));
    fs::path built;
    // "/a/b/" yields "/", "a", "b" and an empty last piece, so built starts at the root.
    for (const fs::path& part : fs::path(path)) {
        if (part.empty()) continue;  // the empty piece after a trailing "/"
        built /= part;
        if (fs::exists(built, error)) continue;
        if (!fs::create_directory(built, error)) {
            // Another process may have made it in the meantime.
            const std::error_code made = error;
            if (!fs::is_directory(built, error))
                return failed(made ? made : std::make_error_code(std::errc::not_a_directory));
            continue;
        }
        // Replacing the bits makes the mode exactly 0700, whatever the umask gave
        // create_directory.
        fs::permissions(built, fs::perms::owner_all, fs::perm_options::replace, error);
        if (error) return failed(error);
    }
    // This catches a last component that exists but is a file.
    if (!fs::is_directory(path, error)) return failed(error ? error : std::make_error_code(std::errc::not_a_directory));
    return true;
}

}  // namespace Game
