/*
 * Runs one step of a scripted tutorial as a window. Event handlers are subscribed at construction,
 * but events only arrive after OnShowBegin joins a dispatcher, which the step leaves again at
 * OnHidden. The listening flag, set at show and cleared when hiding begins or the step advances,
 * gates every handler. BeginStep copies the expected cells into a working list that right moves
 * shrink. Other events finish the step through NextStep, which asks the tutorial controller for
 * the following index. A rejected move is undone, and the error image is tinted by two chained
 * colour lerps.
 */
#include "game/screens/window_tutorial_step.h"

#include <pugixml.hpp>

#include <algorithm>
#include <charconv>

#include "engine/bots/actor_lerp.h"
#include "engine/core/conversions.h"
#include "engine/graphics/animation.h"
#include "engine/gui/gui_image.h"
#include "engine/windows/window_manager.h"
#include "game/app/context.h"
#include "game/app/game.h"
#include "game/app/global.h"
#include "game/config/ui_names.h"
#include "game/data/game_events.h"
#include "game/data/level.h"
#include "game/data/pack.h"
#include "game/data/packs.h"
#include "game/data/tutorial_controller.h"
#include "game/gameplay/element.h"

namespace {

// Set by UseLinks; null: the running game's.
QRV::gEventDispatcher* g_dispatcher = nullptr;
// Set together with the dispatcher by UseLinks; null means Board falls back to the running game's
// board.
const gcGameplay* g_board = nullptr;

// Only element children count. A missing "value" gives an empty command, and a missing "delay"
// gives 0. An absent list node yields no messages.
std::vector<gcWindow_TutorialStep::Message> ReadMessages(const pugi::xml_node& list) {
    std::vector<gcWindow_TutorialStep::Message> messages;
    for (const pugi::xml_node& child : list.children()) {
        if (child.type() != pugi::node_element) continue;
        messages.push_back({child.attribute("value").as_string(), child.attribute("delay").as_float(0.0f)});
    }
    return messages;
}

// Only spaces are trimmed, and the whole rest must parse. For example, " 12 " reads 12, while
// "12a", "" and "+3" fail, since from_chars takes no plus sign.
bool ReadInt(std::string_view text, int32_t& out) {
    while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
    if (text.empty()) return false;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), out);
    return result.ec == std::errc() && result.ptr == text.data() + text.size();
}

}  // namespace

// --- the step

gcWindow_TutorialStep::gcWindow_TutorialStep() {
    // Subscribing does not deliver events yet; delivery needs the dispatcher joined in
    // OnShowBegin.
    Subscribe<&gcWindow_TutorialStep::OnMoveRight>(gcEvent::MoveOpenedRight, this);
    Subscribe<&gcWindow_TutorialStep::OnMoveWrong>(gcEvent::MoveOpenedWrong, this);
    Subscribe<&gcWindow_TutorialStep::OnSelectionReset>(gcEvent::SelectionReset, this);
    Subscribe<&gcWindow_TutorialStep::OnHintApplied>(gcEvent::HintApplied, this);
    Subscribe<&gcWindow_TutorialStep::OnShopOpening>(gcEvent::ShopOpening, this);
    Subscribe<&gcWindow_TutorialStep::OnShopClosed>(gcEvent::ShopClosed, this);
    Subscribe<&gcWindow_TutorialStep::OnItemBought>(gcEvent::ItemBought, this);
    Subscribe<&gcWindow_TutorialStep::OnFinishWindowDue>(gcEvent::FinishWindowDue, this);
}

// Leaves the dispatcher in case the step is destroyed while still joined.
gcWindow_TutorialStep::~gcWindow_TutorialStep() {
    // Windows go before the dispatcher at teardown.
    if (joined != nullptr) joined->RemoveListener(this);
}

gcGame* gcWindow_TutorialStep::Game() {
    gcContext* context = gcGlobal::Instance().GetContext();
    return context != nullptr ? context->game.get() : nullptr;
}

QRV::gEventDispatcher* gcWindow_TutorialStep::Dispatcher() {
    // A dispatcher set through UseLinks wins over the running game's.
    if (g_dispatcher != nullptr) return g_dispatcher;
    gcContext* context = gcGlobal::Instance().GetContext();
    return context != nullptr ? context->eventDispatcher : nullptr;
}

const gcGameplay* gcWindow_TutorialStep::Board() {
    if (g_board != nullptr) return g_board;
    gcGame* game = Game();
    return game != nullptr ? &game->Gameplay() : nullptr;
}

void gcWindow_TutorialStep::UseLinks(QRV::gEventDispatcher* dispatcher, const gcGameplay* board) {
    g_dispatcher = dispatcher;
    g_board = board;
}

// Pairs are split at '|', and each pair at its first space after any leading spaces. For example,
// "3 4| 5  6|x 1|" gives (3,4) and (5,6): "x 1" fails ReadInt, and the empty piece after the last
// bar ends the loop.
std::vector<gcWindow_TutorialStep::Cell> gcWindow_TutorialStep::ParseCells(const std::string& text) {
    std::vector<Cell> cells;
    std::string_view rest = text;
    while (!rest.empty()) {
        const size_t bar = rest.find('|');
        const std::string_view pair = rest.substr(0, bar);
        // Searching from the first non-space keeps a leading space from splitting the pair. A pair
        // made only of spaces finds no blank and is skipped.
        const size_t blank = pair.find(' ', pair.find_first_not_of(' '));
        int32_t column = 0, row = 0;
        if (blank != std::string_view::npos && ReadInt(pair.substr(0, blank), column) &&
            ReadInt(pair.substr(blank + 1), row))
            cells.emplace_back(column, row);
        if (bar == std::string_view::npos) break;
        rest.remove_prefix(bar + 1);
    }
    return cells;
}

bool gcWindow_TutorialStep::IsInStack() const {
    // Missing, or any value of 0, means the step is not in the stack.
    const JSProperty* stack = settings.Find("is_in_stack");
    return stack != nullptr && stack->intValue != 0;
}

// --- loading

void gcWindow_TutorialStep::LoadAttributes(const pugi::xml_node& root) {
    startMessages = ReadMessages(root.child("messages_start"));
    endMessages = ReadMessages(root.child("messages_end"));
    const pugi::xml_node finish = root.child("finish");
    const pugi::xml_node elements = finish.child("elements");
    // The elements node alone sets hasCells. If its value parses to no cells, the working list
    // starts empty, and the first right move ends the step.
    hasCells = !elements.empty();
    expectedCells = hasCells ? ParseCells(elements.attribute("value").as_string()) : std::vector<Cell>();
    // Cleared first, so a reload does not append to the old actions.
    actions.clear();
    for (const pugi::xml_node& action : finish.children("action"))
        actions.emplace_back(action.attribute("value").as_string());
}

// LoadSettings looks the error image up under this root, so if settings are read before the GUI is
// loaded, no image is found and no flash appears.
void gcWindow_TutorialStep::OnGuiLoaded(QRV::JC_GUI_OBJECT* rootObject) { guiRoot = rootObject; }

void gcWindow_TutorialStep::LoadSettings(const pugi::xml_node& node) {
    settings.Load(node);
    // A missing key gives no id, so that button is never matched in OnButton.
    const auto id = [this](const char* key) -> std::optional<int32_t> {
        const JSProperty* value = settings.Find(key);
        if (value == nullptr) return std::nullopt;
        return value->intValue;
    };
    buttonNext = id("button_next");
    buttonStartGame = id("button_start_game");
    const JSProperty* time = settings.Find("error_time");
    // Without "error_time" the colours and image are not read and rejected moves are only undone.
    flashes = time != nullptr;
    if (!flashes) return;
    errorTime = time->floatValue;
    const auto color = [this](const char* key) {
        const JSProperty* value = settings.Find(key);
        // A missing colour key reads as ARGB 0.
        return QRV::JS_COLORf::FromARGB(value != nullptr ? QRV::ParseHex(value->text) : 0u);
    };
    errorStart = color("error_color_start");
    errorEnd = color("error_color_end");
    const std::optional<int32_t> imageId = id("error_id");
    QRV::JC_GUI_OBJECT* widget = imageId && guiRoot != nullptr ? guiRoot->FindChildById(*imageId) : nullptr;
    // The widget must both report the image kind and cast to an image; otherwise the flash has no
    // target.
    errorImage =
        widget != nullptr && widget->kind == QRV::GUI_KIND::Image ? dynamic_cast<QRV::JC_GUI_IMAGE*>(widget) : nullptr;
    if (errorImage != nullptr) errorImage->SetVisible(false);
}

// --- show, hide, restart

void gcWindow_TutorialStep::OnShowBegin() {
    // Joins only once. A show repeated before OnHidden keeps the same dispatcher and does not add
    // the listener again.
    if (joined == nullptr) {
        joined = Dispatcher();
        if (joined != nullptr) joined->AddListener(this);
    }
    listening = true;
    // A step that waits for the shop to close is read while the shop is open: it stands above it.
    if (HasAction("close_store") && manager != nullptr)
        if (const JCWindow* shop = manager->FindWindow(Game::ui::kShop)) layer = std::max(layer, shop->layer + 1);
    // Runs after listening is set, so events caused by the start commands are already judged.
    BeginStep();
}

void gcWindow_TutorialStep::OnHideBegin() {
    // Cleared first, so events raised by the end messages, and any late NextStep, are ignored.
    listening = false;
    // Start messages still waiting are dropped, never sent late.
    messageBots.Clear();
    // The hide fades the whole tree, which would give the image its alpha back.
    if (errorImage != nullptr) errorImage->SetVisible(false);
    SendEndMessages();
}

void gcWindow_TutorialStep::OnHidden() {
    // Leaving here means a hidden step hears nothing until it is shown again.
    if (joined != nullptr) joined->RemoveListener(this);
    joined = nullptr;
}

// Advancing the bots is what sends delayed start messages once their delay has passed.
void gcWindow_TutorialStep::OnUpdate() { messageBots.Update(); }

// The order is end messages first, then the start messages again, as if the step had been hidden
// and shown.
void gcWindow_TutorialStep::RestartStep() {
    messageBots.Clear();
    SendEndMessages();
    // The board was reset: every cell must be marked again, and the last flash is gone.
    BeginStep();
}

void gcWindow_TutorialStep::BeginStep() {
    // A copy, so that marking cells never changes the script.
    workingCells = expectedCells;
    if (errorImage != nullptr) errorImage->SetVisible(false);
    SendStartMessages();
}

void gcWindow_TutorialStep::SendStartMessages() {
    for (const Message& message : startMessages) {
        // Only an exact 0 is sent at once; any other delay, negative included, goes through a bot.
        if (message.delay == 0.0f) {
            SendCommand(message.command);
        } else {
            messageBots.Add(new gcBot_Message(message.command, message.delay));
        }
    }
}

void gcWindow_TutorialStep::SendEndMessages() const {
    for (const Message& message : endMessages) SendCommand(message.command);
}

// --- finishing

bool gcWindow_TutorialStep::HasAction(const std::string& action) const {
    return std::find(actions.begin(), actions.end(), action) != actions.end();
}

// Clearing listening before asking the controller means a second trigger in the same moment cannot
// skip a step.
void gcWindow_TutorialStep::NextStep() {
    gcTutorialController* owner = controller != nullptr ? controller : &gcTutorialController::Instance();
    // Only the step shown now speaks for the tutorial; a step that has begun to hide is done.
    if (!listening || owner->GetCurrentStep() != this) return;
    listening = false;
    owner->ShowStep(owner->GetCurrentKey(), owner->GetCurrentIndex() + 1);
}

void gcWindow_TutorialStep::OnButton(int32_t id) {
    // The next button needs no listening flag, only that the controller's current step is this
    // one.
    if (buttonNext && id == *buttonNext) {
        gcTutorialController* owner = controller != nullptr ? controller : &gcTutorialController::Instance();
        if (owner->GetCurrentStep() == this) owner->ShowStep(owner->GetCurrentKey(), owner->GetCurrentIndex() + 1);
    } else if (buttonStartGame && id == *buttonStartGame) {
        // With a fade window, the game starts only once the fade is fully shown; without one, it
        // starts at once.
        JCWindow* fade = manager != nullptr ? manager->FindWindow(Game::ui::kFadeTransition) : nullptr;
        if (fade == nullptr) {
            StartFirstGame();
            return;
        }
        fade->cbShown = MakeClosure<&gcWindow_TutorialStep::StartFirstGame>(this);
        manager->ShowWindow(Game::ui::kFadeTransition, false);
    }
}

// Starts the first level of the first ordinary pack and closes this step. The fade's callback is
// cleared before hiding, so a later fade does not start the game again.
void gcWindow_TutorialStep::StartFirstGame() {
    gcTutorialController* owner = controller != nullptr ? controller : &gcTutorialController::Instance();
    gcContext* context = gcGlobal::Instance().GetContext();
    gcGame* game = Game();
    // The lesson's own finish window, queued behind this step, belongs to the level being left.
    if (manager != nullptr)
        for (const char* finish : {Game::ui::kTutorialFinish, Game::ui::kGpFinish})
            if (const JCWindow* window = manager->FindWindow(finish)) manager->RemoveFromQueue(window);
    if (context != nullptr && game != nullptr) {
        // An empty pack list, a null first pack or a pack without levels starts nothing, but the
        // step still closes.
        const auto& ordinary = context->packs.GetKindList(kPackOrdinary);
        const JCLevel* level =
            ordinary.empty() || ordinary.front() == nullptr ? nullptr : ordinary.front()->GetFirstLevel();
        if (level != nullptr) game->StartLevel(level->GetName());
    }
    owner->CloseCurrentStep();
    JCWindow* fade = manager != nullptr ? manager->FindWindow(Game::ui::kFadeTransition) : nullptr;
    if (fade != nullptr) {
        fade->cbShown = {};
        fade->Hide(false);
    }
}

// --- rejecting a move

void gcWindow_TutorialStep::RejectMove() {
    // The undo is sent even when the step has no flash.
    SendCommand("gameplay::process::undo");
    if (!flashes || errorImage == nullptr) return;
    errorImage->SetVisible(true);
    // Painting the start colour now keeps the image from showing its previous tint for a frame.
    PaintError(errorStart);
    // The flash runs errorStart to errorEnd over errorTime, then back in OnFlashInDone. For
    // example, error_time 0.25 gives a 0.5 s flash, after which the image stays shown in the start
    // colour.
    auto* in = new QRV::JCBot_LerpTick<QRV::JS_COLORf>(
        errorStart, errorEnd, 0.0f, this,
        [](void* self, const QRV::JS_COLORf& color) { static_cast<gcWindow_TutorialStep*>(self)->PaintError(color); },
        errorTime);
    in->completion = MakeClosure<&gcWindow_TutorialStep::OnFlashInDone>(this);
    xmlBots.Add(in);
}

void gcWindow_TutorialStep::OnFlashInDone() {
    xmlBots.Add(new QRV::JCBot_LerpTick<QRV::JS_COLORf>(
        errorEnd, errorStart, 0.0f, this,
        [](void* self, const QRV::JS_COLORf& color) { static_cast<gcWindow_TutorialStep*>(self)->PaintError(color); },
        errorTime));
}

void gcWindow_TutorialStep::PaintError(const QRV::JS_COLORf& color) {
    // An image without a sprite is left as is.
    if (errorImage != nullptr && errorImage->sprite != nullptr) errorImage->sprite->SetColor(color.ToARGB());
}

bool gcWindow_TutorialStep::IsHintMove(const std::vector<gcElement*>& cells) {
    const gcGameplay* board = Board();
    // Without a board, no move counts as a hint move.
    return board != nullptr && board->IsHintMove(cells);
}

// --- events

void gcWindow_TutorialStep::OnMoveRight(const std::vector<gcElement*>* cells) {
    // Hint moves are never judged. A "level_did_complete" step lets right moves pass, and any
    // other action step rejects them. A cell step removes one matching entry per marked cell: with
    // expected (2,3),(4,5), marking (2,3) leaves one cell, and marking (4,5) then empties the list
    // and advances.
    if (!listening || cells == nullptr || IsHintMove(*cells)) return;
    if (HasAction("level_did_complete")) return;
    if (!actions.empty()) {
        RejectMove();
        return;
    }
    if (!hasCells) return;
    for (const gcElement* cell : *cells) {
        const auto found = std::find(workingCells.begin(), workingCells.end(), Cell(cell->column, cell->row));
        if (found != workingCells.end()) workingCells.erase(found);
    }
    if (workingCells.empty()) NextStep();
}

void gcWindow_TutorialStep::OnMoveWrong(const std::vector<gcElement*>* cells) {
    if (!listening || cells == nullptr || IsHintMove(*cells)) return;
    // A free step with neither actions nor cells lets wrong moves stand.
    if (actions.empty() && !hasCells) return;
    RejectMove();
}

void gcWindow_TutorialStep::OnSelectionReset() {
    if (listening && HasAction("use_reset")) NextStep();
}

void gcWindow_TutorialStep::OnHintApplied() {
    if (listening && HasAction("use_hint")) NextStep();
}

void gcWindow_TutorialStep::OnShopOpening() {
    if (listening && HasAction("use_store")) NextStep();
}

void gcWindow_TutorialStep::OnShopClosed() {
    if (listening && HasAction("close_store")) NextStep();
}

void gcWindow_TutorialStep::OnItemBought(std::string item) {
    // The bought item's name completes the "buy::" action; for example, item "hint" matches
    // "buy::hint".
    if (listening && HasAction("buy::" + item)) NextStep();
}

void gcWindow_TutorialStep::OnFinishWindowDue() {
    // Only steps waiting for the level's end advance when the finish window is due.
    if (listening && HasAction("level_did_complete")) NextStep();
}
