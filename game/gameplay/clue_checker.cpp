/*
 * Computes the row and column clues and keeps their crossed state. Compute reads each cell's
 * picture flag once into a row-major byte grid and turns every row and column into run clues.
 * Answered-cell events then run PassRow and PassColumn on the cell's lines until neither crosses
 * anything more, and undo events uncross every clue whose segment holds an undone cell. Only a
 * pointer to the cell vector is kept, so it must stay alive and at least columns x rows long until
 * the next Compute or Reset. Each change is reported to the watcher of its axis.
 */
#include "game/gameplay/clue_checker.h"

#include <algorithm>
#include <cstdlib>

#include "game/data/game_events.h"

namespace {

// Yields -1, 0 or 1 by subtracting the two comparison results.
int32_t Sign(int32_t v) { return (v > 0) - (v < 0); }

// Crosses out the clue at `index` of line `line`, once, and tells the watcher.
void CrossOut(gcClueLine& clues, int32_t line, size_t index, gcClueWatcher* watcher) {
    gcClue& clue = clues[index];
    // Crossing twice is a no-op, so the watcher hears of each clue's crossing only once.
    if (clue.crossed) return;
    clue.crossed = 1;
    if (watcher != nullptr) watcher->OnClueCrossed(line, static_cast<int32_t>(index));
}

// The 0 of an empty line stays crossed: nothing undone there can unsolve the line.
void Uncross(gcClueLine& clues, int32_t line, size_t index, gcClueWatcher* watcher) {
    gcClue& clue = clues[index];
    if (clue.length == 0) return;
    clue.crossed = 0;
    if (watcher != nullptr) watcher->OnClueUncrossed(line, static_cast<int32_t>(index));
}

}  // namespace

bool SegmentContainsCell(const gcClue& segment, gcCell cell) {
    const gcCell start{segment.startColumn, segment.startRow};
    const gcCell end{segment.endColumn, segment.endRow};
    // A single-cell segment has no direction, so it is compared directly.
    if (start == end) return cell == start;
    const int32_t stepColumn = Sign(end.column - start.column);
    const int32_t stepRow = Sign(end.row - start.row);
    // Bounded by the longer axis, so a segment that is not straight cannot walk for ever.
    const int32_t steps = std::max(std::abs(end.column - start.column), std::abs(end.row - start.row));
    gcCell at = start;
    for (int32_t i = 0; i <= steps; ++i) {
        if (at == cell) return true;
        at.column += stepColumn;
        at.row += stepRow;
    }
    return false;
}

gcClueChecker::gcClueChecker() = default;

gcClueChecker::~gcClueChecker() {
    if (dispatcher != nullptr) dispatcher->RemoveListener(this);
}

void gcClueChecker::Attach(QRV::gEventDispatcher* events) {
    if (events == nullptr) return;
    // Reattaching leaves the earlier dispatcher before the subscriptions are made again.
    if (dispatcher != nullptr) dispatcher->RemoveListener(this);
    dispatcher = events;
    Subscribe<&gcClueChecker::OnCellAnswered>(gcEvent::CellOpenedRight, this);
    Subscribe<&gcClueChecker::OnCellAnswered>(gcEvent::CellOpenedWrong, this);
    Subscribe<&gcClueChecker::OnCommandUndone>(gcEvent::MoveUndone, this);
    dispatcher->AddListener(this);
}

void gcClueChecker::Watch(gcClueWatcher* rows, gcClueWatcher* columns) {
    rowWatcher = rows;
    columnWatcher = columns;
}

void gcClueChecker::TellComputed() const {
    for (gcClueWatcher* watcher : {rowWatcher, columnWatcher})
        if (watcher != nullptr) watcher->OnCluesComputed();
}

void gcClueChecker::Reset() {
    rowClues.clear();
    columnClues.clear();
    cols = 0;
    rows = 0;
    // With cells null, the event handlers, the span tests and LongestRoom all return early.
    cells = nullptr;
}

const gcElement* gcClueChecker::At(int32_t column, int32_t row) const {
    // There is no bounds check: callers keep column and row in range. With 10 columns, (3,2) is
    // entry 2 x 10 + 3 = 23.
    return (*cells)[static_cast<size_t>(row) * static_cast<size_t>(cols) + static_cast<size_t>(column)];
}

namespace {

// The runs of one line of picture flags (`count` of them, `stride` apart) as clues, the line's
// first cell at (column, row) and each next one `step` further; a line without picture cells gets
// the single 0 clue spanning it. The runs are counted first, so that every clue is made once in
// its place.
void ComputeLine(gcClueLine& line, const uint8_t* picture, size_t stride, int32_t count, gcCell first, gcCell step) {
    // A run starts at a picture cell whose predecessor in the line is not a picture. The flags 1 1
    // 0 1 give 2 runs.
    size_t runs = 0;
    for (int32_t i = 0; i < count; ++i) {
        const size_t at = static_cast<size_t>(i) * stride;
        if (picture[at] != 0 && (i == 0 || picture[at - stride] == 0)) ++runs;
    }
    // Sized up front, so each emplace_back below adds in place without growing the vector.
    line.reserve(runs == 0 ? 1 : runs);
    if (runs == 0) {
        gcClue& clue = line.emplace_back();
        // An empty line is solved from the start: its 0 reads as solved, like any finished line.
        clue.crossed = 1;
        clue.startColumn = first.column;
        clue.startRow = first.row;
        // The zero clue spans the whole line: a row of 5 at row 2 gives (0,2) to (4,2), with
        // length left at 0.
        clue.endColumn = first.column + step.column * (count - 1);
        clue.endRow = first.row + step.row * (count - 1);
        return;
    }
    for (int32_t i = 0; i < count;) {
        if (picture[static_cast<size_t>(i) * stride] == 0) {
            ++i;
            continue;
        }
        int32_t end = i;
        while (end + 1 < count && picture[static_cast<size_t>(end + 1) * stride] != 0) ++end;
        gcClue& clue = line.emplace_back();
        clue.startColumn = first.column + step.column * i;
        clue.startRow = first.row + step.row * i;
        clue.endColumn = first.column + step.column * end;
        clue.endRow = first.row + step.row * end;
        clue.length = static_cast<uint32_t>(end - i + 1);
        i = end + 1;
    }
}

}  // namespace

void gcClueChecker::Compute(const std::vector<gcElement*>* source, int32_t columns, int32_t lineCount) {
    Reset();
    // With unusable input the clues stay empty, but the watchers are still told so they drop the
    // old clues.
    if (source == nullptr || columns <= 0 || lineCount <= 0 ||
        source->size() < static_cast<size_t>(columns) * static_cast<size_t>(lineCount)) {
        TellComputed();
        return;
    }
    cells = source;
    cols = columns;
    rows = lineCount;

    // The cells' kinds read once, row-major.
    const size_t width = static_cast<size_t>(cols);
    std::vector<uint8_t> picture(width * static_cast<size_t>(rows));
    // Only the first columns x rows entries are read; any extra cells are ignored.
    for (size_t i = 0; i < picture.size(); ++i) picture[i] = (*source)[i]->IsPicture() ? 1 : 0;

    rowClues.resize(static_cast<size_t>(rows));
    for (int32_t r = 0; r < rows; ++r)
        ComputeLine(rowClues[static_cast<size_t>(r)], picture.data() + static_cast<size_t>(r) * width, 1, cols, {0, r},
                    {1, 0});
    columnClues.resize(width);
    for (int32_t c = 0; c < cols; ++c)
        ComputeLine(columnClues[static_cast<size_t>(c)], picture.data() + static_cast<size_t>(c), width, rows, {c, 0},
                    {0, 1});
    TellComputed();
}

bool gcClueChecker::IsRowSpanSolved(int32_t row, int32_t first, int32_t last) const {
    // An empty span, such as first 3 and last 2, counts as solved.
    if (first == last + 1) return true;
    if (first > last || cells == nullptr || row < 0 || row >= rows || first < 0 || last >= cols) return false;
    bool anyPicture = false;
    bool allOpened = true;
    for (int32_t c = first; c <= last; ++c) {
        const gcElement* cell = At(c, row);
        // A span with picture cells is solved once all of them are open, whatever the blanks show.
        // A span without picture cells is solved only when every cell in it is open.
        if (cell->IsPicture()) {
            if (!cell->opened) return false;
            anyPicture = true;
        }
        if (!cell->opened) allOpened = false;
    }
    return anyPicture || allOpened;
}

bool gcClueChecker::IsColumnSpanSolved(int32_t column, int32_t first, int32_t last) const {
    if (first == last + 1) return true;
    if (first > last || cells == nullptr || column < 0 || column >= cols || first < 0 || last >= rows) return false;
    bool anyPicture = false;
    bool allOpened = true;
    for (int32_t r = first; r <= last; ++r) {
        const gcElement* cell = At(column, r);
        if (cell->IsPicture()) {
            if (!cell->opened) return false;
            anyPicture = true;
        }
        if (!cell->opened) allOpened = false;
    }
    return anyPicture || allOpened;
}

int32_t gcClueChecker::LongestRoom(int32_t c0, int32_t r0, int32_t c1, int32_t r1) const {
    if (cells == nullptr) return 0;
    int32_t count = 0;
    int32_t best = 0;
    // The count runs on across rows, so the result is only meaningful when one of the two axes is
    // a single line.
    for (int32_t r = std::max(r0, 0); r <= std::min(r1, rows - 1); ++r) {
        for (int32_t c = std::max(c0, 0); c <= std::min(c1, cols - 1); ++c) {
            const gcElement* cell = At(c, r);
            // Unopened cells extend the current room. An opened blank closes it. An opened picture
            // closes it one cell short and starts the next room at -1, because a run needs a gap
            // cell on each side of a revealed run.
            if (!cell->opened) {
                ++count;
            } else if (cell->IsPicture()) {
                // A neighbouring run needs a gap before it.
                best = std::max(best, count - 1);
                // For example, an opened picture, four unopened cells and then the line's end
                // leaves -1 + 4 = 3.
                count = -1;
            } else {
                best = std::max(best, count);
                count = 0;
            }
        }
    }
    // The room still open at the end of the scan counts too.
    return std::max(best, count);
}

bool gcClueChecker::IsRowCluePinned(const gcClue& clue) const {
    const int32_t length = static_cast<int32_t>(clue.length);
    // The room is searched beyond a gap cell on each side. For example, with 10 columns, a clue on
    // columns 4 to 5 looks at columns 7 to 9 and 0 to 2.
    const bool right = clue.endColumn + 2 <= cols - 1;
    const bool left = clue.startColumn - 2 >= 0;
    // A clue within two cells of either edge cannot have a same-length twin on that side, so it
    // counts as pinned.
    if (!right || !left) return true;
    const bool roomRight = LongestRoom(clue.endColumn + 2, clue.startRow, cols - 1, clue.startRow) >= length;
    const bool roomLeft = LongestRoom(0, clue.startRow, clue.startColumn - 2, clue.startRow) >= length;
    // The clue is not pinned only when both sides could hold another run of its length.
    return !(roomRight && roomLeft);
}

bool gcClueChecker::IsColumnCluePinned(const gcClue& clue) const {
    const int32_t length = static_cast<int32_t>(clue.length);
    const bool below = clue.endRow + 2 <= rows - 1;
    const bool above = clue.startRow - 2 >= 0;
    if (!below || !above) return true;
    // The column version of the row test, with rows in place of columns.
    const bool roomBelow = LongestRoom(clue.startColumn, clue.endRow + 2, clue.startColumn, rows - 1) >= length;
    const bool roomAbove = LongestRoom(clue.startColumn, 0, clue.startColumn, clue.startRow - 2) >= length;
    return !(roomBelow && roomAbove);
}

const gcClue* gcClueChecker::UniqueLongestClue(const gcClueLine& line) {
    const gcClue* longest = nullptr;
    for (const gcClue& clue : line) {
        // The strict comparison keeps the first of equal maxima; the second loop then rejects any
        // tie. Lengths 3 1 3 give null, 3 1 2 give the first clue, and an empty line gives null.
        if (longest == nullptr || clue.length > longest->length) longest = &clue;
    }
    if (longest == nullptr) return nullptr;
    for (const gcClue& clue : line) {
        if (&clue != longest && clue.length == longest->length) return nullptr;
    }
    return longest;
}

namespace {

// The rules of one line (number `lineIndex` of its axis) whose span test and pin test are given.
template <class SpanSolved, class Pinned>
bool PassLine(gcClueLine& line, int32_t lineIndex, gcClueWatcher* watcher, bool wholeSolved, SpanSolved spanSolved,
              Pinned pinned) {
    // A fully solved line crosses every clue but reports no change, so it alone never makes
    // OnCellAnswered repeat.
    if (wholeSolved) {
        for (size_t k = 0; k < line.size(); ++k) CrossOut(line, lineIndex, k, watcher);
        return false;
    }
    bool changed = false;
    const gcClue* longest = gcClueChecker::UniqueLongestClue(line);
    for (size_t k = 0; k < line.size(); ++k) {
        gcClue& clue = line[k];
        // Only uncrossed clues whose own span is already solved are candidates.
        if (clue.crossed || !spanSolved(clue)) continue;
        const bool p = pinned(clue);
        const gcClue* previous = k > 0 ? &line[k - 1] : nullptr;
        const gcClue* next = k + 1 < line.size() ? &line[k + 1] : nullptr;
        // A candidate is crossed if it is the line's unique longest clue or has a crossed
        // neighbour. It is also crossed if it is pinned and is the first or last clue, or is
        // longer than a neighbour.
        const bool cross = &clue == longest || (previous == nullptr && p) || (next == nullptr && p) ||
                           (previous != nullptr && previous->crossed) || (next != nullptr && next->crossed) ||
                           (previous != nullptr && previous->length < clue.length && p) ||
                           (next != nullptr && next->length < clue.length && p);
        // Neighbours are read as they are now, so a cross at k can cross k+1 in the same pass. A
        // cross at k+1 that would let k cross waits for the next pass.
        if (cross) {
            CrossOut(line, lineIndex, k, watcher);
            changed = true;
        }
    }
    return changed;
}

}  // namespace

bool gcClueChecker::PassRow(int32_t row) {
    return PassLine(
        rowClues[static_cast<size_t>(row)], row, rowWatcher, IsRowSpanSolved(row, 0, cols - 1),
        [&](const gcClue& clue) { return IsRowSpanSolved(row, clue.startColumn, clue.endColumn); },
        [&](const gcClue& clue) { return IsRowCluePinned(clue); });
}

bool gcClueChecker::PassColumn(int32_t column) {
    return PassLine(
        columnClues[static_cast<size_t>(column)], column, columnWatcher, IsColumnSpanSolved(column, 0, rows - 1),
        [&](const gcClue& clue) { return IsColumnSpanSolved(column, clue.startRow, clue.endRow); },
        [&](const gcClue& clue) { return IsColumnCluePinned(clue); });
}

void gcClueChecker::OnCellAnswered(gcElement* cell) {
    if (cell == nullptr || cells == nullptr) return;
    // Cells outside the computed grid are ignored; this also guards the PassRow and PassColumn
    // indexing.
    if (cell->row < 0 || cell->row >= rows || cell->column < 0 || cell->column >= cols) return;
    bool changed = true;
    // This ends because changed is true only when some uncrossed clue was crossed, and nothing
    // here uncrosses one. The number of rounds is therefore bounded by the number of clues.
    while (changed) {
        const bool rowChanged = PassRow(cell->row);
        const bool columnChanged = PassColumn(cell->column);
        changed = rowChanged || columnChanged;
    }
}

void gcClueChecker::OnCommandUndone(const std::vector<gcElement*>* undone) {
    if (undone == nullptr) return;
    for (const gcElement* cell : *undone) {
        const gcCell at = cell->Position();
        // Only the cell's own row and column hold segments that can contain it.
        if (at.row >= 0 && at.row < static_cast<int32_t>(rowClues.size())) {
            gcClueLine& line = rowClues[static_cast<size_t>(at.row)];
            for (size_t k = 0; k < line.size(); ++k)
                if (SegmentContainsCell(line[k], at)) Uncross(line, at.row, k, rowWatcher);
        }
        if (at.column >= 0 && at.column < static_cast<int32_t>(columnClues.size())) {
            gcClueLine& line = columnClues[static_cast<size_t>(at.column)];
            for (size_t k = 0; k < line.size(); ++k)
                if (SegmentContainsCell(line[k], at)) Uncross(line, at.column, k, columnWatcher);
        }
    }
}
