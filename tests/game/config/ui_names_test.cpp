// The code asks for windows only through the names in ui_names.h, the names the content tests check
// against the built window list: a window name written as a literal in engine/ or game/ would never
// be checked, and a name defined there but left out of the list would not be either.
#include "game/config/ui_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

namespace {

const std::filesystem::path kSourceRoot = std::filesystem::path(QUORVEL_CONTENT_DIR).parent_path();

std::string ReadText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The text of a source file with each line's "//" comment taken out.
std::string CodeOf(const std::filesystem::path& path) {
    std::istringstream in(ReadText(path));
    std::string code;
    for (std::string line; std::getline(in, line);) code += line.substr(0, line.find("//")) + '\n';
    return code;
}

TEST(UiNames, EveryNameConstantIsInItsListOnce) {
    const std::string header = ReadText(kSourceRoot / "game/config/ui_names.h");
    const std::regex constant(R"re(inline constexpr char k\w+\[\] = "([^"]+)";)re");
    int checked = 0;
    for (std::sregex_iterator it(header.begin(), header.end(), constant), end; it != end; ++it, ++checked) {
        const std::string value = (*it)[1];
        const auto count = std::count(std::begin(Game::ui::kWindowNames), std::end(Game::ui::kWindowNames), value) +
                           std::count(std::begin(Game::ui::kStringKeys), std::end(Game::ui::kStringKeys), value);
        EXPECT_EQ(count, 1) << value;
    }
    EXPECT_GE(checked, static_cast<int>(std::size(Game::ui::kWindowNames)));
}

TEST(UiNames, NoWindowIsAskedForByALiteral) {
    // Literals that spell a window's name but mean something else.
    const struct {
        const char* file;
        const char* literal;
    } kOtherMeanings[] = {
        {"game/data/player_manager.cpp", "Players"},  // the root element of the profiles file
        {"game/app/game_trophies.cpp", "Stars"},      // a leaderboard
    };
    const std::regex literalCall(
        R"(\b(FindWindow|FindShownWindow|ShowWindow|RequireWindow|QueueWindow|ShowConfirm|ShowDialog|AskConfirm|)"
        R"(ShowNamed|HideShown|IsShown|RefreshWindow|HideListScreensExcept)\s*\([^")]*")");
    for (const char* folder : {"engine", "game"}) {
        for (const auto& entry : std::filesystem::recursive_directory_iterator(kSourceRoot / folder)) {
            const std::filesystem::path& path = entry.path();
            const std::string relative = path.lexically_relative(kSourceRoot).generic_string();
            if (relative == "game/config/ui_names.h" || (path.extension() != ".cpp" && path.extension() != ".h"))
                continue;
            const std::string code = CodeOf(path);
            EXPECT_FALSE(std::regex_search(code, literalCall)) << relative << " passes a literal as a window name";
            for (const std::string_view name : Game::ui::kWindowNames) {
                if (code.find('"' + std::string(name) + '"') == std::string::npos) continue;
                const bool other = std::any_of(std::begin(kOtherMeanings), std::end(kOtherMeanings),
                                               [&](const auto& o) { return relative == o.file && name == o.literal; });
                EXPECT_TRUE(other) << relative << " names the window \"" << name << "\" by a literal";
            }
        }
    }
}

}  // namespace
