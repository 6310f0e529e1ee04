/*
 * Runs the scripted line bots. The constructor derives the unit step, the step count and the
 * per-step interval. OnStart begins the forced selection and notes its serial, and OnTick advances
 * the walk by whole intervals. OnStop drags to the end cell and then commits or ends the
 * selection. Every drag and end is gated by HoldsSelection, while the completion callback runs in
 * every case.
 */
#include "game/gameplay/board_effects_fill.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "game/config/trace.h"

namespace {

// The cells of the selection, "c r|c r|...", in line order.
std::string SelectedCells(const gcProcess& process) {
    // Builds the trace text; it is only called when tracing is enabled.
    std::string cells;
    for (const gcElement* cell : process.List(gcProcess::kListSelected)) {
        if (!cells.empty()) cells += '|';
        cells += std::to_string(cell->column) + ' ' + std::to_string(cell->row);
    }
    return cells;
}

}  // namespace

gcBot_ElementsFill::gcBot_ElementsFill(gcProcess* process, gcCell start, gcCell end, float total, float delay,
                                       int32_t mark)
    : gcBot_ElementsFill(process, start, end, total, delay, mark, true) {}

gcBot_ElementsFill::gcBot_ElementsFill(gcProcess* process, gcCell start, gcCell end, float total, float delay,
                                       int32_t mark, bool commit)
    : JCBot(delay), process(process), start(start), end(end), position(start), mark(mark), commit(commit) {
    step = gcProcess::LineStep(this->start, this->end);
    // For example, start (2,3), end (6,3) and total 1.0 give 4 steps of 0.25 seconds; one-cell
    // walks get 0 steps, and the whole total as their interval.
    steps = std::max(std::abs(this->end.column - start.column), std::abs(this->end.row - start.row));
    interval = steps > 0 ? total / static_cast<float>(steps) : total;
}

void gcBot_ElementsFill::Begin() {
    started = true;
    position = start;
    timer = 0.0f;
    began = process->BeginSelection(mark, start, true);
    serial = process->SelectionSerial();
}

bool gcBot_ElementsFill::HoldsSelection() const { return began && process->SelectionSerial() == serial; }

void gcBot_ElementsFill::OnStart() { Begin(); }

int32_t gcBot_ElementsFill::OnTick(float dt) {
    // Once stopped, every further tick only reports Finished.
    if (stopped) return QRV::MSG_RESULT::Finished;
    timer += dt;
    // Several steps in one long frame; the step onto the end cell ends the walk (a one-cell walk
    // waits one interval).
    while (timer >= interval) {
        timer -= interval;
        ++taken;
        // With 4 steps, the first three intervals move the position to columns 3, 4 and 5. The
        // fourth reaches the count and hands over to OnStop, which drags straight to the end cell.
        if (taken >= std::max(steps, 1)) {
            OnStop();
            return QRV::MSG_RESULT::Finished;
        }
        position = {position.column + step.column, position.row + step.row};
        if (HoldsSelection()) process->DragSelectionTo(mark, position, true);
    }
    return QRV::MSG_RESULT::GoOn;
}

void gcBot_ElementsFill::OnStop() {
    if (stopped) return;
    stopped = true;
    // A stop that comes before OnStart begins the selection first, so the line is still made from
    // start to end.
    if (!started) Begin();
    // A selection replaced or dropped since Begin is left alone.
    if (HoldsSelection()) {
        position = end;
        process->DragSelectionTo(mark, end, true);
        if (Game::TraceEnabled()) Game::Trace("scripted line ends on " + SelectedCells(*process));
        if (commit) {
            process->CommitSelection(mark, true);
        } else {
            process->EndScriptedSelection();
        }
    }
    CallCompletion();
}
