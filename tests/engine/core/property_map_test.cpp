/*
 * Tests JSProperty and JCPropertyMap. A property keeps an int, unsigned, float, text and pair
 * form, and every setter rewrites all of them together. The map calls its listener only when a
 * typed setter or Load changes a key that already exists. Copies carry the listener but report
 * changes through their own entries. Save and Load round-trip the map through pugixml "param"
 * elements, and Load holds numbers that are out of range at the nearest end of that range.
 */
#include "engine/core/property_map.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "tests/test_kit/parsed_xml.h"

namespace {

// The expected value of each form a JSProperty holds, in the order ExpectForms compares them; px
// and py are the pair.
struct Forms {
    int32_t i;
    uint32_t u;
    float f;
    const char* text;
    float px;
    float py;
};

// SCOPED_TRACE tags every failing check with the case, because a single loop runs many cases
// through these six checks.
void ExpectForms(const JSProperty& p, const Forms& want, const std::string& label) {
    SCOPED_TRACE(label);
    EXPECT_EQ(p.intValue, want.i);
    EXPECT_EQ(p.uintValue, want.u);
    EXPECT_FLOAT_EQ(p.floatValue, want.f);
    EXPECT_EQ(p.text, want.text);
    EXPECT_FLOAT_EQ(p.pairX, want.px);
    EXPECT_FLOAT_EQ(p.pairY, want.py);
}

TEST(PropertyMapProperty, SetStringFillsEveryForm) {
    const struct {
        const char* text;
        Forms want;
    } cases[] = {
        {"12.5", {12, 12, 12.5f, "12.5", 0, 0}},  // one number is not a pair
        {"3 4", {3, 3, 3.0f, "3 4", 3, 4}},
        {"abc", {0, 0, 0.0f, "abc", 0, 0}},
        {"-1", {-1, 4294967295u, -1.0f, "-1", 0, 0}},
        {"4294967295", {0, 4294967295u, 4294967295.0f, "4294967295", 0, 0}},  // too big for int
        {"  7", {7, 7, 7.0f, "  7", 0, 0}},
        {"1.5 -2.5", {1, 1, 1.5f, "1.5 -2.5", 1.5f, -2.5f}},
    };
    // Per the table, "-1" wraps to 4294967295 as unsigned, "4294967295" does not fit an int and
    // reads 0 there, leading spaces are skipped, and text that is not a number leaves every
    // numeric form at 0.
    for (const auto& c : cases) {
        JSProperty p;
        p.pairX = 9.0f;  // a stale pair must not survive
        p.SetString(c.text);
        ExpectForms(p, c.want, c.text);
    }
}

// Each typed setter overwrites every form; SetFloat(3.75) truncates the integer forms to 3 and
// writes the text "3.75".
TEST(PropertyMapProperty, TypedSettersFillEveryForm) {
    JSProperty p;
    p.SetBool(1);
    ExpectForms(p, {1, 1, 1.0f, "1", 0, 0}, "bool");
    p.SetInt(-42);
    ExpectForms(p, {-42, static_cast<uint32_t>(-42), -42.0f, "-42", 0, 0}, "int");
    p.SetFloat(3.75f);
    ExpectForms(p, {3, 3, 3.75f, "3.75", 0, 0}, "float");
    // Above 2^31 - 1 the text is a negative decimal that still reads back as the same unsigned.
    for (uint32_t v : {0x80000000u, 0xFFFFFFFEu}) {
        // Rebuilding through SetString on a fresh property checks that the text form alone is
        // enough to restore the unsigned value.
        p.SetUInt(v);
        EXPECT_EQ(p.intValue, static_cast<int32_t>(v));
        JSProperty read;
        read.SetString(p.text);
        EXPECT_EQ(read.uintValue, v) << p.text;
    }
}

// The conversion saturates: NaN gives 0 in both forms, 3e9 fits the unsigned form but pins the int
// at INT32_MAX, and negatives give an unsigned 0 while the int truncates toward zero (-3.7 gives
// -3).
TEST(PropertyMapProperty, SetFloatOutOfRangeIsClamped) {
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        float v;
        int32_t i;
        uint32_t u;
    } cases[] = {
        {std::numeric_limits<float>::quiet_NaN(), 0, 0},
        {inf, INT32_MAX, UINT32_MAX},
        {-inf, INT32_MIN, 0},
        {1e10f, INT32_MAX, UINT32_MAX},
        {3e9f, INT32_MAX, 3000000000u},
        {-3.7f, -3, 0},
    };
    for (const auto& c : cases) {
        JSProperty p;
        p.SetFloat(c.v);
        EXPECT_EQ(p.intValue, c.i) << c.v;
        EXPECT_EQ(p.uintValue, c.u) << c.v;
    }
}

// Collects the keys a map's listener reports. The context carries this Recorder's address as a
// uintptr_t that Listen casts back, so the Recorder must outlive every change made to the map it
// is attached to.
struct Recorder {
    std::vector<std::string> keys;
    static void Listen(uintptr_t context, const std::string& key, JSProperty*) {
        reinterpret_cast<Recorder*>(context)->keys.push_back(key);
    }
    void Attach(JCPropertyMap& map) { map.SetListener(reinterpret_cast<uintptr_t>(this), &Listen); }
};

// Four typed changes to existing keys give exactly {"b","b","a","a"} in call order; the first
// write of a key and every SetBool add nothing.
TEST(PropertyMapListener, FiresOnlyForTypedChangesOfExistingKeys) {
    JCPropertyMap map;
    Recorder rec;
    rec.Attach(map);

    map.SetInt("b", 1);  // first insertion: silent
    map.SetString("a", "x");
    EXPECT_TRUE(rec.keys.empty());

    map.SetInt("b", 2);
    map.SetUInt("b", 3);
    map.SetFloat("a", 1.5f);
    map.SetString("a", "y");
    map.SetBool("b", 1);  // bools never notify
    map.SetBool("c", 1);
    map.SetBool("c", 0);
    EXPECT_EQ(rec.keys, (std::vector<std::string>{"b", "b", "a", "a"}));
    // SetBool("b", 1) still rewrote the value, even though it told no one.
    EXPECT_EQ(map.Find("b")->text, "1");
    EXPECT_EQ(map.Find("missing"), nullptr);
}

// After each map gets its own Recorder, a change in one map reaches only that map's Recorder: "k"
// in copied goes to second, "m" in assigned to third, and "m" in original to first.
TEST(PropertyMapListener, CopiesReportToTheirOwnMap) {
    JCPropertyMap original;
    original.SetInt("k", 1);
    original.SetInt("m", 1);
    Recorder first;
    first.Attach(original);

    JCPropertyMap copied(original);
    EXPECT_EQ(copied.listener, original.listener);  // the listener is copied too
    Recorder second;
    second.Attach(copied);

    JCPropertyMap assigned;
    assigned.SetInt("stale", 5);
    // CopyFrom replaces the whole content, so a key found only in the target is dropped.
    assigned.CopyFrom(original);
    Recorder third;
    third.Attach(assigned);
    EXPECT_EQ(assigned.Find("stale"), nullptr);

    copied.SetInt("k", 2);
    assigned.SetInt("m", 3);
    original.SetInt("m", 4);
    EXPECT_EQ(first.keys, std::vector<std::string>{"m"});
    EXPECT_EQ(second.keys, std::vector<std::string>{"k"});
    EXPECT_EQ(third.keys, std::vector<std::string>{"m"});
    EXPECT_EQ(original.Find("k")->intValue, 1);  // entries are copies, not shared
    // An entry in the copy carries the copy's address as its change context, which routes its
    // notifications to the copy's listener.
    EXPECT_EQ(copied.Find("k")->changeContext, reinterpret_cast<uintptr_t>(&copied));
}

// Save writes one "param" element per key with a "key" attribute. "flag" comes first because it is
// the smallest key, so keys are saved in sorted order.
TEST(PropertyMapXml, SaveThenLoadRestoresEveryTextForm) {
    JCPropertyMap map;
    map.SetInt("int", -7);
    map.SetUInt("uint", 4000000000u);
    map.SetFloat("float", 0.125f);
    map.SetString("pair", "3 4");
    map.SetBool("flag", 1);

    pugi::xml_document doc;
    map.Save(doc.append_child("settings"));
    pugi::xml_node node = doc.child("settings");
    EXPECT_STREQ(node.first_child().name(), "param");
    EXPECT_STREQ(node.first_child().attribute("key").value(), "flag");  // key order

    JCPropertyMap loaded;
    loaded.Load(node);
    ASSERT_EQ(loaded.Entries().size(), map.Entries().size());
    for (const auto& [key, property] : map.Entries()) {
        const JSProperty* back = loaded.Find(key);
        ASSERT_NE(back, nullptr) << key;
        EXPECT_EQ(back->text, property->text) << key;
        EXPECT_EQ(back->intValue, property->intValue) << key;
        EXPECT_EQ(back->uintValue, property->uintValue) << key;
    }
    EXPECT_FLOAT_EQ(loaded.Find("pair")->pairY, 4.0f);
}

// Load takes any element name, skips comments, stores an element without a key under the empty
// key, and turns exactly "true" and "false" into "1" and "0".
TEST(PropertyMapXml, LoadReadsAnyElementAndBooleanWords) {
    const QRV::TestKit::ParsedXml doc(
        "<root><param key='on' value='true'/><item key='off' value='false'/><x key='n' value='1'/>"
        "<!-- comment --><x value='nokey'/><x key='n' value='2'/><x key='TRUE' value='TRUE'/></root>");
    ASSERT_TRUE(doc);
    JCPropertyMap map;
    Recorder rec;
    rec.Attach(map);
    map.Load(doc.Root());

    EXPECT_EQ(map.Find("on")->intValue, 1);
    EXPECT_EQ(map.Find("on")->text, "1");
    EXPECT_EQ(map.Find("off")->text, "0");
    EXPECT_EQ(map.Find("")->text, "nokey");
    EXPECT_EQ(map.Find("n")->intValue, 2);               // a later duplicate wins...
    EXPECT_EQ(rec.keys, std::vector<std::string>{"n"});  // ...and notifies
    EXPECT_EQ(map.Find("TRUE")->intValue, 0);            // only the exact lower-case words are booleans

    map.Load(pugi::xml_node());  // a null node changes nothing
    // The five keys are on, off, n, the empty key and TRUE.
    EXPECT_EQ(map.Entries().size(), 5u);
}

// Values read from a file keep numbers beyond a form's range at the end of that range on their
// side (a money of 2^31 stays the most money, never 0); set as text in code they still read as 0
// in a form they do not fit.
TEST(PropertyMapXml, LoadKeepsNumbersBeyondTheirRangeAtItsEnd) {
    // The float form holds an exponent beyond float range at the float maximum of the same sign,
    // while "1e39" reads as 1 in the integer forms. For "-2147483649" the unsigned form wraps:
    // 2^32 - 2147483649 = 2147483647.
    constexpr float kTop = std::numeric_limits<float>::max();
    const struct {
        const char* value;
        int32_t i;
        uint32_t u;
        float f;
    } cases[] = {
        {"2147483648", INT32_MAX, 2147483648u, 2147483648.0f},
        {"9223372036854775808", INT32_MAX, UINT32_MAX, 9223372036854775808.0f},
        {"-2147483649", INT32_MIN, 0u - 2147483649u, -2147483649.0f},
        {"-99999999999", INT32_MIN, 0, -99999999999.0f},
        {"1e39", 1, 1, kTop},
        {"-1e39", -1, 0u - 1u, -kTop},
        {"17", 17, 17, 17.0f},
        {"-294967296", -294967296, 4000000000u, -294967296.0f},  // a large unsigned as written
    };
    // The first Load fills an empty map before any listener is attached. The second Load writes to
    // an existing key, so it must give the same values and exactly one notification.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        const QRV::TestKit::ParsedXml doc(std::string("<r><param key='k' value='") + c.value + "'/></r>");
        JCPropertyMap map;
        map.Load(doc.Root());
        const JSProperty* read = map.Find("k");
        ASSERT_NE(read, nullptr);
        EXPECT_EQ(read->intValue, c.i);
        EXPECT_EQ(read->uintValue, c.u);
        EXPECT_FLOAT_EQ(read->floatValue, c.f);
        EXPECT_EQ(read->text, c.value);

        // A second value of the key goes through the same reading, and tells the listener.
        Recorder rec;
        rec.Attach(map);
        map.Load(doc.Root());
        EXPECT_EQ(map.Find("k")->intValue, c.i);
        EXPECT_EQ(rec.keys, std::vector<std::string>{"k"});
    }
    // The same text set directly reads 0 as an int, while Load held it at INT32_MAX, so the two
    // paths must stay distinct.
    JSProperty set;
    set.SetString("2147483648");
    EXPECT_EQ(set.intValue, 0);
}

}  // namespace
