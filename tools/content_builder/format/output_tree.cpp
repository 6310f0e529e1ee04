/*
 * Writes build outputs below one run folder and removes outputs the previous build made that this
 * one did not. Write checks each relative path, records it in written_, and replaces the file only
 * when its bytes differ from what is on disk. Finish reads the manifest the previous Finish saved,
 * deletes every listed path not written this time, then saves the current set; files written after
 * Finish are not in that manifest.
 */
#include "tools/content_builder/format/output_tree.h"

#include <algorithm>
#include <fstream>
#include <stdexcept>
#include <system_error>
#include <vector>

namespace ContentBuilder {
namespace {

constexpr std::string_view kManifestName = ".content-manifest";

// Compares sizes first, so a changed length costs no read; any stat or read error counts as
// different, which leads to a rewrite rather than a skipped file.
bool SameContent(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec) || std::filesystem::file_size(path, ec) != bytes.size())
        return false;
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> old(bytes.size());
    in.read(reinterpret_cast<char*>(old.data()), static_cast<std::streamsize>(old.size()));
    return in && std::equal(old.begin(), old.end(), bytes.begin(), bytes.end());
}

// The bytes go to <path>.tmp and are renamed over the target, so the target holds either the old
// or the new content; a failed write throws before the rename.
void WriteFileAtomically(const std::filesystem::path& path, std::span<const uint8_t> bytes) {
    std::filesystem::create_directories(path.parent_path());
    std::filesystem::path temp = path;
    temp += ".tmp";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out) throw std::runtime_error("cannot write " + temp.string());
    }
    std::filesystem::rename(temp, path);
}

}  // namespace

OutputTree::OutputTree(std::filesystem::path runDir) : runDir_(std::move(runDir)) {}

void OutputTree::Write(std::string_view relativePath, std::span<const uint8_t> bytes) {
    const std::string key(relativePath);
    // Rejects empty and absolute paths and any path containing "..", even inside a name such as
    // "a..b", so nothing lands outside the run folder.
    if (key.empty() || key.front() == '/' || key.find("..") != std::string::npos)
        throw std::runtime_error("bad output path \"" + key + "\"");
    // Each path may be written once per build; the same set becomes the manifest in Finish.
    if (!written_.insert(key).second) throw std::runtime_error("output written twice: " + key);
    const std::filesystem::path path = runDir_ / key;
    if (!SameContent(path, bytes)) WriteFileAtomically(path, bytes);
}

void OutputTree::Write(std::string_view relativePath, std::string_view text) {
    Write(relativePath, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

int OutputTree::Finish() {
    const std::filesystem::path manifest = runDir_ / kManifestName;
    int removed = 0;
    {
        // With no manifest yet the stream fails, the loop never runs and nothing is removed.
        std::ifstream in(manifest);
        std::string line;
        while (std::getline(in, line)) {
            // Only relative paths below the run folder: a damaged manifest must not delete elsewhere.
            if (line.empty() || line.front() == '/' || line.find("..") != std::string::npos ||
                written_.count(line) != 0)
                continue;
            std::error_code ec;
            // Removal errors stay in ec; only paths actually removed are counted.
            if (std::filesystem::remove(runDir_ / line, ec)) ++removed;
        }
    }
    // The set is sorted, so the manifest lists paths in the same order every build.
    std::string text;
    for (const std::string& name : written_) text += name + "\n";
    WriteFileAtomically(manifest, std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
    return removed;
}

}  // namespace ContentBuilder
