/*
 * Keeps every loaded window and orders the shown ones. windows owns them in load order; stack
 * holds the shown ones, top first, sorted by layer; queue holds windows shown one at a time;
 * pending holds windows opened during a walk. Each pass over the stack (frame, input, draw, cover
 * and focus) goes through a Walk, which walks a copy and raises busy, so a Show during a pass is
 * added to the stack only when the outermost pass ends. Modal windows cover those below and stop
 * input reaching them. Events go out as "open.", "close." and "click." names.
 */
#include "engine/windows/window_manager.h"

#include <algorithm>
#include <cstdio>

#include <pugixml.hpp>

#include "engine/core/conversions.h"
#include "engine/core/trace_hook.h"
#include "engine/gui/gui_layout.h"
#include "engine/gui/gui_root.h"
#include "engine/resources/load_error.h"
#include "engine/resources/resource_loaders.h"
#include "engine/windows/window.h"
#include "engine/windows/window_confirm.h"
#include "engine/windows/window_registry.h"

using namespace QRV;

// One walk over the stack: a copy of the stack as it stood when the walk began, and the busy
// count that sends windows shown meanwhile to the pending list. The outermost walk opens them
// when it ends.
class JCWindowManager::Walk {
public:
    // Copying the stack lets a pass erase or insert windows without breaking its own loop.
    explicit Walk(JCWindowManager& manager) : manager(manager), windows(manager.stack) { ++manager.busy; }
    ~Walk() {
        if (--manager.busy == 0) manager.OpenPending();
    }
    Walk(const Walk&) = delete;
    Walk& operator=(const Walk&) = delete;

    JCWindowManager& manager;
    const std::vector<JCWindow*> windows;
};

JCWindowManager::JCWindowManager(const JC_STRING_TABLE* stringTable) : stringTable(stringTable) {}

JCWindowManager::~JCWindowManager() { DeleteAllWindows(); }

// --- loading

bool JCWindowManager::LoadWindows(const std::string& listKey) {
    // Without a default factory nothing is read and the call reports false.
    if (defaultFactory == nullptr) return false;
    pugi::xml_document* list = AcquireXmlResource(listKey);
    if (list == nullptr) ShowLoadErrorAndExit(listKey);
    for (const pugi::xml_node entry : list->document_element().children()) {
        if (entry.type() != pugi::node_element) continue;
        // List entries without a "file" attribute are skipped.
        if (const pugi::xml_attribute file = entry.attribute("file")) LoadWindow(file.as_string());
    }
    ReleaseXml(list);
    return true;
}

JCWindow* JCWindowManager::LoadWindow(const std::string& key) {
    pugi::xml_document* document = AcquireXmlResource(key);
    if (document == nullptr) ShowLoadErrorAndExit(key);
    // The key is kept even when the window fails, so RequireWindow can name its file later.
    readKeys.push_back(key);
    const pugi::xml_node root = document->document_element();
    const std::string type = root.attribute("_type").as_string();

    // A registered type is built, loaded and placed here; any other type goes to the default
    // factory with the whole document.
    JCWindow* window = CreateRegisteredWindow(type);
    if (window != nullptr) {
        window->Load(root);
        window->PlaceTransforms();
    } else if (defaultFactory != nullptr) {
        window = defaultFactory(*document);
    }
    ReleaseXml(document);
    if (window == nullptr) {
        std::fprintf(stderr, "Window file %s: unknown window type \"%s\" (or no \"_name\"), skipped\n", key.c_str(),
                     type.c_str());
        ReportTrace(TraceReport::UnknownWindowType, type, key);
        return nullptr;
    }

    window->manager = this;
    window->cbControlSound = controlSound;
    LocaliseGuiTree(window->gui->rootObject, stringTable);
    windows.push_back(window);
    return window;
}

// When no window has the name, the error names the file whose last part is name + ".xml" if such a
// key was read, else the bare name.
void JCWindowManager::RequireWindow(const std::string& name) const {
    for (const JCWindow* window : windows) {
        if (window->name == name) return;
    }
    for (const std::string& key : readKeys) {
        // "ui/options.xml" gives start 3 and the compared part "options.xml".
        const size_t start = key.find_last_of(" /") + 1;  // npos + 1 is 0: a key without a folder
        if (key.compare(start, std::string::npos, name + ".xml") == 0) ShowLoadErrorAndExit(key);
    }
    ShowLoadErrorAndExit(name);
}

// --- showing

JCWindow* JCWindowManager::FindWindow(const std::string& name) const {
    for (JCWindow* window : windows) {
        if (window->name == name) return window;
    }
    ReportTrace(TraceReport::UnknownWindow, name);
    return nullptr;
}

JCWindow* JCWindowManager::FindShownWindow(const std::string& name) const {
    for (JCWindow* window : stack) {
        if (window->name == name) return window;
    }
    // A name that no window has at all is reported (hidden windows are asked after all the time).
    if (GetTraceHook() != nullptr) FindWindow(name);
    return nullptr;
}

JCWindow* JCWindowManager::ShowWindow(const std::string& name, bool instant) { return Show(FindWindow(name), instant); }

JCWindow* JCWindowManager::Show(JCWindow* window, bool instant) {
    // A null or already shown window comes back unchanged; resources load on first show.
    if (window == nullptr || window->shown != 0) return window;
    if (window->loaded == 0) window->LoadResources();
    window->Show(instant);
    if (IsBusy()) pending.push_back(window);
    else Open(window);
    return window;
}

void JCWindowManager::ShowConfirm(const std::string& name, Closure<void(int32_t)> answer) {
    if (auto* confirm = dynamic_cast<JCWindow_Confirm*>(ShowWindow(name, false))) confirm->cbSecondAnswer = answer;
}

// Only the front of the queue is shown; with A then B queued, B shows when A's close is seen in
// Update.
void JCWindowManager::QueueWindow(const std::string& name) {
    JCWindow* window = FindWindow(name);
    if (window == nullptr) return;
    if (queue.empty()) Show(window, false);
    queue.push_back(window);
}

bool JCWindowManager::RemoveFromQueue(const JCWindow* window) {
    if (window == nullptr || queue.empty()) return false;
    // Taking out the front shows the next window; taking out any other leaves the shown one alone.
    const bool wasFirst = queue.front() == window;
    if (std::erase(queue, window) == 0) return false;
    if (wasFirst && !queue.empty()) Show(queue.front(), false);
    return true;
}

void JCWindowManager::Open(JCWindow* window) {
    // A window shown again before its last close was noticed stands on the stack once.
    std::erase(stack, window);
    stack.insert(stack.begin(), window);
    // The new window is inserted first and the sort is stable, so it lies above windows of its own
    // layer but below any higher layer.
    std::stable_sort(stack.begin(), stack.end(),
                     [](const JCWindow* a, const JCWindow* b) { return a->layer > b->layer; });
    CoverWalk();
    if (window->modal != 0) FocusWalk();
    Emit("open." + window->name);
}

void JCWindowManager::OpenPending() {
    while (!pending.empty() && !IsBusy()) {
        JCWindow* window = pending.front();
        pending.pop_front();
        Open(window);
    }
}

// Windows above and including the first modal are uncovered; each window below it is covered.
void JCWindowManager::CoverWalk() {
    Walk walk(*this);
    bool covered = false;
    for (JCWindow* window : walk.windows) {
        window->SetCovered(covered);
        if (window->modal != 0) covered = true;
    }
}

void JCWindowManager::FocusWalk() {
    // Uncovered first: the move below shows the hover where the pointer rests.
    CoverWalk();
    Walk walk(*this);
    bool active = true;
    // Windows down to and including the first modal gain focus; each one below loses it.
    for (JCWindow* window : walk.windows) {
        if (active) {
            window->focused = 1;
            window->OnMouseMove();
            window->OnActivate();
            if (window->cbFocusGained) window->cbFocusGained();
        } else {
            window->focused = 0;
            window->OnDeactivate();
            if (window->cbFocusLost) window->cbFocusLost();
        }
        if (window->modal != 0) active = false;
    }
}

// --- the frame

void JCWindowManager::Update() {
    Walk walk(*this);
    for (JCWindow* window : walk.windows) {
        // State 1 ends the pass; 0 removes the window. The break after a close handles at most one
        // closing window per frame.
        const int32_t state = window->Update();
        if (state == 1) break;
        if (state != 0) continue;
        std::erase(stack, window);
        Emit("close." + window->name);
        // Closing a modal window hands focus back to the windows it had blocked.
        if (window->modal != 0) FocusWalk();
        if (!queue.empty() && queue.front() == window) {
            queue.pop_front();
            if (!queue.empty()) Show(queue.front(), false);
        }
        break;
    }
}

bool JCWindowManager::InputWalk(WindowInput input, int32_t button, bool reportClicks) {
    Walk walk(*this);
    for (JCWindow* window : walk.windows) {
        // The first window, from the top, that returns a record takes the input; a modal window
        // takes it even without one. Only releases report clicks, with the record's id.
        if (const JS_GUI_EVENT* record = (window->*input)(button)) {
            if (reportClicks) Emit("click." + window->name + "." + IntToString(record->id));
            return true;
        }
        if (window->modal != 0) return true;
    }
    return false;
}

bool JCWindowManager::OnMouseDown(int32_t button) { return InputWalk(&JCWindow::OnMouseDown, button, false); }

bool JCWindowManager::OnMouseUp(int32_t button) { return InputWalk(&JCWindow::OnMouseUp, button, true); }

bool JCWindowManager::OnMouseMove() {
    Walk walk(*this);
    // A move is news to more than one window: the pointer may leave a control of one and enter
    // a control of another at once. So a report does not end this walk; a modal window does.
    bool taken = false;
    for (JCWindow* window : walk.windows) {
        if (window->OnMouseMove() != nullptr) taken = true;
        if (window->modal != 0) return true;
    }
    return taken;
}

void JCWindowManager::Draw() {
    Walk walk(*this);
    // Bottom to top, so the top window is drawn last.
    for (auto it = walk.windows.rbegin(); it != walk.windows.rend(); ++it) (*it)->Draw();
}

// --- the rest

void JCWindowManager::DeleteAllWindows() {
    // Every list is emptied before the windows are deleted, so none holds a freed window during
    // the deletes.
    std::vector<JCWindow*> doomed = std::move(windows);
    windows.clear();
    readKeys.clear();
    stack.clear();
    queue.clear();
    pending.clear();
    for (JCWindow* window : doomed) delete window;
}

void JCWindowManager::SetSoundCallback(Closure<void(std::string)> callback) {
    // The same callback handles window events and the control sounds given to windows loaded after
    // this call.
    soundEvent = callback;
    controlSound = callback;
}

void JCWindowManager::Emit(const std::string& event) const {
    if (soundEvent) soundEvent(event);
}
