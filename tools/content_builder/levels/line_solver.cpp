/*
 * Solves a picture puzzle by line logic alone: each row or column is settled on its own from its
 * clue and its known cells, and the sweeps repeat until nothing changes. SolveLine finds the cells
 * that every placement of a line's runs agrees on. SolveByLines alternates row and column sweeps
 * over one shared grid and re-solves only lines with a changed cell. SolvesToPicture derives the
 * clues from a picture and reports whether this process rebuilds it exactly, and DrawSolution
 * prints the resulting grid.
 */
#include "tools/content_builder/levels/line_solver.h"

namespace ContentBuilder {

// Run lengths of filled cells in order: [#,#,.,#,#,#,.] gives {2, 3}; a line without filled cells
// gives an empty clue.
std::vector<int> CluesOf(const std::vector<bool>& filled) {
    std::vector<int> clue;
    int run = 0;
    for (const bool f : filled) {
        if (f) {
            ++run;
        } else if (run > 0) {
            clue.push_back(run);
            run = 0;
        }
    }
    if (run > 0) clue.push_back(run);
    return clue;
}

bool SolveLine(const std::vector<int>& rawClue, std::vector<LineCell>& line) {
    // Lengths of 0 or less are dropped, so a clue of {0} means the same as {}, an empty line.
    std::vector<int> clue;
    for (const int length : rawClue)
        if (length > 0) clue.push_back(length);
    const int n = static_cast<int>(line.size());
    const int k = static_cast<int>(clue.size());

    // emptyBefore[i]: known empty cells among the first i; a run fits where it covers none.
    std::vector<int> emptyBefore(n + 1, 0);
    for (int i = 0; i < n; ++i) emptyBefore[i + 1] = emptyBefore[i] + (line[i] == LineCell::kEmpty ? 1 : 0);
    const auto runFits = [&](int start, int length) {
        return start + length <= n && emptyBefore[start + length] == emptyBefore[start];
    };
    const auto mayBeEmpty = [&](int i) { return line[i] != LineCell::kFilled; };

    // A boundary i is free when cell i - 1 is empty (or i is 0): a run may start there.
    // before[i][j]: cells [0, i) are explained by the first j runs, ending at a free boundary.
    // after[i][j]: cells [i, n) are explained by runs j..k-1, starting at a free boundary.
    const auto index = [k](int i, int j) { return static_cast<size_t>(i) * (k + 1) + j; };
    std::vector<char> before(static_cast<size_t>(n + 1) * (k + 1), 0), after(before.size(), 0);
    before[index(0, 0)] = 1;
    // Forward pass: from each reachable state, either leave cell i empty (unless it is known
    // filled) or place run j at i, followed by an empty separator unless the run reaches the end.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= k; ++j) {
            if (!before[index(i, j)]) continue;
            if (mayBeEmpty(i)) before[index(i + 1, j)] = 1;
            if (j == k || !runFits(i, clue[j])) continue;
            const int end = i + clue[j];
            if (end == n) before[index(n, j + 1)] = 1;
            else if (mayBeEmpty(end)) before[index(end + 1, j + 1)] = 1;
        }
    }
    // No placement fits the known cells; the line is left untouched and the caller sees a
    // contradiction.
    if (!before[index(n, k)]) return false;

    // The backward pass mirrors the forward one, so a state lies on a complete placement exactly
    // when it is set in both tables.
    after[index(n, k)] = 1;
    for (int i = n - 1; i >= 0; --i) {
        for (int j = k; j >= 0; --j) {
            bool ok = mayBeEmpty(i) && after[index(i + 1, j)];
            if (!ok && j < k && runFits(i, clue[j])) {
                const int end = i + clue[j];
                ok = end == n ? after[index(n, j + 1)] != 0 : mayBeEmpty(end) && after[index(end + 1, j + 1)];
            }
            after[index(i, j)] = ok ? 1 : 0;
        }
    }

    // Every step of every complete explanation says what its cells may be.
    std::vector<char> canFill(n, 0), canEmpty(n, 0);
    std::vector<int> fillFrom(n + 1, 0);  // difference array of filled spans
    // Each step from a state reachable both ways belongs to some valid placement: a gap marks its
    // cell as possibly empty, and a run adds its span to the difference array and marks its
    // separator as possibly empty.
    for (int i = 0; i < n; ++i) {
        for (int j = 0; j <= k; ++j) {
            if (!before[index(i, j)]) continue;
            if (mayBeEmpty(i) && after[index(i + 1, j)]) canEmpty[i] = 1;
            if (j == k || !runFits(i, clue[j])) continue;
            const int end = i + clue[j];
            const bool fits = end == n ? after[index(n, j + 1)] != 0 : mayBeEmpty(end) && after[index(end + 1, j + 1)];
            if (!fits) continue;
            ++fillFrom[i];
            --fillFrom[end];
            if (end < n) canEmpty[end] = 1;
        }
    }
    int covering = 0;
    for (int i = 0; i < n; ++i) {
        covering += fillFrom[i];
        canFill[i] = covering > 0 ? 1 : 0;
    }
    // Only cells that all placements agree on are written. With n = 5 and clue {4} the run starts
    // at 0 or 1, so cells 1 to 3 become filled and cells 0 and 4 stay as they were. Known cells
    // never flip, because runs cannot cover a known empty cell and gaps skip known filled ones.
    for (int i = 0; i < n; ++i) {
        if (canFill[i] && !canEmpty[i]) line[i] = LineCell::kFilled;
        else if (canEmpty[i] && !canFill[i]) line[i] = LineCell::kEmpty;
    }
    return true;
}

LineSolution SolveByLines(int cols, int rows, const std::vector<std::vector<int>>& rowClues,
                          const std::vector<std::vector<int>>& colClues) {
    LineSolution solution;
    // Every cell starts unknown and every line dirty, so each line is solved at least once.
    solution.cells.assign(static_cast<size_t>(cols) * rows, LineCell::kUnknown);
    const auto at = [&](int col, int row) -> LineCell& {
        return solution.cells[static_cast<size_t>(row) * cols + col];
    };
    // A line is worth solving again only after one of its cells changed.
    std::vector<char> rowDirty(rows, 1), colDirty(cols, 1);
    bool changed = true;
    std::vector<LineCell> line;
    // Each change turns an unknown cell into a known one, so the loop ends after at most cols *
    // rows changes.
    while (changed && !solution.contradiction) {
        changed = false;
        for (int r = 0; r < rows && !solution.contradiction; ++r) {
            if (!rowDirty[r]) continue;
            rowDirty[r] = 0;
            line.assign(cols, LineCell::kUnknown);
            for (int c = 0; c < cols; ++c) line[c] = at(c, r);
            // A contradiction stops all sweeps; the grid keeps what was decided so far.
            if (!SolveLine(rowClues[r], line)) {
                solution.contradiction = true;
                break;
            }
            for (int c = 0; c < cols; ++c) {
                if (line[c] == at(c, r)) continue;
                at(c, r) = line[c];
                // A changed cell marks its column for the column sweep, which in turn marks rows.
                colDirty[c] = 1;
                changed = true;
            }
        }
        for (int c = 0; c < cols && !solution.contradiction; ++c) {
            if (!colDirty[c]) continue;
            colDirty[c] = 0;
            line.assign(rows, LineCell::kUnknown);
            for (int r = 0; r < rows; ++r) line[r] = at(c, r);
            if (!SolveLine(colClues[c], line)) {
                solution.contradiction = true;
                break;
            }
            for (int r = 0; r < rows; ++r) {
                if (line[r] == at(c, r)) continue;
                at(c, r) = line[r];
                rowDirty[r] = 1;
                changed = true;
            }
        }
    }
    for (const LineCell cell : solution.cells)
        if (cell == LineCell::kUnknown) ++solution.undecided;
    return solution;
}

bool SolvesToPicture(const LinePicture& picture, LineSolution* solution) {
    std::vector<std::vector<int>> rowClues, colClues;
    std::vector<bool> line;
    for (int r = 0; r < picture.rows; ++r) {
        line.assign(picture.cols, false);
        for (int c = 0; c < picture.cols; ++c) line[c] = picture.At(c, r);
        rowClues.push_back(CluesOf(line));
    }
    for (int c = 0; c < picture.cols; ++c) {
        line.assign(picture.rows, false);
        for (int r = 0; r < picture.rows; ++r) line[r] = picture.At(c, r);
        colClues.push_back(CluesOf(line));
    }
    LineSolution solved = SolveByLines(picture.cols, picture.rows, rowClues, colClues);
    // Rebuilt means no contradiction, no unknown cell, and each cell filled exactly where
    // picture.filled is true.
    bool equal = !solved.contradiction && solved.undecided == 0;
    for (size_t i = 0; equal && i < solved.cells.size(); ++i)
        equal = (solved.cells[i] == LineCell::kFilled) == picture.filled[i];
    // The solver's grid is handed out even when the picture is not rebuilt; SolverReport draws it.
    if (solution != nullptr) *solution = std::move(solved);
    return equal;
}

std::string DrawSolution(int cols, const LineSolution& solution) {
    std::string text;
    for (size_t i = 0; i < solution.cells.size(); ++i) {
        const LineCell cell = solution.cells[i];
        text += cell == LineCell::kFilled ? '#' : cell == LineCell::kEmpty ? '.' : '?';
        // Every row ends with '\n', the last one too; a cols of 0 or less adds no line breaks.
        if (cols > 0 && (i + 1) % static_cast<size_t>(cols) == 0) text += '\n';
    }
    return text;
}

}  // namespace ContentBuilder
