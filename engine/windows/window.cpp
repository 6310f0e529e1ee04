/*
 * Shows and hides a GUI tree hung on its own window transform, with an optional background, and
 * runs three bot lists: the XML bots, the transition tweens and the window's own bots. Show and
 * Hide put a move, a fade or a timed jump into transitionBots, plus a background colour tween, and
 * a final sleep bot calls ShowFinishedStep or HideFinishedStep through the records set up in the
 * constructor. While animating is set, pointer input is refused, and closed stops Update once a
 * hide has ended. Virtual hooks run before the matching optional callbacks at each step.
 */
#include "engine/windows/window.h"

#include <algorithm>

#include "engine/bots/actor_lerp.h"
#include "engine/bots/tween_color.h"
#include "engine/bots/tween_move.h"
#include "engine/bots/tween_sleep.h"
#include "engine/graphics/sprite.h"
#include "engine/gui/gui_root.h"
#include "engine/platform/clock.h"
#include "engine/resources/repository_manager.h"
#include "engine/windows/bot_sleep_template.h"
#include "engine/windows/pointer_data.h"

using namespace QRV;

namespace {

// Where an instant show parks the window until its delay has run.
constexpr float kParkedPosition = -1000.0f;

// The setter of the fade's lerp bot: the bot hands back the window and the alpha for the whole
// tree.
void SetTreeAlpha(void* window, const float& alpha) { static_cast<JCWindow*>(window)->gui->SetAlpha(alpha); }

}  // namespace

JCWindow::JCWindow() : gui(new JC_GUI_ROOT()), windowTransform(new JS_TRANSFORM3_AUTO()) {
    // The tree's root follows the window transform, so moving the window moves every control.
    gui->rootObject->transform->parent = windowTransform;
    // Both finish records carry this window as the argument of their static step.
    hideFinished.argument = reinterpret_cast<uintptr_t>(this);
    hideFinished.name = "window_hide_finished";
    hideFinished.fn = &JCWindow::HideFinishedStep;
    showFinished.argument = reinterpret_cast<uintptr_t>(this);
    showFinished.name = "window_show_finished";
    showFinished.fn = &JCWindow::ShowFinishedStep;
}

JCWindow::~JCWindow() {
    // Borrowed bots are taken out of windowBots first, so its Clear below never reaches them.
    for (JC_BASE* object : borrowedBots) windowBots.Remove(object);
    borrowedBots.clear();
    // The bots point into the tree and at the window transform: they go first.
    xmlBots.Clear();
    transitionBots.Clear();
    windowBots.Clear();
    delete gui;
    delete background;
    delete windowTransform;
}

JS_GUI_EVENT* JCWindow::TakenMarker() {
    // While a transition runs, presses get this non-null event with id -1 and no code, so no
    // button handler runs.
    static JS_GUI_EVENT taken{-1, GUI_EVENT::None};
    // Whoever wrote into it must not change what the next caller sees.
    taken = JS_GUI_EVENT{-1, GUI_EVENT::None};
    return &taken;
}

// --- drawing and input

void JCWindow::Draw() {
    if (background != nullptr) background->Draw();
    gui->Draw();
    windowBots.Draw();
    OnAfterDraw();
}

void JCWindow::SendToWindowBots(int32_t messageId, int32_t button) {
    windowBots.Broadcast(messageId, static_cast<float>(button), 0.0f, 0.0f, ButtonData(button), 0);
}

JS_GUI_EVENT* JCWindow::OnMouseDown(int32_t button) {
    if (animating != 0) return TakenMarker();
    // The tree answers before the window bots hear of the press, and a click code at press time
    // already calls OnButton.
    lastEvent = gui->rootObject->DispatchMouseDown();
    SendToWindowBots(MSG::PointerPressed, button);
    if (lastEvent != nullptr && lastEvent->code == GUI_EVENT::Click) OnButton(lastEvent->id);
    return lastEvent;
}

JS_GUI_EVENT* JCWindow::OnMouseUp(int32_t button) {
    // Releases and moves during a transition return null, unlike presses.
    if (animating != 0) return nullptr;
    lastEvent = gui->rootObject->DispatchMouseUp();
    SendToWindowBots(MSG::PointerReleased, button);
    if (lastEvent != nullptr && lastEvent->code == GUI_EVENT::Click) {
        const int32_t id = lastEvent->id;
        if (cbControlSound) {
            const auto sound = sounds.find(id);
            // The sound is the name mapped to the id, or an empty string when none is mapped;
            // OnButton then runs before cbClick.
            cbControlSound(sound != sounds.end() ? sound->second : std::string());
        }
        OnButton(id);
        if (cbClick) cbClick(id);
    }
    return lastEvent;
}

JS_GUI_EVENT* JCWindow::OnMouseMove() {
    if (animating != 0) return nullptr;
    // On a move the bots hear first, then the tree, the reverse of a press.
    windowBots.Broadcast(MSG::PointerDragged, 0.0f, 0.0f, 0.0f, nullptr, 0);
    lastEvent = gui->rootObject->DispatchMouseMove();
    return lastEvent;
}

void JCWindow::SetCovered(bool on) {
    // A repeat of the same state does nothing, so the bots hear each change once.
    if ((covered != 0) == on) return;
    covered = on ? 1 : 0;
    if (gui != nullptr && gui->rootObject != nullptr) gui->rootObject->SetCovered(on);
    windowBots.Broadcast(MSG::PointerCovered, on ? 1.0f : 0.0f, 0.0f, 0.0f, nullptr, 0);
}

// --- the frame

int32_t JCWindow::Update() {
    // Returns 0 while closed, otherwise 2.
    if (closed != 0) return 0;
    xmlBots.Update();
    transitionBots.Update();
    gui->rootObject->DispatchUpdate();
    // A hide finished during the ticks above.
    if (closed != 0) return 0;
    OnUpdate();
    windowBots.Update();
    // OnSecond runs at most once a frame and the count restarts at 0: 0.98 + 0.05 = 1.03 fires it
    // and the 0.03 over is dropped.
    secondAccumulator += g_frameTime.load(std::memory_order_relaxed);
    if (secondAccumulator >= 1.0f) {
        OnSecond();
        secondAccumulator = 0.0f;
    }
    return 2;
}

// --- transitions

void JCWindow::PutWindowAt(const JS_TRANSFORM3_AUTO& placement) {
    // Only the fractions and the x and y positions are copied; z stays.
    windowTransform->fractionX = placement.fractionX;
    windowTransform->fractionY = placement.fractionY;
    windowTransform->positionX = placement.positionX;
    windowTransform->positionY = placement.positionY;
}

void JCWindow::StartTransition(bool showing, bool instant) {
    const int32_t type = showing ? openType : closeType;
    const float delay = showing ? showDelay : hideDelay;
    float time = showing ? showTime : hideTime;
    const JS_TRANSFORM3_AUTO& target = showing ? restPlacement : endPlacement;
    // A time of 0 (or a broken negative one) is a momental transition: no tween would end with it.
    const bool immediate = type == WindowShow::Momental || instant || !(time > 0.0f);

    // A tree left at alpha 0 by a fade-out must be seen again.
    if (showing && (immediate || type != WindowShow::Fade)) gui->SetAlpha(1.0f);

    // Example: an instant show with delay 0.2 parks the window at -1000, -1000 and a sleep bot
    // puts it at restPlacement after 0.2 s; an instant hide is not parked and jumps to
    // endPlacement after its delay.
    if (immediate) {
        time = 0.0f;
        if (showing) {
            windowTransform->positionX = kParkedPosition;
            windowTransform->positionY = kParkedPosition;
            windowTransform->positionZ = 0.0f;
        }
        transitionBots.Add(new JT_BOT_SLEEP<JS_TRANSFORM3_AUTO>(windowTransform, target, delay));
    } else if (type == WindowShow::Fade) {
        // A fade changes only the tree's alpha; the window is not moved.
        if (showing) gui->SetAlpha(0.0f);
        transitionBots.Add(
            new JCBot_LerpTick<float>(showing ? 0.0f : 1.0f, showing ? 1.0f : 0.0f, delay, this, &SetTreeAlpha, time));
    } else {
        // Other types move the window to the target's x and y over time, after the delay.
        transitionBots.Add(
            new JC_BOT_MOVE(windowTransform, target.positionX, target.positionY, 0.0f, delay, time, 0.0f));
    }

    if (background != nullptr && startColor != endColor) {
        const uint32_t from = showing ? startColor : endColor;
        const uint32_t to = showing ? endColor : startColor;
        // With time 0 the background takes its final colour at once, before the delay runs.
        if (time == 0.0f) {
            SetMeshColor(background, to);
        } else {
            SetMeshColor(background, from);
            transitionBots.Add(new JC_BOT_COLOR(background, to, delay, time));
        }
    }

    // Example: delay 0.2 and time 0.3 call the finished step after 0.5 s; an immediate transition
    // calls it after the delay alone.
    transitionBots.Add(new JC_BOT_SLEEP(showing ? &showFinished : &hideFinished, delay + time));
}

void JCWindow::Show(bool instant) {
    // Nothing happens while shown, which includes a running hide, since shown drops only in
    // HideFinishedStep.
    if (shown != 0) return;
    transitionBots.Clear();
    OnShowBegin();
    if (cbShowBegin) cbShowBegin();
    // Clearing closed lets Update run again.
    closed = 0;
    shown = 1;
    animating = 1;
    hiding = false;
    StartTransition(true, instant);
    RebuildXmlBots();
    OnShowStarted();
    if (cbShowStarted) cbShowStarted();
}

void JCWindow::Hide(bool instant) {
    if (shown == 0 || hiding) return;
    OnHideBegin();
    if (cbHideBegin) cbHideBegin();
    // A show still running stops where it stands: its tweens and its finished step are dropped.
    if (animating != 0) transitionBots.Clear();
    // Pointer input stays refused until HideFinishedStep.
    animating = 1;
    hiding = true;
    StartTransition(false, instant);
    OnHideStarted();
    if (cbHideStarted) cbHideStarted();
}

int JCWindow::ShowFinishedStep(uintptr_t argument) {
    auto* window = reinterpret_cast<JCWindow*>(argument);
    window->animating = 0;
    window->OnShown();
    if (window->cbShown) window->cbShown();
    return 0;
}

int JCWindow::HideFinishedStep(uintptr_t argument) {
    auto* window = reinterpret_cast<JCWindow*>(argument);
    // Update checks closed again after its ticks, so a hide ending inside them stops that frame.
    window->closed = 1;
    window->animating = 0;
    window->shown = 0;
    window->hiding = false;
    // The window goes back to startPlacement, ready for the next show.
    window->PutWindowAt(window->startPlacement);
    window->OnHidden();
    if (window->cbHidden) window->cbHidden();
    // An unload asked for during the transition runs now.
    if (window->unloadPending != 0) window->UnloadResources(false);
    return 0;
}

// --- resources

void JCWindow::LoadResources() {
    // A second call without an unload between does nothing.
    if (loaded != 0) return;
    loaded = 1;
    gui->RestoreResources();
    if (background != nullptr) background->RestoreResources();
    windowBots.Broadcast(MSG::LoadResources, 0.0f, 0.0f, 0.0f, nullptr, 0);
    OnLoadResources();
}

void JCWindow::UnloadResources(bool force) {
    if (loaded == 0) return;
    // Unless forced, an unload during a transition waits; only HideFinishedStep runs the waiting
    // one, so one asked during a show waits for a hide.
    if (animating != 0 && !force) {
        unloadPending = 1;
        return;
    }
    unloadPending = 0;
    loaded = 0;
    gui->ReleaseResources();
    if (background != nullptr) background->ReleaseResources();
    windowBots.Broadcast(MSG::ReleaseResources, 0.0f, 0.0f, 0.0f, nullptr, 0);
    OnUnloadResources();
    SweepUnusedResources();
}

// --- borrowed bots

void JCWindow::AddBorrowedBot(JC_BASE* object) {
    if (object == nullptr) return;
    // Borrowed bots update and draw with the window's own, but the destructor only removes them.
    windowBots.Add(object);
    borrowedBots.push_back(object);
}

void JCWindow::RemoveBorrowedBot(JC_BASE* object) {
    // Bots not added through AddBorrowedBot are left alone.
    const auto found = std::find(borrowedBots.begin(), borrowedBots.end(), object);
    if (found == borrowedBots.end()) return;
    borrowedBots.erase(found);
    windowBots.Remove(object);
}
