/*
 * The player list window binds a list box (4) and the new (5) and delete (6) buttons. On each show
 * it refills the list from the player manager's names, selects the current player and enables the
 * buttons. New asks for a name and creates the player in OnNewName. Delete keeps the selected name
 * in pendingDelete while a confirmation is asked, and OnDeleteAnswer removes that player. Button 8
 * hides the window and makes the selected name current. After each change the list is rebuilt and
 * the game saved. Hiding refreshes the title top window and shows the title.
 */
#include "game/screens/window_players.h"

#include "engine/gui/gui_button5.h"
#include "engine/gui/gui_listbox.h"
#include "engine/windows/window_manager.h"
#include "game/app/context.h"
#include "game/app/game.h"
#include "game/config/ui_names.h"
#include "game/data/player_manager.h"
#include "game/screens/player_prompt.h"
#include "game/screens/window_confirm_ex.h"

using namespace QRV;

namespace {

// Yields null when there is no root, no child with that id, a child of another kind, or one that
// is not a Widget.
template <class Widget>
Widget* Bind(JC_GUI_OBJECT* rootObject, int32_t id, int32_t kind) {
    JC_GUI_OBJECT* widget = rootObject != nullptr ? rootObject->FindChildById(id) : nullptr;
    return widget != nullptr && widget->kind == kind ? dynamic_cast<Widget*>(widget) : nullptr;
}

void SetButton(JC_GUI_BUTTON5* button, bool enabled) {
    if (button != nullptr) button->SetEnabled(enabled);
}

}  // namespace

gcWindow_Players::~gcWindow_Players() = default;

JCWindow* gcWindow_Players::Create() { return new gcWindow_Players(); }

void gcWindow_Players::OnGuiLoaded(JC_GUI_OBJECT* rootObject) {
    list = Bind<JC_GUI_LISTBOX>(rootObject, 4, GUI_KIND::ListBox);
    newButton = Bind<JC_GUI_BUTTON5>(rootObject, 5, GUI_KIND::Button5);
    deleteButton = Bind<JC_GUI_BUTTON5>(rootObject, 6, GUI_KIND::Button5);
}

void gcWindow_Players::OnShowStarted() {
    Fill();
    SelectCurrent();
    UpdateButtons();
}

void gcWindow_Players::Fill() {
    const gcContext* context = ProfileScreensContext();
    if (list == nullptr) return;
    // The list is cleared before the context check, so without a context it ends up empty rather
    // than keeping old names.
    list->Clear();
    if (context == nullptr) return;
    for (const std::wstring& name : context->playerManager.GetNames()) list->AddItem(name);
}

void gcWindow_Players::SelectCurrent() {
    const gcContext* context = ProfileScreensContext();
    // With no players nothing is selected; with players but none current, the first row is
    // selected.
    if (list == nullptr || context == nullptr || context->playerManager.GetPlayerCount() == 0) return;
    const JCPlayer* current = context->playerManager.GetCurrentPlayer();
    list->SelectByText(current != nullptr ? current->GetName() : std::wstring(list->GetFirstItemText()));
}

void gcWindow_Players::UpdateButtons() {
    if (list == nullptr) return;
    // Delete is enabled only while a row is selected, and New only below the list's row limit:
    // with a limit of 5 and 5 rows, New is disabled.
    SetButton(deleteButton, list->GetSelectedText() != nullptr);
    SetButton(newButton, list->GetRowCount() < list->GetMaxRows());
}

void gcWindow_Players::OnButton(int32_t id) {
    gcContext* context = ProfileScreensContext();
    if (manager == nullptr || context == nullptr) return;
    switch (id) {
        case 5: AskPlayerName(*manager, context->playerManager, MakeClosure<&gcWindow_Players::OnNewName>(this)); break;
        case 6: {
            const wchar_t* selected = list != nullptr ? list->GetSelectedText() : nullptr;
            if (selected == nullptr) break;
            // The name is copied out of the list so that the answer handler deletes the name shown
            // in the confirmation, whatever the list holds by then.
            pendingDelete = selected;
            auto* confirm = dynamic_cast<gcWindow_ConfirmEx*>(manager->FindWindow(Game::ui::kPlayersConfirmDel));
            if (confirm == nullptr) break;
            confirm->SetExtraText(pendingDelete);
            // Yes alone deletes: "no" and close answer 0 here, and the second callback, which
            // would hear "no" as -1, is emptied.
            confirm->cbAnswer = MakeClosure<&gcWindow_Players::OnDeleteAnswer>(this);
            confirm->cbSecondAnswer = {};
            manager->ShowWindow(confirm->name, false);
            break;
        }
        case 8: {
            const wchar_t* selected = list != nullptr ? list->GetSelectedText() : nullptr;
            // The choice is copied before the window hides, and a player is selected only when a
            // row was selected.
            const std::wstring chosen = selected != nullptr ? selected : L"";
            Hide(false);
            if (selected != nullptr) context->playerManager.SelectPlayerByName(chosen);
            break;
        }
        default: break;
    }
}

void gcWindow_Players::OnNewName(int32_t answer, std::wstring name) {
    gcContext* context = ProfileScreensContext();
    // A cancelled or closed prompt (answer 0 or less) and a failed creation leave the list and the
    // save untouched.
    if (answer <= 0 || context == nullptr || !context->game) return;
    if (context->game->CreatePlayer(name) == nullptr) return;
    Fill();
    if (list != nullptr) list->SelectByText(name);
    UpdateButtons();
    Save();
}

void gcWindow_Players::OnDeleteAnswer(int32_t answer) {
    gcContext* context = ProfileScreensContext();
    // pendingDelete is cleared on every answer, including refusals, before anything is checked.
    const std::wstring name = pendingDelete;
    pendingDelete.clear();
    if (answer != 1 || context == nullptr) return;
    // A failed removal leaves the list as it was and saves nothing.
    if (!context->playerManager.RemovePlayer(name)) return;
    Fill();
    SelectCurrent();
    UpdateButtons();
    Save();
}

void gcWindow_Players::Save() {
    gcContext* context = ProfileScreensContext();
    if (context != nullptr && context->game) context->game->Save();
}

void gcWindow_Players::OnHidden() {
    if (manager == nullptr) return;
    // A deletion may have left no player current, which no selection reports.
    if (JCWindow* top = manager->FindWindow(Game::ui::kTitleTop)) top->Refresh();
    // The title is shown after this window hides, whatever was changed.
    manager->ShowWindow(Game::ui::kTitle, false);
}
