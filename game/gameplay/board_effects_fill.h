#pragma once
// Scripted moves for the tutorial, as bots of the process's effect list: after the delay a forced
// selection begins at the start cell and grows one cell per step toward the end cell.
//   gcBot_ElementsFill       then commits the selection as a move with its mark
//   gcBot_ElementsSelection  leaves the selection drawn, uncommitted, and no selection being made
//                            (the player's pointer and release leave it alone)
// The end cell is first clamped onto the start's row or column (the process's LineStep), so an end
// off that line still finishes. The step interval is total / steps (the whole total when start and
// end are one cell). The bot ends on the step that reaches the end cell, total seconds after it
// began; message 45 ends it at once (the selection is then made up to the end). Either way the end
// runs once: drag to the end, the fill's commit, the completion callback.
// A bot moves and ends only the selection it began: once another selection has begun or this one
// was dropped (see gcProcess::SelectionSerial), it leaves the board alone and at its end only runs
// the completion callback. Two scripts that overlap in time thus never drag or end each other.

#include <cstdint>

#include "engine/bots/actor_bot.h"
#include "game/gameplay/process.h"

class gcBot_ElementsFill : public QRV::JCBot {
public:
    // The process is not owned and must outlive the bot (it owns its effect list).
    gcBot_ElementsFill(gcProcess* process, gcCell start, gcCell end, float total, float delay, int32_t mark);

    void OnStart() override;
    int32_t OnTick(float dt) override;
    void OnStop() override;

    gcProcess* process = nullptr;
    gcCell start;
    // Clamped onto the start's line.
    gcCell end;
    gcCell step;
    gcCell position;
    float interval = 0.0f;
    float timer = 0.0f;
    int32_t mark = 100;

    // The selection this bot began is still the board's.
    bool HoldsSelection() const;

protected:
    gcBot_ElementsFill(gcProcess* process, gcCell start, gcCell end, float total, float delay, int32_t mark,
                       bool commit);

private:
    // Begins the selection at the start cell and notes its serial.
    void Begin();

    // Steps from the start to the end cell (0 when they are one cell), and those taken.
    int32_t steps = 0;
    int32_t taken = 0;
    uint32_t serial = 0;
    bool began = false;
    bool commit = true;
    bool started = false;
    bool stopped = false;
};

class gcBot_ElementsSelection : public gcBot_ElementsFill {
public:
    gcBot_ElementsSelection(gcProcess* process, gcCell start, gcCell end, float total, float delay, int32_t mark)
        : gcBot_ElementsFill(process, start, end, total, delay, mark, false) {}
};
