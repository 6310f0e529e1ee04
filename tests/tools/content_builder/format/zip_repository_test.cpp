/*
 * Builds an archive with the content builder's zip writer and reads it back through the engine's
 * zip reader. It checks the members' names in order, then each member's bytes read with the
 * password. It also checks that each non-empty encrypted member fails to read with a wrong
 * password.
 */
#include "tools/content_builder/format/zip_repository.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/resources/zip_reader.h"
#include "tests/test_kit/temp_folder.h"

namespace {

std::vector<uint8_t> Bytes(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// The archive as the engine sees it: listing, encrypted members opened with the password,
// plain members read while a password is set.
TEST(ContentBuilderZip, TheEngineReadsEveryMember) {
    const QRV::TestKit::TempFolder folder("quorvel-zip-repository");
    const std::filesystem::path path = folder / "sample.zip";
    const std::string password = "MarrowindByPeltane";
    std::string longText;
    // 500 lines of about 30 bytes each, so this member is several kilobytes of repetitive text.
    for (int i = 0; i < 500; ++i) longText += "line " + std::to_string(i) + " of a deflated member\n";
    // Covers a directory entry with no bytes, an empty encrypted file, and plain.txt, which is
    // unencrypted but must still read while a password is passed.
    const std::vector<ContentBuilder::ZipMember> members = {
        {"a.xml", Bytes("<a value=\"1\"/>"), true},   {"dir/", {}, false},
        {"dir/long.txt", Bytes(longText), true},      {"empty.txt", {}, true},
        {"plain.txt", Bytes("not encrypted"), false},
    };
    ContentBuilder::WriteZipArchive(path, members, password);

    ASSERT_TRUE(QRV::IsZipFile(path.string()));
    std::vector<std::string> names;
    ASSERT_TRUE(QRV::ListZipMembers(path.string(), names));
    ASSERT_EQ(names.size(), members.size());
    for (size_t i = 0; i < members.size(); ++i) EXPECT_EQ(names[i], members[i].name);

    for (const ContentBuilder::ZipMember& m : members) {
        SCOPED_TRACE(m.name);
        uint8_t* bytes = nullptr;
        uint32_t size = 0;
        ASSERT_EQ(QRV::ReadZipMember(path.string(), m.name, password, &bytes, &size), 1);
        EXPECT_EQ(std::vector<uint8_t>(bytes, bytes + size), m.bytes);
        // The caller owns the buffer the reader returns and frees it with delete[].
        delete[] bytes;
        if (m.encrypted && !m.bytes.empty()) {
            bytes = nullptr;
            // A wrong password must give this result code and leave the output pointer null; empty
            // encrypted members are not checked.
            EXPECT_EQ(QRV::ReadZipMember(path.string(), m.name, "not the password", &bytes, &size), -109);
            EXPECT_EQ(bytes, nullptr);
        }
    }
}

}  // namespace
