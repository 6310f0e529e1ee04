#pragma once
// Child processes for the save folder's tests: one that takes a folder and keeps it until it is
// killed, and one that runs a check as a user other than root (root writes where nobody else may).

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "game/config/save_folder_lock.h"

namespace QRV::TestKit {

// A child process that takes the folder and keeps it until it is killed.
class SaveFolderHolder {
public:
    explicit SaveFolderHolder(const std::string& folder) {
        int ready[2];
        if (pipe(ready) != 0) return;
        pid = fork();
        if (pid == 0) {
            // The parent's lock, shared through the fork, is not this process's own taking.
            Game::UnlockSaveFolder();
            const char taken = Game::LockSaveFolder(folder) == Game::FolderLock::kTaken ? 'y' : 'n';
            if (write(ready[1], &taken, 1) != 1) _exit(1);
            while (true) pause();
        }
        close(ready[1]);
        char answer = 0;
        held = pid > 0 && read(ready[0], &answer, 1) == 1 && answer == 'y';
        close(ready[0]);
    }
    ~SaveFolderHolder() { Kill(); }
    SaveFolderHolder(const SaveFolderHolder&) = delete;
    SaveFolderHolder& operator=(const SaveFolderHolder&) = delete;
    void Kill() {
        if (pid <= 0) return;
        kill(pid, SIGKILL);
        waitpid(pid, nullptr, 0);
        pid = -1;
    }
    pid_t pid = -1;
    bool held = false;
};

// The user id a check runs as when the tests run as root: "nobody".
inline constexpr uid_t kOtherUser = 65534;

// Runs check in a child process, as kOtherUser when this process is root, and returns what it
// returned (-1 when the child did not end normally).
inline int RunAsOtherUser(const std::function<int()>& check) {
    const pid_t pid = fork();
    if (pid < 0) return -1;
    if (pid == 0) {
        Game::UnlockSaveFolder();
        if (geteuid() == 0 && (setgid(kOtherUser) != 0 || setuid(kOtherUser) != 0)) _exit(100);
        _exit(check());
    }
    int status = 0;
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

}  // namespace QRV::TestKit
