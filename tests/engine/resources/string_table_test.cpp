/*
 * Checks the string table loader against small spreadsheet XML documents built in memory. Sheet
 * wraps row markup in a Workbook, Worksheet and Table skeleton, and LoadText loads it, counting a
 * failed load as a test failure. The tests pin down how each row becomes an indexed key and value
 * entry and how lookups fall back to the key itself. They also check that any failed load leaves
 * the table empty instead of keeping its earlier entries.
 */
#include "engine/resources/string_table.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <cstring>
#include <string>

using QRV::JC_STRING_TABLE;

namespace {

// pugixml does not check namespace prefixes, so the undeclared ss: prefix parses as a plain
// attribute name and the sheet still loads.
std::string Sheet(const std::string& rows) {
    return "<?xml version=\"1.0\"?>\n<Workbook><Worksheet ss:Name=\"en\"><Table>" + rows +
           "</Table></Worksheet></Workbook>";
}

// The table is returned by value. EXPECT_TRUE does not stop the test on a failed load, so later
// assertions still show what the table holds.
JC_STRING_TABLE LoadText(const std::string& xml) {
    JC_STRING_TABLE table;
    EXPECT_TRUE(table.LoadFromMemory(xml.data(), xml.size()));
    return table;
}

}  // namespace

// Each row yields one entry, numbered from 1 in document order: the first cell is the key, the
// second is the value, and later cells are dropped. A one-cell row keeps the default value, and an
// empty Data element gives an empty value. CDATA text is taken literally, and an empty first cell
// gives an empty key.
TEST(StringTable, ReadsKeyAndValueCellsByPosition) {
    const JC_STRING_TABLE table =
        LoadText(Sheet("<Row><Cell><Data>start</Data></Cell><Cell><Data>Start game</Data></Cell>"
                       "<Cell><Data>ignored third cell</Data></Cell></Row>\n"
                       "<Row><Cell><Data>lonely</Data></Cell></Row>"
                       "<Row><Cell><Data>blank</Data></Cell><Cell><Data/></Cell></Row>"
                       "<Row><Cell><Data>cdata</Data></Cell><Cell><Data><![CDATA[a < b]]></Data></Cell></Row>"
                       "<Row><Cell/><Cell><Data>no key text</Data></Cell></Row>"
                       "<Header><Cell><Data>odd</Data></Cell><Cell><Data>named</Data></Cell></Header>"
                       "<Row><Cell><Data>cyr</Data></Cell><Cell><Data>Привет</Data></Cell></Row>"));

    struct Expected {
        int32_t index;
        const char* key;
        const char* value;
    };
    const Expected expected[] = {
        {1, "start", "Start game"},
        {2, "lonely", JC_STRING_TABLE::kNotLoaded},  // a one-cell row keeps the default value
        {3, "blank", ""},
        {4, "cdata", "a < b"},
        {5, "", "no key text"},
        {6, "odd", "named"},  // every sibling of the first row counts, whatever its name
        {7, "cyr", "Привет"},
    };
    // Count and Entries must agree. Seven sibling elements give seven entries, the one-cell row
    // and the keyless row included.
    ASSERT_EQ(table.Count(), 7);
    ASSERT_EQ(table.Entries().size(), 7u);
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(table.Entries()[i].index, expected[i].index);
        EXPECT_EQ(table.Entries()[i].key, expected[i].key);
        EXPECT_EQ(table.Entries()[i].value, expected[i].value);
    }
    // GetWide converts the stored UTF-8 value, so the Cyrillic text comes back as the same
    // characters in a wide string.
    EXPECT_EQ(table.GetWide("cyr"), L"Привет");
}

// Keys are compared byte for byte, so a different case or a trailing space is a miss, and a miss
// returns the key itself. Of two rows keyed Play, the first one wins. The one-cell row x exists,
// so it returns kNotLoaded rather than its key. Get(nullptr) yields an empty string.
TEST(StringTable, FindIsExactAndFallsBackToTheKey) {
    const JC_STRING_TABLE table =
        LoadText(Sheet("<Row><Cell><Data>Play</Data></Cell><Cell><Data>first</Data></Cell></Row>"
                       "<Row><Cell><Data>Play</Data></Cell><Cell><Data>second</Data></Cell></Row>"
                       "<Row><Cell><Data>x</Data></Cell></Row>"));
    EXPECT_EQ(table.Find("Play"), "first");
    EXPECT_EQ(table.Find("play"), "play");
    EXPECT_EQ(table.Find("Play "), "Play ");
    EXPECT_EQ(table.Get("missing_txt"), "missing_txt");
    EXPECT_EQ(table.Get(nullptr), "");
    EXPECT_EQ(table.GetByString("Play"), "first");
    EXPECT_EQ(table.Find("x"), JC_STRING_TABLE::kNotLoaded);
    EXPECT_EQ(table.GetWide("unknown"), L"unknown");
}

// Each case first loads a one-entry table and then reloads it from broken or empty XML. Whatever
// the outcome, the old entry must be gone. The error text must contain the case's reason. For the
// successful case the reason is empty, and find("") always matches.
TEST(StringTable, MissingStructureOrBrokenXmlIsAFailedLoad) {
    struct Case {
        const char* xml;
        bool loads;
        const char* reason;  // part of the error text
    };
    // A Table placed directly under Workbook fails as "no Worksheet". Elements with the ss: prefix
    // fail as "no Table", so the loader looks for the unprefixed names in the expected nesting.
    const Case cases[] = {
        {"<Other/>", false, "no Workbook"},
        {"<Workbook/>", false, "no Worksheet"},
        {"<Workbook><Worksheet/></Workbook>", false, "no Table"},
        {"<Workbook><Table><Row><Cell><Data>k</Data></Cell></Row></Table></Workbook>", false, "no Worksheet"},
        {"<ss:Workbook xmlns:ss=\"urn:schemas-microsoft-com:office:spreadsheet\"><ss:Worksheet>"
         "<ss:Row><ss:Cell><ss:Data>k</ss:Data></ss:Cell></ss:Row></ss:Worksheet></ss:Workbook>",
         false, "no Table"},
        {"<Workbook><Worksheet><Table><Row><Cell><Data>k</Data></Cell></Row>", false, "not XML"},
        // A sheet without rows is a table without entries, not a failure.
        {"<Workbook><Worksheet><Table/></Worksheet></Workbook>", true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.xml);
        JC_STRING_TABLE table = LoadText(Sheet("<Row><Cell><Data>old</Data></Cell></Row>"));
        ASSERT_EQ(table.Count(), 1);
        std::string error;
        EXPECT_EQ(table.LoadFromMemory(c.xml, std::strlen(c.xml), &error), c.loads);
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        EXPECT_EQ(table.Count(), 0);
        EXPECT_TRUE(table.Entries().empty());
        EXPECT_EQ(table.Find("old"), "old");
    }

    JC_STRING_TABLE table = LoadText(Sheet("<Row><Cell><Data>old</Data></Cell></Row>"));
    // A null buffer with a nonzero length also fails and still clears the table.
    EXPECT_FALSE(table.LoadFromMemory(nullptr, 10));
    EXPECT_EQ(table.Count(), 0);
}
