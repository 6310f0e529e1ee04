/*
 * Runs the game root's start sequence, its per-frame update and draw, its mouse routing and its
 * shutdown. Start loads, in a fixed order, the default player, the pack catalogue, the sound
 * groups, trophies, fonts, players, the purchase and advertising services, tutorials, the store,
 * leaderboards, the cursor and the windows, then the purchase overlay and the gameplay settings. A
 * required file that fails mostly stops the program with the load error. While a purchase is
 * pending, the update runs only the overlay animation and the mouse handlers swallow every event.
 * Shutdown releases only what the loaded flags show was loaded, and saves last.
 */
#include "game/app/game.h"

#include <pugixml.hpp>

#include <cstdio>

#include "engine/core/result_codes.h"
#include "engine/platform/clock.h"
#include "engine/platform/input.h"
#include "engine/platform/window.h"
#include "engine/resources/load_error.h"
#include "engine/resources/repository_manager.h"
#include "engine/resources/resource_loaders.h"
#include "engine/sound/sound_group.h"
#include "engine/windows/window.h"
#include "game/app/context.h"
#include "game/app/global.h"
#include "game/config/config_values.h"
#include "game/config/ui_names.h"
#include "game/data/ad_manager.h"
#include "game/data/game_events.h"
#include "game/data/igp_manager.h"
#include "game/data/purchase_switch.h"
#include "game/data/tutorial_controller.h"
#include "game/gameplay/board_effects_message.h"
#include "game/ui/window_factory.h"

namespace {

constexpr const char* kSoundKey = "data/share/main/other sound.xml";
constexpr const char* kFontsKey = "data/share/font fonts.xml";
constexpr const char* kCursorKey = "data/share/main/other gCursor.xml";
constexpr const char* kOverlayKey = "data data.xml";
// The advertising network that gets the start-up command.
constexpr int32_t kStartCommandNetwork = 5;
// The menu windows whose resources are made ready before the first screen, in this order.
constexpr const char* kMenuWindows[] = {Game::ui::kTitle,       Game::ui::kTitleTop, Game::ui::kOptions,
                                        Game::ui::kConfirmExit, Game::ui::kPlayers,  Game::ui::kPacks,
                                        Game::ui::kSidebar,     Game::ui::kTrophy,   Game::ui::kLevels};

// The document the edition value names, or the load-error stop naming the key.
pugi::xml_document* AcquireNamed(const JCPropertyMap& edition, const char* key) {
    // The edition maps the key to a file name. A missing document never comes back, since the
    // load-error stop ends the program, so callers use the result unchecked.
    const std::string file = Game::ConfigText(edition, key);
    pugi::xml_document* document = QRV::AcquireXmlResource(file);
    if (document == nullptr) ShowLoadErrorAndExit(std::string("edition.") + key, file);
    return document;
}

// Used only where a start step returns false instead of stopping the program.
void ReportFailedStep(const char* step) { std::fprintf(stderr, "quorvel: the start failed at %s\n", step); }

}  // namespace

// Built from global alone so the constructor can hand it to gameplay's initialiser. The pointers
// refer into the context, the global configuration, and the tutorial and purchase singletons.
gcGameplayServices gcGame::MakeServices(gcGlobal& global) {
    gcContext& context = *global.GetContext();
    gcGameplayServices services;
    services.dispatcher = context.eventDispatcher;
    services.windows = &context.windowManager;
    services.sounds = &context.soundGroups;
    services.players = &context.playerManager;
    services.packs = &context.packs;
    services.fonts = &context.fonts;
    services.strings = &context.stringTable;
    services.configuration = &global.GameplayConfig();
    services.edition = &global.EditionConfig();
    services.tutorials = &gcTutorialController::Instance();
    services.purchases = &JCIgpManager::Instance();
    return services;
}

// Members are initialised in declaration order (global, context, gameplay), so context is already
// set when gameplay is built. The command hook is pointed at ExecuteCommand, which replaces any
// hook set before.
gcGame::gcGame(gcGlobal& global) : global(global), context(*global.GetContext()), gameplay(MakeServices(global)) {
    Subscribe<&gcGame::OnCursorEvent>(gcEvent::GameCursorChanged, this);
    Subscribe<&gcGame::OnFullscreenEvent>(gcEvent::FullscreenChanged, this);
    Subscribe<&gcGame::OnMusicVolumeEvent>(gcEvent::MusicVolumeChanged, this);
    Subscribe<&gcGame::OnSoundVolumeEvent>(gcEvent::SoundVolumeChanged, this);
    if (context.eventDispatcher != nullptr) context.eventDispatcher->AddListener(this);
    gameplay.SetHost(this);
    gcSetCommandHook(MakeClosure<&gcGame::ExecuteCommand>(this));
}

gcGame::~gcGame() {
    // Each global registration is dropped only while it still points at this game, so a hook or
    // delegate installed later by another object is left alone. The player-manager listener is
    // cleared unconditionally.
    if (gcGetCommandHook() == MakeClosure<&gcGame::ExecuteCommand>(this)) gcSetCommandHook({});
    if (context.eventDispatcher != nullptr) context.eventDispatcher->RemoveListener(this);
    context.playerManager.SetListener(nullptr);
    if (JCIgpManager::Instance().GetDelegate() == this) JCIgpManager::Instance().SetDelegate(nullptr);
    if (JCAdManager::Instance().GetDelegate() == this) JCAdManager::Instance().SetDelegate(nullptr);
}

// Null both when there is no current player and when the current player is not a gcPlayer.
gcPlayer* gcGame::CurrentPlayer() const { return dynamic_cast<gcPlayer*>(context.playerManager.GetCurrentPlayer()); }

JCWindow* gcGame::FindWindow(const std::string& name) const { return context.windowManager.FindWindow(name); }

void gcGame::HideShown(const std::string& name, bool instant) {
    // Only a window on the stack is hidden; a loaded but unshown window is untouched.
    if (JCWindow* window = context.windowManager.FindShownWindow(name)) window->Hide(instant);
}

bool gcGame::Start() {
    const JCPropertyMap& edition = global.EditionConfig();
    JCWindowManager& windows = context.windowManager;
    // Set before LoadWindows, which returns false without a default factory and uses this one for
    // types the registry does not know.
    windows.defaultFactory = &CreateWindowByType;

    // The player document is released as soon as the default player has read it.
    pugi::xml_document* player = AcquireNamed(edition, "player");
    defaultPlayer.LoadXml(player->document_element());
    QRV::ReleaseXml(player);

    context.packs.stringTable = &context.stringTable;
    // A required catalogue that cannot be read stops the start with the load error naming it.
    const std::string packDescription = Game::ConfigText(edition, "pack_item");
    if (!context.packs.Scan(packDescription)) ShowLoadErrorAndExit(packDescription);

    pugi::xml_document* sound = QRV::AcquireXmlResource(kSoundKey);
    if (sound == nullptr) ShowLoadErrorAndExit(kSoundKey);
    context.soundGroups.Load(sound->child("sound"));
    // Only the "music" and "sounds" groups load their sounds here. soundsLoaded tells Shutdown to
    // release exactly these two groups.
    for (const char* name : {"music", "sounds"}) {
        if (JCSoundGroup* group = context.soundGroups.FindGroup(name)) group->LoadSounds();
    }
    soundsLoaded = true;
    QRV::ReleaseXml(sound);

    // The dispatcher is attached before the trophies load.
    context.trophies.SetDispatcher(context.eventDispatcher);
    const std::string trophies = Game::ConfigText(edition, "trophies");
    if (!context.trophies.LoadTrophies(trophies)) ShowLoadErrorAndExit(trophies);
    if (!context.fonts.Load(kFontsKey)) ShowLoadErrorAndExit(kFontsKey);
    fontsLoaded = true;

    context.playerManager.SetListener(this);
    const std::string saveFolder = global.GetSaveFolder();
    // Without a save folder nothing is read, and the listener callback is called directly with the
    // manager.
    if (!saveFolder.empty()) {
        context.playerManager.Load(saveFolder);
    } else {
        OnPlayersLoaded(&context.playerManager);
    }

    // The purchase catalogue is read only for editions with purchases. The game becomes the
    // purchase delegate after Load.
    if (PurchasesEnabled(edition)) {
        pugi::xml_document* document = AcquireNamed(edition, "inapp");
        JCIgpManager& purchases = JCIgpManager::Instance();
        purchases.Load(document->document_element(), kIgpDefaultAppKey, QRV::g_window);
        purchases.SetDelegate(this);
        QRV::ReleaseXml(document);
    }
    // The ad value is checked first because AcquireNamed ends the program when its file cannot be
    // acquired. The delegate is set before Load, and the start-command network gets its command
    // only when registered.
    if (!Game::ConfigText(edition, "ad").empty()) {
        pugi::xml_document* document = AcquireNamed(edition, "ad");
        JCAdManager& networks = JCAdManager::Instance();
        networks.SetDelegate(this);
        networks.Load(document->child("ad"));
        QRV::ReleaseXml(document);
        if (JIAdWrapper* network = networks.Find(kStartCommandNetwork)) network->Command("");
    }

    gcTutorialController::Instance().Load(context.packs, &windows, Game::ConfigText(edition, "tutorial_postfix"));

    pugi::xml_document* store = AcquireNamed(edition, "store");
    context.store.LoadStoreItems(store->document_element());
    QRV::ReleaseXml(store);

    const std::string leaderboard = Game::ConfigText(edition, "leaderboard");
    if (!leaderboard.empty()) context.leaderboards.Load(leaderboard);

    // When CheckPlatform is true, the cursor sprite is never loaded; every other cursor use in
    // this file is guarded by the same check. Elsewhere, a cursor that fails to load stops the
    // program.
    if (!global.CheckPlatform() && !QRV::LoadSpriteFromResource(cursor, kCursorKey)) ShowLoadErrorAndExit(kCursorKey);
    // The one step that returns false instead of stopping. It is reported on stderr, and the rest
    // of the start is skipped.
    if (!windows.LoadWindows(Game::ConfigText(edition, "scenes"))) {
        ReportFailedStep("the window list");
        return false;
    }
    if (!LoadPurchaseOverlay()) ShowLoadErrorAndExit(kOverlayKey);

    // These three only warn on stderr; the start still returns true.
    if (!gameplay.LoadSettings()) std::fprintf(stderr, "quorvel: the gameplay settings did not load\n");
    if (!gameplay.LoadControls()) std::fprintf(stderr, "quorvel: the in-game controls did not load\n");
    if (!gameplay.LoadEffects()) std::fprintf(stderr, "quorvel: the gameplay effects did not load\n");
    return true;
}

bool gcGame::LoadPurchaseOverlay() {
    // True without loading anything when the edition has no purchases. The caller's stop therefore
    // fires only for a purchase edition whose overlay file is missing or whose root lacks a
    // "purchase" child.
    if (!PurchasesEnabled(global.EditionConfig())) return true;
    pugi::xml_document* document = QRV::AcquireXmlResource(kOverlayKey);
    if (document == nullptr) return false;
    const pugi::xml_node purchase = document->document_element().child("purchase");
    if (!purchase) {
        QRV::ReleaseXml(document);
        return false;
    }
    overlayAnimation.Load(purchase.child("animation"));
    overlayBackground.Load(purchase.child("background"));
    overlayAnimation.RestoreResources();
    overlayBackground.RestoreResources();
    // overlayLoaded gates both the overlay's drawing and its release.
    overlayLoaded = true;
    QRV::ReleaseXml(document);
    return true;
}

bool gcGame::PreloadWindows() {
    // Every window is unloaded with the same false flag UnloadWindows uses (Shutdown passes true)
    // before the sweep, so afterwards only the cursor and the menu windows, in kMenuWindows order,
    // have their resources loaded. Names no loaded window has are skipped. Always true.
    for (JCWindow* window : context.windowManager.Windows()) window->UnloadResources(false);
    QRV::SweepUnusedResources();
    if (!global.CheckPlatform() && cursor.sprite != nullptr) cursor.sprite->RestoreResources();
    for (const char* name : kMenuWindows) {
        if (JCWindow* window = FindWindow(name)) window->LoadResources();
    }
    return true;
}

void gcGame::UnloadWindows() {
    if (!global.CheckPlatform() && cursor.sprite != nullptr) cursor.sprite->ReleaseResources();
    for (const char* name : kMenuWindows) {
        if (JCWindow* window = FindWindow(name)) window->UnloadResources(false);
    }
}

void gcGame::Update() {
    JCIgpManager& purchases = JCIgpManager::Instance();
    // The purchase wrapper is updated only while there is a current player.
    if (CurrentPlayer() != nullptr && purchases.GetWrapper() != nullptr) purchases.GetWrapper()->Update();
    // A pending purchase freezes gameplay, windows, the heart countdown and the event flush; only
    // the overlay animates.
    if (purchasePending) {
        overlayAnimation.Update();
        return;
    }
    gameplay.Update();
    context.windowManager.Update();
    if (gcPlayer* player = CurrentPlayer()) player->GetHealth().StepCountdown(QRV::g_frameTime.load());
    // Events raised during this frame's gameplay and window work are flushed last.
    if (context.eventDispatcher != nullptr) context.eventDispatcher->Flush();
}

// The paint order is gameplay, then windows over it, then the purchase overlay, then the cursor on
// top.
void gcGame::Draw() {
    if (gameplay.IsRunning()) gameplay.Render();
    context.windowManager.Draw();
    if (purchasePending) {
        if (overlayLoaded) {
            overlayBackground.Draw();
            overlayAnimation.Draw();
        }
        // The wrapper is called on every pending frame, even when the overlay did not load.
        if (QRV::JC_IGP_WRAPPER_I* wrapper = JCIgpManager::Instance().GetWrapper()) wrapper->Reserved5();
    }
    if (!global.CheckPlatform() && cursorShown && cursor.sprite != nullptr && QRV::g_mousePos != nullptr) {
        // The cursor sprite is moved to the mouse at unit scale before each draw, with
        // g_mousePos[0] as x and g_mousePos[1] as y.
        QRV::JS_TRANSFORM3& place = *cursor.sprite->transform;
        place.positionX = static_cast<float>(QRV::g_mousePos[0]);
        place.positionY = static_cast<float>(QRV::g_mousePos[1]);
        place.scaleX = place.scaleY = 1.0f;
        cursor.sprite->Draw();
    }
}

int32_t gcGame::OnMouseDown(int32_t code) {
    if (purchasePending) return 1;
    // The window manager's answer is ignored, so a press a window took still reaches gameplay.
    // This and both handlers below always return 1.
    context.windowManager.OnMouseDown(code);
    gameplay.OnMouseDown(code);
    return 1;
}

int32_t gcGame::OnMouseUp(int32_t code) {
    if (purchasePending) return 1;
    context.windowManager.OnMouseUp(code);
    gameplay.OnMouseUp(code);
    return 1;
}

int32_t gcGame::OnMouseMove() {
    if (purchasePending) return 1;
    context.windowManager.OnMouseMove();
    gameplay.OnMouseMove();
    return 1;
}

void gcGame::Shutdown() {
    // Each release is guarded by the flag or check that shows it was loaded, so a start that
    // stopped early is shut down without touching what never loaded. The menu windows go first,
    // then every window with the true flag, then the sweep.
    if (!global.CheckPlatform() && cursor.sprite != nullptr) cursor.sprite->ReleaseResources();
    gameplay.Close();
    gameplay.Deactivate();
    UnloadWindows();
    for (JCWindow* window : context.windowManager.Windows()) window->UnloadResources(true);
    QRV::SweepUnusedResources();
    if (fontsLoaded) context.fonts.ReleaseAll();
    if (overlayLoaded) {
        overlayAnimation.ReleaseResources();
        overlayBackground.ReleaseResources();
        overlayLoaded = false;
    }
    if (soundsLoaded) {
        for (const char* name : {"music", "sounds"}) {
            JCSoundGroup* group = context.soundGroups.FindGroup(name);
            if (group == nullptr) continue;
            group->ReleaseSounds();
            // Erased from the map before the delete, so the map never keeps a freed group.
            // Together with the cleared flag, this makes a second Shutdown skip the groups.
            context.soundGroups.groups.erase(name);
            delete group;
        }
        soundsLoaded = false;
    }
    // Save runs after every release.
    Save();
}
