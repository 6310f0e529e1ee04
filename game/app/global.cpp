/*
 * Builds, wires and tears down the application singleton. The singleton owns the game context and
 * hands the context's window manager a sound callback that plays from the context's "sounds"
 * group. When the test trace is on, it routes the engine's trace reports through a file-level
 * pointer to the context's string table. InstallEngineTrace sets that pointer and the hook
 * together; the destructor and Shutdown clear both only while the pointer still names this
 * instance's table, so one gcGlobal never unhooks another's. Shutdown frees everything in reverse
 * order of start-up and ends with the context, after which ApplyVolumes and MuteSoundGroups do
 * nothing.
 */
#include "game/app/global.h"

#include <atomic>

#include "engine/graphics/sprite.h"
#include "engine/resources/repository_manager.h"
#include "game/app/context.h"
#include "game/app/game.h"
#include "game/config/config_values.h"
#include "game/config/interface_sounds.h"
#include "game/config/trace.h"

namespace {

// The gains without a player, on the volume scale of 0 to 100.
constexpr float kDefaultVolume = 80.0f;

// The window manager's sound callback: the named sound of the group "sounds" of the context, or
// the interface's default for a window or control without one of its own.
void PlayContextSound(void* context, std::string name) {
    // rfind with position 0 only matches at the start, so this is a prefix test; substr(5) drops
    // the five characters of "open.", so "open.options" traces "window opened options".
    if (name.rfind("open.", 0) == 0) Game::Trace("window opened " + name.substr(5));
    // Same prefix test for the six characters of "close.".
    if (name.rfind("close.", 0) == 0) Game::Trace("window closed " + name.substr(6));
    // The void pointer is the gcContext bound in the constructor's Closure.
    JCSoundGroups& sounds = static_cast<gcContext*>(context)->soundGroups;
    const JCSoundGroup* group = sounds.FindGroup("sounds");
    // The lambda answers whether the group holds a sound of that name; a missing group counts as
    // holding none. An empty entry means nothing is played.
    const std::string entry = Game::InterfaceSoundEntry(
        name, [group](const std::string& n) { return group != nullptr && group->FindSound(n) != nullptr; });
    if (!entry.empty()) sounds.PlaySound(entry);
}

// The string table the engine's drawn texts are checked against: the one of the singleton that
// installed the hook.
std::atomic<const QRV::JC_STRING_TABLE*> g_traceStrings{nullptr};

// A linear scan of every entry, comparing keys exactly; false while no table is installed.
bool IsStringKey(const std::string& text) {
    const QRV::JC_STRING_TABLE* strings = g_traceStrings.load();
    if (strings == nullptr) return false;
    for (const QRV::JC_STRING_TABLE::Entry& entry : strings->Entries()) {
        if (entry.key == text) return true;
    }
    return false;
}

void TraceEngineReport(QRV::TraceReport report, const std::string& subject, const std::string& where) {
    // An empty line means the report is dropped; TraceOnce is given every line that is kept.
    const std::string line = Game::EngineTraceLine(report, subject, where, &IsStringKey);
    if (!line.empty()) Game::TraceOnce(line);
}

}  // namespace

gcGlobal& gcGlobal::Instance() {
    // A function-local static: built on the first call and destroyed at process exit.
    static gcGlobal instance;
    return instance;
}

gcGlobal::gcGlobal() : context(std::make_unique<gcContext>()) {
    // The callback gets context.get() as its first argument; the window manager is a member of
    // that same context, so it cannot outlive the pointer it was given.
    context->windowManager.SetSoundCallback(Closure<void(std::string)>(context.get(), PlayContextSound));
}

gcGlobal::~gcGlobal() {
    // Only unhook when the hook still reads this instance's table; the pointer points into the
    // context, so this must precede the context's destruction.
    if (context != nullptr && g_traceStrings.load() == &context->stringTable) {
        QRV::SetTraceHook(nullptr);
        g_traceStrings.store(nullptr);
    }
}

int32_t gcGlobal::UserInt(const std::string& key) const { return Game::ConfigInt(userSettings, key); }
std::string gcGlobal::UserText(const std::string& key) const { return Game::ConfigText(userSettings, key); }
int32_t gcGlobal::EditionInt(const std::string& key) const { return Game::ConfigInt(editionConfig, key); }
std::string gcGlobal::EditionText(const std::string& key) const { return Game::ConfigText(editionConfig, key); }

int32_t gcGlobal::GetPlatformLetter() const { return Game::PlatformLetter(EditionText("platform")); }

// With letters 0 to 3, this is true for 2 and 3 only.
bool gcGlobal::CheckPlatform() const { return GetPlatformLetter() >= 2; }

// Stored through SetBool as 1 or 0.
void gcGlobal::SetFullscreenSetting(bool fullscreen) { userSettings.SetBool("fullscreen", fullscreen ? 1 : 0); }

void gcGlobal::ApplyVolumes() {
    if (context == nullptr) return;
    // Both gains stay at the default when there is no current player.
    float music = kDefaultVolume;
    float sound = kDefaultVolume;
    if (const JCPlayer* player = context->playerManager.GetCurrentPlayer()) {
        music = player->GetMusicVolume();
        sound = player->GetSoundVolume();
    }
    JCSoundGroups& groups = context->soundGroups;
    groups.SetGroupGain("music", music);
    groups.SetGroupGain("sounds", sound);
}

void gcGlobal::MuteSoundGroups() {
    if (context == nullptr) return;
    context->soundGroups.SetGroupGain("music", 0.0f);
    context->soundGroups.SetGroupGain("sounds", 0.0f);
}

void gcGlobal::InstallEngineTrace() {
    if (!Game::TraceEnabled() || context == nullptr) return;
    // The table is stored before the hook is set, so the first report already finds it.
    g_traceStrings.store(&context->stringTable);
    QRV::SetTraceHook(&TraceEngineReport);
}

void gcGlobal::Shutdown() {
    // Done first: the stored pointer points into the context that is reset at the end.
    if (context != nullptr && g_traceStrings.load() == &context->stringTable) {
        QRV::SetTraceHook(nullptr);
        g_traceStrings.store(nullptr);
    }
    ReleaseBorderSprites();
    // The game shuts down while the context's windows, packs and localization still exist.
    if (context != nullptr && context->game != nullptr) {
        context->game->Shutdown();
        context->game.reset();
    }
    if (context != nullptr) {
        context->windowManager.DeleteAllWindows();
        context->packs.Unload();
        context->localization.Unload();
    }
    // One sweep before the repositories are unloaded and another after, so resources freed by
    // either step are collected.
    QRV::SweepUnusedResources();
    // Share repositories are unloaded in reverse order of registration, before "data" and "",
    // which LoadRepositories loaded first.
    for (auto it = shareRepositories.rbegin(); it != shareRepositories.rend(); ++it) QRV::UnloadRepository(*it);
    shareRepositories.clear();
    QRV::UnloadRepository("data");
    QRV::UnloadRepository("");
    QRV::SweepUnusedResources();
    // From here on, GetContext returns null and the context guards above turn the methods into
    // no-ops.
    context.reset();
}
