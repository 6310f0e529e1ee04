#include "game/config/save_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

#include "game/config/known_saves.h"
#include "game/config/safe_write.h"
#include "game/config/unreadable_file.h"

namespace Game {
namespace {

class StringWriter : public pugi::xml_writer {
public:
    void write(const void* data, size_t size) override { text.append(static_cast<const char*>(data), size); }
    std::string text;
};

}  // namespace

SaveRead ReadSaveBytes(const std::string& path, std::string& bytes) {
    bytes.clear();
    // Without waiting: a pipe or a device of that name is opened at once, found to be no plain
    // file and set aside unread.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0 && (errno == ENOENT || errno == ENOTDIR)) {
        NoteSaveAbsent(path);
        return SaveRead::kMissing;
    }
    bool read = false;
    struct stat info {};
    // A file larger than any save is not read at all: holding it could exhaust the memory.
    if (fd >= 0 && ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) &&
        static_cast<uint64_t>(info.st_size) <= kLargestSaveBytes) {
        bytes.reserve(static_cast<size_t>(info.st_size));
        char chunk[65536];
        while (true) {
            const ssize_t got = ::read(fd, chunk, sizeof(chunk));
            if (got < 0 && errno == EINTR) continue;
            if (got <= 0) {
                read = got == 0;
                break;
            }
            // Nor one that grows past it while it is read.
            if (static_cast<size_t>(got) > kLargestSaveBytes - bytes.size()) break;
            bytes.append(chunk, static_cast<size_t>(got));
        }
    }
    if (fd >= 0) ::close(fd);
    if (!read) {
        std::string().swap(bytes);
        SetAsideUnreadable(path);
        return SaveRead::kSetAside;
    }
    NoteSaveRead(path, bytes);
    return SaveRead::kRead;
}

bool ParseSaveXml(std::string_view bytes, pugi::xml_document& document) {
    document.reset();
    if (!document.load_buffer(bytes.data(), bytes.size())) {
        document.reset();
        return false;
    }
    return static_cast<bool>(document.document_element());
}

SaveRead LoadSaveXml(const std::string& path, pugi::xml_document& document) {
    document.reset();
    std::string bytes;
    const SaveRead read = ReadSaveBytes(path, bytes);
    if (read != SaveRead::kRead) return read;
    if (!ParseSaveXml(bytes, document)) {
        SetAsideUnreadable(path);
        return SaveRead::kSetAside;
    }
    return SaveRead::kRead;
}

std::string SaveXmlText(const pugi::xml_document& document) {
    StringWriter writer;
    document.save(writer, "\t", pugi::format_default, pugi::encoding_utf8);
    return writer.text;
}

bool SaveXmlFile(const std::string& path, const pugi::xml_document& document) {
    return SafeWriteFile(path, SaveXmlText(document));
}

}  // namespace Game
