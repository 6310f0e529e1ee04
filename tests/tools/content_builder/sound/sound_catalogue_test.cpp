/*
 * Builds a sound catalogue from two music tracks and two effects, parses the XML with pugixml and
 * loads it through the engine's JCSoundGroups. It then checks that each entry comes back in its
 * own group with the same path, buffer count and streaming flag, and unlooped.
 */
#include "tools/content_builder/sound/sound_content.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include "engine/sound/sound_groups.h"

namespace {

// The catalogue as the engine's sound groups read it; in particular "streamed" must come out as
// the engine's whole-decode flag for effects and as streaming for music.
TEST(ContentBuilderSoundCatalogue, TheEngineReadsGroupsAndEntries) {
    // Listing "02" before "01" means the first-entry check below passes only if the group orders
    // its entries by name, not by input order.
    const std::vector<ContentBuilder::CatalogueEntry> entries = {
        {"music", "02", "data/share/music 02_b.ogg", false, 2},
        {"music", "01", "data/share/music 01_a.ogg", false, 2},
        {"sounds", "hint", "data/share/sound hint.ogg", true, 1},
        {"sounds", "levelwin", "data/share/sound levelwin.ogg", true, 1},
    };
    const std::string xml = ContentBuilder::SoundCatalogueXml(entries);
    pugi::xml_document document;
    ASSERT_TRUE(document.load_buffer(xml.data(), xml.size()));
    ASSERT_STREQ(document.document_element().name(), "sound");

    JCSoundGroups groups;
    EXPECT_EQ(groups.Load(document.document_element()), 1);
    const JCSoundGroup* music = groups.FindGroup("music");
    const JCSoundGroup* sounds = groups.FindGroup("sounds");
    ASSERT_NE(music, nullptr);
    ASSERT_NE(sounds, nullptr);
    ASSERT_EQ(music->entries.size(), 2u);
    EXPECT_EQ(music->entries.begin()->first, "01");  // the playlist order
    for (const ContentBuilder::CatalogueEntry& e : entries) {
        SCOPED_TRACE(e.name);
        const JCSoundEntry* entry = (e.group == "music" ? music : sounds)->FindSound(e.name);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->path, e.path);
        // e.g. "hint" has whole = true and must read streamed 1; "01" has whole = false and must
        // read 0.
        EXPECT_EQ(entry->streamed, e.whole ? 1 : 0);
        EXPECT_EQ(entry->cntBuffers, e.bufferCount);
        EXPECT_EQ(entry->looped, 0);
    }
}

}  // namespace
