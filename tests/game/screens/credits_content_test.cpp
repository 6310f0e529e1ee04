// The credits as the builder makes them name every library the built game links: each shared
// library the executable asks the dynamic loader for (its ELF "NEEDED" entries) is known here by
// the name the credits give it, and that name (with the acknowledgement a licence asks for) is in
// the credits' text.
#include <elf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/resources/string_table.h"
#include "tests/game/screens/screen_scene.h"
#include "tests/test_kit/rgba_image.h"
#include "tools/content_builder/rules/resource_files.h"

namespace {

namespace fs = std::filesystem;
namespace Rules = ContentBuilder::Rules;

// The NEEDED entries of a 64-bit little-endian ELF file; empty (with a failure) for anything else.
std::vector<std::string> NeededLibraries(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    Elf64_Ehdr header{};
    if (bytes.size() < sizeof header || bytes.compare(0, SELFMAG, ELFMAG) != 0 || bytes[EI_CLASS] != ELFCLASS64) {
        ADD_FAILURE() << file << " is no 64-bit ELF file";
        return {};
    }
    std::memcpy(&header, bytes.data(), sizeof header);
    const auto section = [&](size_t index) {
        Elf64_Shdr s{};
        const size_t at = header.e_shoff + index * header.e_shentsize;
        if (at + sizeof s <= bytes.size()) std::memcpy(&s, bytes.data() + at, sizeof s);
        return s;
    };
    std::vector<std::string> needed;
    for (size_t i = 0; i < header.e_shnum; ++i) {
        const Elf64_Shdr dynamic = section(i);
        if (dynamic.sh_type != SHT_DYNAMIC) continue;
        const Elf64_Shdr names = section(dynamic.sh_link);
        for (size_t at = dynamic.sh_offset; at + sizeof(Elf64_Dyn) <= dynamic.sh_offset + dynamic.sh_size;
             at += sizeof(Elf64_Dyn)) {
            Elf64_Dyn entry{};
            std::memcpy(&entry, bytes.data() + at, sizeof entry);
            if (entry.d_tag == DT_NEEDED) needed.emplace_back(bytes.c_str() + names.sh_offset + entry.d_un.d_val);
        }
    }
    return needed;
}

std::string CreditsText() {
    QRV::JC_STRING_TABLE table;
    const std::string text =
        QRV::TestKit::ReadFileText(ScreenTest::BuiltRunFolder() / "Resources" / Rules::kStringsFile);
    EXPECT_TRUE(table.LoadFromMemory(text.data(), text.size()));
    std::string credits;
    for (const char* key : {"credits_made", "credits_fonts", "credits_libraries"}) credits += table.Find(key) + "\n";
    // Lines break where the window has room, not inside a name.
    for (char& c : credits)
        if (c == '\n') c = ' ';
    return credits;
}

TEST(CreditsContent, EveryLibraryTheGameLinksIsCredited) {
    // A shared library by the start of its file name, and what the credits call it.
    const struct {
        const char* file;
        const char* credit;
        const char* acknowledgement;  // a line its licence asks for, or null
    } known[] = {
        {"libSDL2-2.0.so", "SDL2", nullptr},
        {"libX11.so", "Xlib", nullptr},
        // OpenGL through the vendor-neutral dispatch (which of them a build names depends on the
        // packages it was built with), and the image library as Debian also ships it shared.
        {"libGL.so", "libglvnd", nullptr},
        {"libGLX.so", "libglvnd", nullptr},
        {"libOpenGL.so", "libglvnd", nullptr},
        {"libstb.so", "stb", nullptr},
        {"libjpeg.so", "libjpeg-turbo", "based in part on the work of the Independent JPEG Group"},
        {"libminizip.so", "minizip", nullptr},
        {"liblzo2.so", "LZO (GPL)", nullptr},
        {"libz.so", "zlib", nullptr},
        {"libopenal.so", "OpenAL Soft", nullptr},
        {"libvorbisfile.so", "libvorbis", nullptr},
        {"libpugixml.so", "pugixml", nullptr},
        {"libstdc++.so", "GCC runtime", nullptr},
        {"libgcc_s.so", "GCC runtime", nullptr},
        {"libc.so", "GNU C Library", nullptr},
        {"libm.so", "GNU C Library", nullptr},
    };
    const std::string credits = CreditsText();
    const std::vector<std::string> needed = NeededLibraries(ScreenTest::BuiltRunFolder() / "quorvel");
    ASSERT_GT(needed.size(), 5u);
    for (const std::string& library : needed) {
        SCOPED_TRACE(library);
        // The sanitizer builds' runtimes are linked by the test builds only, never shipped.
        if (library.starts_with("libasan.") || library.starts_with("libubsan.") || library.starts_with("libtsan.")) {
            continue;
        }
        const auto* row = std::find_if(std::begin(known), std::end(known),
                                       [&](const auto& k) { return library.rfind(k.file, 0) == 0; });
        ASSERT_NE(row, std::end(known)) << "a library the credits do not know yet: credit it and name it here";
        EXPECT_NE(credits.find(row->credit), std::string::npos) << credits;
        if (row->acknowledgement != nullptr) {
            EXPECT_NE(credits.find(row->acknowledgement), std::string::npos) << credits;
        }
    }
    // The game states its own licence beside them.
    EXPECT_NE(credits.find("GNU GPL, version 2 or later"), std::string::npos) << credits;
}

}  // namespace
