/*
 * Implements the board process. Load turns cell types into one gcElement per type, in row-major
 * order, each placed at its cell's centre. It then marks a shuffled share of the picture cells as
 * bonus cells, and the clue checker computes the clues that both panels lay out. A selection goes
 * from BeginSelection through DragSelectionTo to CommitSelection, which turns it into a
 * gcCommand_Open on the command history; the cursor variants first map the mouse position to a
 * cell. List kListAll owns the cells, so Reset empties the effects and commands before deleting
 * them. The event handlers keep the opened list in step with answers and undos.
 */
#include "game/gameplay/process.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "engine/core/conversions.h"
#include "engine/core/random.h"
#include "engine/platform/input.h"
#include "game/data/game_events.h"
#include "game/gameplay/mark_mode.h"

namespace {

// List returns this for a key the map lacks, so a caller always gets a reference to a live, empty
// vector.
const std::vector<gcElement*> kNoCells;

// A missing token reads as false, so an omitted flag unblocks.
bool TokenIsTrue(const std::vector<std::string>& tokens, size_t index) {
    return index < tokens.size() && QRV::IsTrueText(tokens[index].c_str());
}

// A missing token reads as empty. SetCellsBlocked and SetAllBlocked read an empty effect name as
// no effect.
std::string TokenAt(const std::vector<std::string>& tokens, size_t index) {
    return index < tokens.size() ? tokens[index] : std::string();
}

}  // namespace

// Empty pieces are dropped, so extra spaces are ignored. The first number is the column and the
// second the row; any further numbers are ignored. For example, "3  5" gives column 3, row 5,
// while "7" sets only the column and leaves the row at gcCell's default.
gcCell gcParseCell(const std::string& token) {
    gcCell cell;
    const std::deque<std::string> pieces = QRV::SplitStdString(token, ' ', true);
    std::vector<std::string> numbers;
    for (const std::string& piece : pieces)
        if (!piece.empty()) numbers.push_back(piece);
    if (!numbers.empty()) cell.column = QRV::AsciiToInt(numbers[0]);
    if (numbers.size() > 1) cell.row = QRV::AsciiToInt(numbers[1]);
    return cell;
}

// An empty token gives no cells, not one default cell. Otherwise each piece between '|' separators
// is parsed as one cell, so "1 2|3 4" gives (1,2) and (3,4).
std::vector<gcCell> gcParseCells(const std::string& token) {
    std::vector<gcCell> cells;
    if (token.empty()) return cells;
    for (const std::string& piece : QRV::SplitStdString(token, '|', true)) cells.push_back(gcParseCell(piece));
    return cells;
}

gcProcess::gcProcess(gcElementsLayout* layout, QRV::gEventDispatcher* dispatcher)
    : layout(layout), dispatcher(dispatcher) {
    // Indexing each key from kListAll to kListSelected creates its empty list, so List finds all
    // four even before any Load.
    for (int32_t key = kListAll; key <= kListSelected; ++key) lists[key];
    // The checker hears every cell before the process does; the panels draw what it decides.
    checker.Attach(dispatcher);
    // The checker reports crossed and uncrossed clues to both panels, which keep their strikes in
    // step.
    checker.Watch(&numbersLeft, &numbersUp);
    if (dispatcher != nullptr) {
        Subscribe<&gcProcess::OnLevelStarted>(gcEvent::LevelStarted, this);
        Subscribe<&gcProcess::OnCellAnswered>(gcEvent::CellOpenedRight, this);
        Subscribe<&gcProcess::OnCellAnswered>(gcEvent::CellOpenedWrong, this);
        Subscribe<&gcProcess::OnMoveUndone>(gcEvent::MoveUndone, this);
        dispatcher->AddListener(this);
    }
}

gcProcess::~gcProcess() {
    // The process leaves the dispatcher before Reset deletes the cells, so no event is handled
    // while the board is torn down.
    if (dispatcher != nullptr) dispatcher->RemoveListener(this);
    Reset();
}

void gcProcess::Reset() {
    lists[kListSelected].clear();
    selecting = 0;
    scripted = 0;
    // Effects and moves point at cells: both go before the cells do.
    effects.Clear();
    commands.Clear();
    checker.Reset();
    numbersLeft.Reset();
    numbersUp.Reset();
    // The owning list is moved out first, so every list is empty before any cell is deleted and
    // none keeps a freed pointer.
    std::vector<gcElement*> cells;
    cells.swap(lists[kListAll]);
    for (auto& [key, list] : lists) list.clear();
    for (gcElement* cell : cells) delete cell;
}

bool gcProcess::Load(const pugi::xml_node& elements, const pugi::xml_node& numbersStyle) {
    std::vector<int32_t> types;
    // An unreadable node still resets the board, so every failure leaves it as after Reset.
    if (!gcReadLevelCells(elements, types)) {
        Reset();
        return false;
    }
    return Load(types, numbersStyle);
}

bool gcProcess::Load(const std::vector<int32_t>& types, const pugi::xml_node& numbersStyle) {
    Reset();
    if (layout == nullptr || !layout->IsLoaded()) return false;
    const gcElementsLayout& l = *layout;
    // Each panel gets its own axis: the row panel takes the vertical shift, cell height, row count
    // and block height, and the column panel takes the horizontal ones. Because of the &&,
    // numbersUp is not loaded when numbersLeft fails.
    const bool styled = numbersLeft.Load(numbersStyle.child("numbersLeft"), l.FieldOriginX(), l.FieldOriginY(),
                                         l.ShiftY(), l.CellHeight(), l.Rows(), l.BlockY()) &&
                        numbersUp.Load(numbersStyle.child("numbersUp"), l.FieldOriginX(), l.FieldOriginY(), l.ShiftX(),
                                       l.CellWidth(), l.Columns(), l.BlockX());
    // A board of 10 columns and 15 rows, for example, needs exactly 150 types.
    if (!styled || types.size() != static_cast<size_t>(l.Columns()) * static_cast<size_t>(l.Rows())) {
        Reset();
        return false;
    }

    std::vector<gcElement*>& all = lists[kListAll];
    std::vector<gcElement*>& pictures = lists[kListPicture];
    all.reserve(types.size());
    const float halfWidth = static_cast<float>(l.CellWidth()) * 0.5f;
    const float halfHeight = static_cast<float>(l.CellHeight()) * 0.5f;
    int32_t column = 0;
    int32_t row = 0;
    // The column advances first and wraps to the next row, so with 3 columns the fourth type lands
    // at column 0, row 1. Place receives the cell's centre: its left and top edges plus half its
    // size.
    for (const int32_t type : types) {
        auto* cell = new gcElement(type, row, column);
        cell->Place(l.CellWidth(), l.CellHeight(), l.CellLeft(column) + halfWidth, l.CellTop(row) + halfHeight);
        all.push_back(cell);
        if (type == Game::kMarkSquare) pictures.push_back(cell);
        if (++column == l.Columns()) {
            ++row;
            column = 0;
        }
    }

    // A shuffled copy keeps the picture list in board order. The first ClampedBonusCount cells of
    // the shuffle become bonus cells, so the process's random engine decides which ones.
    if (!pictures.empty()) {
        std::vector<gcElement*> shuffled = pictures;
        std::shuffle(shuffled.begin(), shuffled.end(), random);
        const int32_t bonuses = l.ClampedBonusCount(static_cast<int32_t>(shuffled.size()));
        for (int32_t i = 0; i < bonuses; ++i) shuffled[static_cast<size_t>(i)]->bonus = 1;
    }

    // The clues are computed from the full cell list before the panels lay out. Each panel keeps a
    // pointer to the checker's clue lines.
    checker.Compute(&all, l.Columns(), l.Rows());
    numbersLeft.Layout(&checker.RowClues());
    numbersUp.Layout(&checker.ColumnClues());
    return true;
}

const std::vector<gcElement*>& gcProcess::List(int32_t key) const {
    const auto found = lists.find(key);
    return found == lists.end() ? kNoCells : found->second;
}

// Bounds are checked against the layout, and the index is also checked against the list, so a
// short list gives null. With 8 columns, column 2 of row 3 is index 3*8+2 = 26.
gcElement* gcProcess::CellAt(Cell position) const {
    const std::vector<gcElement*>& all = List(kListAll);
    if (all.empty() || layout == nullptr) return nullptr;
    const int32_t cols = layout->Columns();
    if (position.column < 0 || position.row < 0 || position.column >= cols || position.row >= layout->Rows())
        return nullptr;
    const size_t index =
        static_cast<size_t>(position.row) * static_cast<size_t>(cols) + static_cast<size_t>(position.column);
    return index < all.size() ? all[index] : nullptr;
}

// Snaps the target onto the start's row or column. From (2,2) to (5,3): dx is 3 and dy is 1, so
// the row wins, the target becomes (5,2) and the step is (1,0). When |dx| equals |dy|, the row
// wins too.
gcProcess::Cell gcProcess::LineStep(Cell from, Cell& to) {
    if (from == to) return {0, 0};
    const int32_t dx = to.column - from.column;
    const int32_t dy = to.row - from.row;
    if (std::abs(dy) <= std::abs(dx)) {
        to.row = from.row;
        return {dx > 0 ? 1 : -1, 0};
    }
    to.column = from.column;
    return {0, dy > 0 ? 1 : -1};
}

// Both ends are included. Positions without a cell are skipped rather than ending the walk. The
// target lies on the step's line, so the loop stops; when it equals the anchor, the step is zero
// and only the anchor is visited.
std::vector<gcElement*> gcProcess::SelectionLine(Cell anchor, Cell target) const {
    std::vector<gcElement*> line;
    const Cell step = LineStep(anchor, target);
    Cell at = anchor;
    while (true) {
        if (gcElement* cell = CellAt(at)) line.push_back(cell);
        if (at == target) break;
        at.column += step.column;
        at.row += step.row;
    }
    return line;
}

void gcProcess::SendCell(int32_t id, gcElement* cell, int32_t mark) {
    if (dispatcher != nullptr) dispatcher->Send<gcElement*, int32_t>(id, cell, mark);
}

void gcProcess::SendPlain(int32_t id) {
    if (dispatcher != nullptr) dispatcher->Send<>(id);
}

// A blocked cell is refused unless forced. SelectionBegun goes out while the list is empty and
// FirstCellSelected once it holds the anchor. The serial grows, so a script holding the old number
// knows it has lost the line.
bool gcProcess::BeginSelection(int32_t mode, Cell position, bool force) {
    gcElement* cell = CellAt(position);
    if (cell == nullptr || (cell->blocked && !force)) return false;
    lists[kListSelected].clear();
    SendCell(gcEvent::SelectionBegun, cell, mode);
    selecting = 1;
    scripted = force ? 1 : 0;
    ++selectionSerial;
    markMode = mode;
    lists[kListSelected].push_back(cell);
    SendCell(gcEvent::FirstCellSelected, cell, mode);
    return true;
}

bool gcProcess::DragSelectionTo(int32_t mode, Cell position, bool force) {
    std::vector<gcElement*>& selection = lists[kListSelected];
    // A drag onto the cell that already ends the selection does nothing and sends no events.
    if (!selection.empty() && selection.back()->Position() == position) return false;
    gcElement* cell = CellAt(position);
    if (cell == nullptr || (cell->blocked && !force)) return false;
    std::vector<gcElement*> line;
    // While selecting, the line is rebuilt from the anchor on every drag. Otherwise the selection
    // becomes the single hovered cell.
    if (selecting && !selection.empty()) {
        line = SelectionLine(selection.front()->Position(), position);
    } else {
        line.push_back(cell);
    }
    // line is not empty here: a live selection's anchor is a board cell, and the else branch
    // pushes one cell.
    gcElement* last = line.back();
    SendCell(gcEvent::SelectionChanging, last, mode);
    markMode = mode;
    lists[kListSelected] = std::move(line);
    SendCell(gcEvent::SelectionChanged, last, mode);
    return true;
}

// A line anchored on a blocked cell survives a reset that is not silent. A silent reset sends no
// events, yet the serial still grows.
bool gcProcess::ResetSelection(bool silent) {
    std::vector<gcElement*>& selection = lists[kListSelected];
    if (selection.empty()) return false;
    if (selection.front()->blocked && !silent) return false;
    if (!silent) SendPlain(gcEvent::SelectionResetting);
    lists[kListSelected].clear();
    selecting = 0;
    scripted = 0;
    ++selectionSerial;
    if (!silent) SendPlain(gcEvent::SelectionReset);
    return true;
}

bool gcProcess::CellUnderPoint(float x, float y, Cell& out) const {
    if (layout == nullptr) return false;
    Cell at;
    if (!layout->CellAtPoint(x, y, at.column, at.row) || CellAt(at) == nullptr) return false;
    out = at;
    return true;
}

namespace {

// False when no mouse position is known or the point lies on no cell.
bool CursorCell(const gcProcess& process, gcCell& out) {
    if (QRV::g_mousePos == nullptr) return false;
    return process.CellUnderPoint(static_cast<float>(QRV::g_mousePos[0]), static_cast<float>(QRV::g_mousePos[1]), out);
}

}  // namespace

// Only a scripted line is affected. Selecting stops, but the line and the scripted flag stay, so
// the pointer still cannot take the line.
void gcProcess::EndScriptedSelection() {
    if (!scripted) return;
    selecting = 0;
    SendPointerCell();
}

void gcProcess::SendPointerCell() {
    Cell at;
    SendCell(gcEvent::PointerCellWhileHeld, CursorCell(*this, at) ? CellAt(at) : nullptr, markMode);
}

bool gcProcess::BeginSelectionAtCursor(int32_t mode) {
    Cell at;
    if (!CursorCell(*this, at)) return false;
    return BeginSelection(mode, at, false);
}

// Counts whole cells from the anchor's left and top edges and ignores gaps. With the anchor at
// column 4, a cell width of 20 and x 30 left of its edge, floor(-1.5) is -2, giving column 2.
// LineStep then snaps the target onto the anchor's line, and the clamps keep it on the board.
bool gcProcess::CellTowardPoint(float x, float y, Cell& out) const {
    const std::vector<gcElement*>& selection = List(kListSelected);
    if (selection.empty() || layout == nullptr || layout->CellWidth() <= 0 || layout->CellHeight() <= 0) return false;
    const gcElement& anchor = *selection.front();
    const float columns = std::floor((x - anchor.left) / static_cast<float>(layout->CellWidth()));
    const float rows = std::floor((y - anchor.top) / static_cast<float>(layout->CellHeight()));
    // Far beyond any board: the clamp below takes the edge anyway.
    constexpr float kFar = 1.0e6f;
    // The negated test also rejects NaN, which fails every comparison, before the casts to
    // int32_t.
    if (!(std::fabs(columns) < kFar && std::fabs(rows) < kFar)) return false;
    Cell target{anchor.column + static_cast<int32_t>(columns), anchor.row + static_cast<int32_t>(rows)};
    LineStep(anchor.Position(), target);
    target.column = std::clamp(target.column, 0, layout->Columns() - 1);
    target.row = std::clamp(target.row, 0, layout->Rows() - 1);
    out = target;
    return true;
}

bool gcProcess::DragSelectionToCursor(int32_t mode) {
    // A script's line is not the pointer's to stretch, replace or clear; once it runs no more, the
    // pointer's cell is told all the same.
    if (scripted) {
        if (!selecting) SendPointerCell();
        return false;
    }
    Cell at;
    if (!CursorCell(*this, at)) {
        // Off the cells the hover mark goes; a selection being made runs toward the cursor.
        if (!selecting) {
            lists[kListSelected].clear();
            return false;
        }
        // The mouse position is checked again because CursorCell's false does not say which case
        // caused it.
        if (QRV::g_mousePos == nullptr ||
            !CellTowardPoint(static_cast<float>(QRV::g_mousePos[0]), static_cast<float>(QRV::g_mousePos[1]), at))
            return false;
    }
    return DragSelectionTo(mode, at, false);
}

bool gcProcess::CommitSelection(int32_t mode, bool force) {
    std::vector<gcElement*>& selection = lists[kListSelected];
    // Refused when no selection is being made, or unless forced when the anchor is blocked or a
    // script owns the line.
    if (!selecting || selection.empty() || (selection.front()->blocked && !force) || (scripted && !force)) return false;
    const float delay = layout != nullptr ? layout->OpenDelay() : 0.0f;
    // The command is built from the selection before it is cleared below. The delay is the
    // layout's open delay, or 0 without a layout.
    auto* command = new gcCommand_Open(selection, mode, delay, dispatcher);
    const bool wasScripted = scripted != 0;
    selection.clear();
    selecting = 0;
    scripted = 0;
    commands.Add(command);
    // A scripted line that is now committed hands control back by reporting the cell under the
    // pointer.
    if (wasScripted) SendPointerCell();
    return true;
}

bool gcProcess::OpenCell(Cell position) {
    gcElement* cell = CellAt(position);
    if (cell == nullptr || cell->opened || cell->IsBusy()) return false;
    // A single cell opened with a square mark and no delay; the result is whatever commands.Add
    // returns.
    return commands.Add(new gcCommand_Open({cell}, Game::kMarkSquare, 0.0f, dispatcher));
}

gcElement* gcProcess::PickHintCell() const {
    std::vector<gcElement*> candidates;
    for (gcElement* cell : List(kListPicture))
        if (!cell->opened && !cell->blocked && !cell->IsBusy()) candidates.push_back(cell);
    if (candidates.empty()) return nullptr;
    // The index is the draw modulo the number of candidates: a draw of 17 with 5 candidates picks
    // index 2.
    const uint32_t s = QRV::JC_RANDOM::Next();
    return candidates[s % candidates.size()];
}

float gcProcess::GetSolvedFraction() const {
    const size_t pictures = List(kListPicture).size();
    // Returns NaN instead of dividing by zero. NaN compares false with everything, so callers need
    // isnan.
    if (pictures == 0) return std::numeric_limits<float>::quiet_NaN();
    return static_cast<float>(List(kListOpened).size()) / static_cast<float>(pictures);
}

bool gcProcess::Undo() { return commands.UndoLast(); }

bool gcProcess::CanUndo() const {
    const auto& history = commands.Commands();
    // True when any kept command can still be undone, not only the newest.
    return std::any_of(history.begin(), history.end(), [](const JICommandBase* c) { return c->CanUndo(); });
}

void gcProcess::SetAllBlocked(bool blocked, const std::string& effect) {
    for (gcElement* cell : List(kListAll)) cell->blocked = blocked ? 1 : 0;
    if (!effect.empty()) StartBlockEffect(List(kListAll), effect);
}

void gcProcess::SetCellsBlocked(bool blocked, const std::vector<Cell>& positions, const std::string& effect) {
    std::vector<gcElement*> cells;
    for (const Cell& position : positions) {
        if (gcElement* cell = CellAt(position)) {
            cell->blocked = blocked ? 1 : 0;
            cells.push_back(cell);
        }
    }
    if (!effect.empty()) StartBlockEffect(cells, effect);
}

void gcProcess::StartBlockEffect(const std::vector<gcElement*>& cells, const std::string& effect) {
    // Once over the cells, for the animation's own length.
    StartEffect(kEffectCell, kTargetCell, cells, 1.0f, 0.0f, 0.0f, effect);
}

void gcProcess::AddEffect(QRV::JC_BASE* bot) { effects.Add(bot); }

bool gcProcess::OnMessage(const std::vector<std::string>& tokens) {
    if (tokens.empty()) return false;
    const std::string& command = tokens[0];
    // Every known command returns true, even when its arguments name no cell.
    if (command == "effect_start") return OnEffectMessage(tokens);
    if (command == "effect_end") {
        // Every effect is told to finish now before the list deletes them.
        effects.Broadcast(QRV::MSG::FinishNow, 0.0f, 0.0f, 0.0f, nullptr, 0);
        effects.Clear();
        return true;
    }
    if (command == "fill") return OnFillMessage(tokens, true);
    if (command == "selection") return OnFillMessage(tokens, false);
    if (command == "make_bonus") {
        Cell at = gcParseCell(TokenAt(tokens, 1));
        // Also taken as two tokens, column then row.
        if (tokens.size() > 2 && TokenAt(tokens, 1).find(' ') == std::string::npos) at.row = QRV::AsciiToInt(tokens[2]);
        if (gcElement* cell = CellAt(at)) cell->bonus = 1;
        return true;
    }
    if (command == "undo") {
        Undo();
        return true;
    }
    if (command == "block") {
        SetCellsBlocked(TokenIsTrue(tokens, 2), gcParseCells(TokenAt(tokens, 1)), TokenAt(tokens, 3));
        return true;
    }
    if (command == "is_block") {
        SetAllBlocked(TokenIsTrue(tokens, 1), TokenAt(tokens, 2));
        return true;
    }
    if (command == "reset_selection") {
        ResetSelection(true);
        return true;
    }
    return false;
}

void gcProcess::OnLevelStarted() { SetAllBlocked(false, std::string()); }

// Both right and wrong answers arrive here, but only picture cells join the opened list.
void gcProcess::OnCellAnswered(gcElement* cell) {
    if (cell != nullptr && cell->IsPicture()) lists[kListOpened].push_back(cell);
}

void gcProcess::OnMoveUndone(const std::vector<gcElement*>* cells) {
    if (cells == nullptr) return;
    std::vector<gcElement*>& opened = lists[kListOpened];
    // Removes every copy of each undone cell, so a cell listed twice is fully removed.
    for (gcElement* cell : *cells) opened.erase(std::remove(opened.begin(), opened.end(), cell), opened.end());
}

void gcProcess::Update() {
    numbersLeft.Update();
    numbersUp.Update();
    effects.Update();
    // By index: a cell's answer may reach code that changes the lists.
    const std::vector<gcElement*>& all = lists[kListAll];
    for (size_t i = 0; i < all.size(); ++i) all[i]->Update();
}

namespace {

// Asks for the lines a mark's draw reads, a few draws ahead: the cells lie far apart, and the
// mark's vertices, transform and matrix fill most of its record; its parent is the cell's own.
void PrefetchMark(const gcElement& cell, const QRV::G_ANIMATION& mark) {
    const auto* bytes = reinterpret_cast<const char*>(&mark);
    // One prefetch per 64-byte step covers every line of the mark's record on 64-byte cache lines.
    for (size_t at = 0; at < sizeof(QRV::G_ANIMATION); at += 64) __builtin_prefetch(bytes + at);
    const auto* parent = reinterpret_cast<const char*>(&cell.transform);
    // Prefetching the first and last byte of the transform covers it when it spans at most two
    // lines.
    __builtin_prefetch(parent);
    __builtin_prefetch(parent + sizeof(cell.transform) - 1);
}

// Draws the marks in order, each asked for a few draws before its turn.
template <class Mark>
void DrawMarks(const std::vector<gcElement*>& cells, Mark mark) {
    // The first six marks are prefetched before any draw. Draw i then prefetches mark i+6, so the
    // last six draws prefetch nothing.
    constexpr size_t kAhead = 6;
    const size_t count = cells.size();
    for (size_t i = 0; i < count && i < kAhead; ++i) PrefetchMark(*cells[i], mark(*cells[i]));
    for (size_t i = 0; i < count; ++i) {
        if (i + kAhead < count) PrefetchMark(*cells[i + kAhead], mark(*cells[i + kAhead]));
        mark(*cells[i]).Draw();
    }
}

}  // namespace

void gcProcess::Draw() {
    // One look at every cell sorts the marks to draw; squares, then crosses, then cell effects.
    std::vector<gcElement*>& squares = drawScratch[0];
    std::vector<gcElement*>& crosses = drawScratch[1];
    std::vector<gcElement*>& lit = drawScratch[2];
    // clear keeps each vector's capacity, so later frames reuse the room.
    for (std::vector<gcElement*>& scratch : drawScratch) scratch.clear();
    for (gcElement* cell : List(kListAll)) {
        // Opened picture cells draw as squares and other opened cells as crosses. A cell whose
        // effect runs is also listed for the third pass.
        if (cell->opened) (cell->IsPicture() ? squares : crosses).push_back(cell);
        if (cell->effectRunning) lit.push_back(cell);
    }
    DrawMarks(squares, [](gcElement& cell) -> QRV::G_ANIMATION& { return cell.mark; });
    DrawMarks(crosses, [](gcElement& cell) -> QRV::G_ANIMATION& { return cell.mark; });
    // Only cells with effectRunning set are in lit, and their effect pointer is dereferenced here.
    DrawMarks(lit, [](gcElement& cell) -> QRV::G_ANIMATION& { return *cell.effect; });

    const std::vector<gcElement*>& selection = List(kListSelected);
    for (gcElement* cell : selection) {
        // Only the square and cross modes draw a selection mark; any other markMode, such as the
        // initial value, draws none.
        if (markMode == Game::kMarkSquare) {
            cell->SelectionYes().Draw();
        } else if (markMode == Game::kMarkCross) {
            cell->SelectionNo().Draw();
        }
    }
    // Ordinals count from 1 along the line from the anchor and appear only when the line holds two
    // or more cells.
    if (selection.size() > 1 && layout != nullptr) {
        const QRV::JCFontRef& font = layout->SelectionFont();
        for (size_t i = 0; i < selection.size(); ++i)
            font.DrawText(nullptr, selection[i]->CentreX(), selection[i]->CentreY(),
                          ordinals.Text(static_cast<int32_t>(i + 1)));
    }
    // Both panels draw all their numbers before any strike, so the strikes lie over the numbers.
    numbersLeft.DrawNumbers();
    numbersUp.DrawNumbers();
    numbersLeft.DrawStrikes();
    numbersUp.DrawStrikes();
    effects.Draw();
}

void gcProcess::Activate(const QRV::JCFontCatalogue* fonts) {
    // The mark sprites come from the layout; without one, only the panels look up their fonts.
    if (layout != nullptr)
        for (gcElement* cell : List(kListAll)) cell->LoadMarkSprites(*layout);
    numbersLeft.Activate(fonts);
    numbersUp.Activate(fonts);
}

void gcProcess::Deactivate() {
    // The selection is dropped silently, sending no events, before the cells give back their
    // resources.
    ResetSelection(true);
    for (gcElement* cell : List(kListAll)) cell->ReleaseResources();
}
