#include "game/config/save_outcomes.h"

#include <mutex>
#include <utility>

namespace Game {
namespace {

std::mutex g_outcomesLock;
std::vector<SaveOutcome>& Outcomes() {
    static std::vector<SaveOutcome> outcomes;
    return outcomes;
}

}  // namespace

void NoteSaveOutcome(SaveOutcome outcome) {
    std::lock_guard<std::mutex> hold(g_outcomesLock);
    Outcomes().push_back(std::move(outcome));
}

std::vector<SaveOutcome> TakeSaveOutcomes() {
    std::lock_guard<std::mutex> hold(g_outcomesLock);
    std::vector<SaveOutcome> taken;
    taken.swap(Outcomes());
    return taken;
}

}  // namespace Game
