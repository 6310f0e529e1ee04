/*
 * Tests the sound group catalogue: JCSoundGroups reads <sound> XML into named groups of named
 * entries, each naming a file and play options. The catalogue tests need no device. The playback
 * tests build on SoundFixture, which opens an OpenAL device on the null backend, and hand encoded
 * sine tones straight to the entries. The resource tests load tones through a repository, so
 * entries share cached sounds by reference count. Update moves a group's playlist on by the frame
 * time stored in g_frameTime, to the next entry in name order, once the current entry has ended
 * and the groups are active. GlobalGuard saves the globals the tests change and restores them.
 */
#include "engine/sound/sound_groups.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>
#include <vector>

#include "engine/platform/clock.h"
#include "engine/resources/repository_manager.h"
#include "engine/sound/sound_manager.h"
#include "tests/engine/resources/resource_test_support.h"
#include "tests/engine/sound/sound_fixture.h"
#include "tests/test_kit/global_guard.h"
#include "tests/test_kit/parsed_xml.h"

namespace QRV::Test {
namespace {

// Entries are stored keyed by name, so iteration yields the names sorted rather than in document
// order.
std::vector<std::string> EntryNames(const JCSoundGroup& group) {
    std::vector<std::string> names;
    for (const auto& [name, entry] : group.entries) names.push_back(name);
    return names;
}

// The entries c, a, b in the document come back as a, b, c. yes and T set a flag, while false and
// 0 clear it. Missing attributes leave an empty path and zero values. A repeated group or entry
// name keeps only the last one, so dup holds just new, with path 2.
TEST(SoundGroupCatalogue, ReadsGroupsAndEntriesInNameOrder) {
    const TestKit::ParsedXml document(
        "<sound>"
        "  <group name='music'>"
        "    <s name='c' path='data/m c.ogg'/>"
        "    <s name='a' path='data/m a.ogg' streamed='yes' cnt_buffers='3' looped='T'/>"
        "    <s name='b' path='b.ogg' streamed='false' looped='0'/>"
        "  </group>"
        "  <group name='sounds'><s name='hint'/></group>"
        "  <group name='dup'><s name='old'/></group>"
        "  <group name='dup'><s name='new' path='1'/><s name='new' path='2'/></group>"
        "</sound>");
    ASSERT_TRUE(document);
    JCSoundGroups groups;
    EXPECT_EQ(groups.Load(document.Root()), 1);

    JCSoundGroup* music = groups.FindGroup("music");
    ASSERT_NE(music, nullptr);
    EXPECT_EQ(EntryNames(*music), (std::vector<std::string>{"a", "b", "c"}));
    const JCSoundEntry* a = music->FindSound("a");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->path, "data/m a.ogg");
    EXPECT_EQ(a->streamed, 1);
    EXPECT_EQ(a->cntBuffers, 3);
    EXPECT_EQ(a->looped, 1);
    EXPECT_EQ(music->FindSound("b")->streamed, 0);
    EXPECT_EQ(music->FindSound("b")->looped, 0);

    const JCSoundEntry* hint = groups.FindGroup("sounds")->FindSound("hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->path, "");
    EXPECT_EQ(hint->streamed, 0);
    EXPECT_EQ(hint->cntBuffers, 0);
    EXPECT_EQ(music->FindSound("nope"), nullptr);

    // A later group (and a later entry) of the same name replaces the earlier one.
    JCSoundGroup* dup = groups.FindGroup("dup");
    ASSERT_NE(dup, nullptr);
    EXPECT_EQ(EntryNames(*dup), (std::vector<std::string>{"new"}));
    EXPECT_EQ(dup->FindSound("new")->path, "2");

    EXPECT_EQ(groups.FindGroup("missing"), nullptr);
    // After Clear no group is found by name any more.
    groups.Clear();
    EXPECT_EQ(groups.FindGroup("music"), nullptr);
}

// Volume is a percentage: the gain is volume / 100, held within 0..1. So 80 gives 0.8, 150 gives 1
// and -5 gives 0.
TEST(SoundGroupCatalogue, VolumeMapsToGain) {
    const std::pair<float, float> cases[] = {
        {0.0f, 0.0f}, {50.0f, 0.5f}, {80.0f, 0.8f}, {100.0f, 1.0f}, {150.0f, 1.0f}, {-5.0f, 0.0f},
    };
    for (const auto& [volume, gain] : cases) EXPECT_FLOAT_EQ(SoundVolumeToGain(volume), gain) << volume;
}

// Each failing path returns -1: a catalogue with no groups, an unknown name, an entry whose sound
// was never loaded, and PlayEntry with a null entry. Start on an empty group also returns -1 and
// leaves playing at 0.
TEST(SoundGroupCatalogue, MissingGroupsEntriesAndSoundsGiveMinusOne) {
    JCSoundGroups empty;
    EXPECT_EQ(empty.FindGroup("sounds"), nullptr);
    EXPECT_EQ(empty.PlaySound("hint"), -1);

    const TestKit::ParsedXml document(
        "<sound><g name='sounds'><s name='hint' path='x.ogg'/></g>"
        "<g name='empty'/></sound>");
    ASSERT_TRUE(document);
    JCSoundGroups groups;
    groups.Load(document.Root());
    EXPECT_EQ(groups.PlaySound("nope"), -1);
    EXPECT_EQ(groups.PlaySound("hint"), -1);  // its sound was never loaded
    EXPECT_EQ(groups.FindGroup("empty")->Start(), -1);
    EXPECT_EQ(groups.FindGroup("empty")->playing, 0);
    EXPECT_EQ(groups.FindGroup("sounds")->PlayEntry(nullptr), -1);
}

// Groups over real short tones on the null backend; the sounds are handed to the entries directly.
class SoundGroupPlaybackThreaded : public SoundFixture {
protected:
    // g_frameTime is saved before Frame changes it. One 0.15 s mono tone at 22050 Hz is encoded
    // once, and each Create keeps its own copy, so every entry gets a separate JC_SOUND.
    void SetUp() override {
        SoundFixture::SetUp();
        globals_.Save(g_frameTime);
        const TestKit::ParsedXml document(
            "<sound><g name='music'><s name='c'/><s name='a'/><s name='b'/></g>"
            "<g name='sounds'><s name='hint'/></g></sound>");
        ASSERT_TRUE(document);
        groups_.Load(document.Root());
        music_ = groups_.FindGroup("music");
        const auto tone = EncodeToneOgg(1, 22050, 0.15);
        for (const char* name : {"a", "b", "c"}) {
            music_->FindSound(name)->sound = Create(tone, true);
            ASSERT_NE(music_->FindSound(name)->sound, nullptr);
        }
        groups_.FindGroup("sounds")->FindSound("hint")->sound = Create(tone, true);
    }

    // Globals are restored before the fixture releases the sounds and closes the device.
    void TearDown() override {
        globals_.Restore();
        SoundFixture::TearDown();
    }

    JC_SOUND* SoundOf(const char* name) { return music_->FindSound(name)->sound; }

    // One frame of `seconds`, as the game frame would run it.
    void Frame(float seconds) {
        // Update takes the frame length from the global rather than from an argument, so the
        // global is set first.
        g_frameTime.store(seconds);
        groups_.Update();
    }

    JCSoundGroups groups_;
    JCSoundGroup* music_ = nullptr;
    TestKit::GlobalGuard globals_;
};

// An entry with a path but no sound reports 0. So does a name looked up in the wrong group (b
// under sounds) or in an unknown group. Loaded entries report the tone's 0.15 s to within 1 ms.
TEST_F(SoundGroupPlaybackThreaded, TotalTimeOfAnEntryIsItsStreamLengthOrZero) {
    groups_.FindGroup("sounds")->AddEntry(new JCSoundEntry{"unloaded", "x.ogg"});
    const struct {
        const char* group;
        const char* name;
        double seconds;
    } cases[] = {
        {"sounds", "hint", 0.15}, {"music", "b", 0.15},  {"sounds", "unloaded", 0.0},
        {"sounds", "b", 0.0},     {"nope", "hint", 0.0},
    };
    for (const auto& c : cases) EXPECT_NEAR(groups_.TotalTime(c.group, c.name), c.seconds, 1e-3) << c.group << c.name;
}

// Start plays a, the first entry in name order. Each round waits up to 2 s for the current tone to
// end and runs one manager update so the ended sound is let go. It then feeds two half-second
// frames, and only the second one starts the next entry. The order b, c, a, b shows the wrap from
// the last entry back to the first.
TEST_F(SoundGroupPlaybackThreaded, PlaylistMovesOnInNameOrderAndWraps) {
    groups_.active = 1;
    ASSERT_EQ(music_->Start(), 1);
    EXPECT_EQ(music_->playing, 1);
    EXPECT_TRUE(SoundOf("a")->IsPlaying());

    for (const char* next : {"b", "c", "a", "b"}) {
        SCOPED_TRACE(next);
        ASSERT_TRUE(WaitFor([&] { return !SoundOf(music_->current->first.c_str())->IsPlaying(); }, 2.0));
        manager_.UpdateSounds();  // the sound thread's tick lets the ended sound go
        Frame(0.5f);
        EXPECT_FALSE(SoundOf(next)->IsPlaying());  // half the interval: no tick yet
        Frame(0.5f);
        EXPECT_EQ(music_->current->first, next);
        EXPECT_TRUE(SoundOf(next)->IsPlaying());
    }
}

// Before active is set, even a 5 s frame moves nothing. Once active, a one-second frame passes
// while a still plays and elapsed stays 0, so time only adds up while the current entry is silent.
TEST_F(SoundGroupPlaybackThreaded, PlaylistWaitsWhilePlayingAndWhileInactive) {
    ASSERT_EQ(music_->Start(), 1);
    Frame(5.0f);  // not active: nothing moves
    EXPECT_EQ(music_->current->first, "a");
    groups_.active = 1;
    Frame(1.0f);  // "a" still plays
    EXPECT_EQ(music_->current->first, "a");
    EXPECT_EQ(groups_.elapsed, 0.0f);
}

// SetGroupGain takes a group pointer or a name and maps the volume onto the source already
// playing. A gain of 0 leaves that source playing. A sound started afterwards through PlayEntry
// takes the current group gain: 20 gives 0.2.
TEST_F(SoundGroupPlaybackThreaded, GroupGainReachesRunningAndLaterSources) {
    music_->Start();
    JC_SOUND* a = SoundOf("a");
    groups_.SetGroupGain(music_, 50.0f);
    ALfloat gain = -1.0f;
    alGetSourcef(a->Source(), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.5f);

    groups_.SetGroupGain("music", 0.0f);  // silences without stopping
    EXPECT_TRUE(a->IsPlaying());
    alGetSourcef(a->Source(), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.0f);

    groups_.SetGroupGain("music", 20.0f);
    EXPECT_EQ(music_->PlayEntry(music_->FindSound("b")), 1);
    alGetSourcef(SoundOf("b")->Source(), AL_GAIN, &gain);
    EXPECT_FLOAT_EQ(gain, 0.2f);
    groups_.SetGroupGain("nope", 50.0f);  // unknown: nothing happens
}

// At zero gain PlaySound and Start still return 1, but no source is taken and nothing plays.
// Because the current entry never plays, each one-second active frame moves the playlist on, from
// a to b to c.
TEST_F(SoundGroupPlaybackThreaded, ZeroGainPlaysNothingButThePlaylistStillMoves) {
    groups_.SetGroupGain("music", 0.0f);
    groups_.SetGroupGain("sounds", 0.0f);
    EXPECT_EQ(groups_.PlaySound("hint"), 1);
    EXPECT_FALSE(groups_.FindGroup("sounds")->FindSound("hint")->sound->IsPlaying());
    EXPECT_EQ(music_->Start(), 1);
    EXPECT_FALSE(SoundOf("a")->IsPlaying());
    EXPECT_EQ(g_soundSourcesInUse.load(), 0);

    groups_.active = 1;
    Frame(1.0f);
    EXPECT_EQ(music_->current->first, "b");
    Frame(1.0f);
    EXPECT_EQ(music_->current->first, "c");
    EXPECT_EQ(g_soundSourcesInUse.load(), 0);
}

// A second PlaySound on a playing sound stops it and plays it again, and only one source stays in
// use.
TEST_F(SoundGroupPlaybackThreaded, PlaySoundRestartsFromTheStart) {
    EXPECT_EQ(groups_.PlaySound("hint"), 1);
    JC_SOUND* hint = groups_.FindGroup("sounds")->FindSound("hint")->sound;
    EXPECT_TRUE(hint->IsPlaying());
    const ALuint first = hint->Source();
    EXPECT_EQ(groups_.PlaySound("hint"), 1);  // stopped and played again: a fresh source
    EXPECT_TRUE(hint->IsPlaying());
    // Source ids may be reused. The check therefore allows the same id and fails only if a
    // different old id still exists.
    EXPECT_FALSE(first != hint->Source() && alIsSource(first));
    EXPECT_EQ(g_soundSourcesInUse.load(), 1);
}

// Sounds taken through the resource cache.
class SoundGroupResourcesThreaded : public TestSupport::ResourceTreeTest {
protected:
    // g_soundManager is pointed at this manager through the guard inherited from ResourceTreeTest,
    // and the base teardown gives it back.
    void SetUp() override {
        ResourceTreeTest::SetUp();
        setenv("ALSOFT_DRIVERS", "null", 0);
        ASSERT_EQ(soundManager_.OpenDevice(), 1);
        globals.Set(g_soundManager, &soundManager_);
    }

    // The device is closed only after the base teardown has released the sounds of the records.
    void TearDown() override {
        ResourceTreeTest::TearDown();  // releases the sounds of the records, gives g_soundManager back
        soundManager_.CloseDevice();
    }

    JC_SOUND_MANAGER soundManager_;
};

TEST_F(SoundGroupResourcesThreaded, LoadsCountsAndReleasesReferences) {
    const auto tone = EncodeToneOgg(1, 22050, 0.2);
    Put("data/music/one.ogg", std::string(tone.begin(), tone.end()));
    Put("data/music/bad.ogg", "not an ogg file");
    ASSERT_TRUE(LoadRepository("data/music"));

    const TestKit::ParsedXml document(
        "<sound><g name='music'>"
        "<s name='a' path='data/music one.ogg'/><s name='b' path='data/music one.ogg'/>"
        "<s name='c' path='data/music missing.ogg'/><s name='d' path='data/music bad.ogg'/>"
        "</g></sound>");
    ASSERT_TRUE(document);
    JCSoundGroups groups;
    groups.Load(document.Root());
    JCSoundGroup* music = groups.FindGroup("music");

    EXPECT_EQ(music->LoadSounds(), 1);
    EXPECT_EQ(music->LoadSounds(), 1);  // entries that have their sound are left alone
    JS_RESOURCE* record = manager.GetResource("data/music one.ogg");
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->refCount, 2);  // two entries share the one sound
    EXPECT_EQ(music->FindSound("a")->sound, music->FindSound("b")->sound);
    EXPECT_NE(music->FindSound("a")->sound, nullptr);
    EXPECT_EQ(music->FindSound("c")->sound, nullptr);
    EXPECT_EQ(music->FindSound("d")->sound, nullptr);
    EXPECT_EQ(soundManager_.SoundCount(), 1u);

    EXPECT_EQ(music->Start(), 1);
    EXPECT_TRUE(music->FindSound("a")->sound->IsPlaying());

    EXPECT_EQ(music->ReleaseSounds(), 1);
    EXPECT_EQ(record->refCount, 0);
    EXPECT_EQ(music->FindSound("a")->sound, nullptr);
    EXPECT_GE(SweepUnusedResources(), 1);
    EXPECT_EQ(record->loaded, 0);
    EXPECT_EQ(soundManager_.SoundCount(), 0u);  // the sweep released the playing sound
    EXPECT_EQ(g_soundSourcesInUse.load(), 0);
}

// Which files a group names as unreadable: with a device, every file that yields no sound; without
// one, only a file the repository does not hold (the others are fine, only nothing can play them).
using SoundGroupReportsThreaded = TestSupport::ResourceTreeTest;

// Each case fills a fresh folder with good.ogg and the non-Ogg bad.ogg, and never writes gone.ogg.
// stderr is captured around LoadSounds, and the text after each "cannot read " up to the line end
// is collected as a named path. Only with an open device does good.ogg yield a sound.
TEST_F(SoundGroupReportsThreaded, NamesOnlyFilesThatCannotBeRead) {
    const auto tone = EncodeToneOgg(1, 22050, 0.1);
    const struct {
        const char* folder;
        bool device;
        std::vector<std::string> named;
    } cases[] = {
        {"with", true, {"Resources/data/with/bad.ogg", "Resources/data/with/gone.ogg"}},
        {"without", false, {"Resources/data/without/gone.ogg"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.folder);
        const std::string folderKey = std::string("data/") + c.folder;
        Put(folderKey + "/good.ogg", std::string(tone.begin(), tone.end()));
        Put(folderKey + "/bad.ogg", "not an ogg file");
        ASSERT_TRUE(LoadRepository(folderKey));
        // The 0 argument keeps a driver list that is already set.
        setenv("ALSOFT_DRIVERS", "null", 0);
        JC_SOUND_MANAGER sounds;
        if (c.device) {
            ASSERT_EQ(sounds.OpenDevice(), 1);
        }
        // The guard is declared after sounds, so it restores g_soundManager before sounds is
        // destroyed at the end of each pass.
        TestKit::GlobalGuard soundGuard;
        soundGuard.Set(g_soundManager, &sounds);

        const std::string key = std::string("data/") + c.folder + " ";
        const TestKit::ParsedXml document(("<sound><g name='s'><s name='a' path='" + key +
                                           "good.ogg'/><s name='b' path='" + key + "bad.ogg'/><s name='c' path='" +
                                           key + "gone.ogg'/></g></sound>")
                                              .c_str());
        ASSERT_TRUE(document);
        JCSoundGroups groups;
        groups.Load(document.Root());
        JCSoundGroup* group = groups.FindGroup("s");
        testing::internal::CaptureStderr();
        EXPECT_EQ(group->LoadSounds(), 1);
        const std::string said = testing::internal::GetCapturedStderr();
        std::vector<std::string> named;
        for (size_t at = said.find("cannot read "); at != std::string::npos; at = said.find("cannot read ", at + 1)) {
            // 12 is the length of "cannot read ", so from points at the first character of the
            // path.
            const size_t from = at + 12;
            named.push_back(said.substr(from, said.find('\n', from) - from));
        }
        EXPECT_EQ(named, c.named) << said;
        EXPECT_EQ(group->FindSound("a")->sound != nullptr, c.device);
        // Releasing and sweeping before the device closes means the resources drop these sounds
        // while the device is still open.
        group->ReleaseSounds();
        SweepUnusedResources();
        sounds.CloseDevice();
    }
}

}  // namespace
}  // namespace QRV::Test
