/*
 * Tests JCObjectList, a history that takes ownership of heap-allocated commands. Add runs Execute
 * and keeps a command only if Execute returns true; a rejected command is deleted at once.
 * UndoLast undoes and deletes the newest command whose CanUndo is true, and it tells the listener
 * which command that was. Clear deletes every command. FakeCommand writes each Execute, Undo and
 * destructor call into a shared Record as "x", "u" or "~" followed by its name, so the tests can
 * check both the order of calls and when each command is deleted.
 */
#include "engine/bots/command_history.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Outlives every command, because the history deletes commands while the test still reads this
// log.
struct Record {
    std::vector<std::string> events;
    int deleted = 0;
};

class FakeCommand : public JICommandBase {
public:
    // The executes flag sets what Execute returns, and undoable sets what CanUndo returns; the
    // label goes into the base class's name field.
    FakeCommand(Record& record, std::string label, bool executes = true, bool undoable = true)
        : record(record), executes(executes), undoable(undoable) {
        name = std::move(label);
    }
    ~FakeCommand() override {
        ++record.deleted;
        record.events.push_back("~" + name);
    }
    bool Execute() override {
        record.events.push_back("x" + name);
        return executes;
    }
    // The Undo entry is logged before onUndo runs, so a hook that clears the history still leaves
    // "u" ahead of the "~" entries.
    void Undo() override {
        record.events.push_back("u" + name);
        if (onUndo) onUndo();
    }
    // Reads a public field, so a test can make a command undoable after it has been added.
    bool CanUndo() const override { return undoable; }

    Record& record;
    bool executes;
    bool undoable;
    std::function<void()> onUndo;
};

class FakeListener : public JICommandListener {
public:
    void OnCommandAdded(JICommandBase* command) override { added.push_back(command->name); }
    void OnCommandUndone(JICommandBase* command) override { undone.push_back(command->name); }
    std::vector<std::string> added, undone;
};

// Joins the one-letter names in history order, so "ab" means a was added before b.
std::string Names(const JCObjectList& history) {
    std::string out;
    for (const JICommandBase* c : history.Commands()) out += c->name;
    return out;
}

TEST(CommandHistory, AddKeepsOnlyCommandsThatTookEffect) {
    Record record;
    FakeListener listener;
    JCObjectList history;
    history.SetListener(&listener);

    // A null command is refused with false, and nothing is logged.
    EXPECT_FALSE(history.Add(nullptr));
    EXPECT_TRUE(history.Add(new FakeCommand(record, "a")));
    EXPECT_FALSE(history.Add(new FakeCommand(record, "r", false)));
    EXPECT_TRUE(history.Add(new FakeCommand(record, "b")));

    EXPECT_EQ(Names(history), "ab");
    EXPECT_EQ(history.Count(), 2u);
    // "~r" right after "xr" shows that a rejected command is deleted inside Add; the listener
    // hears only about accepted commands.
    EXPECT_EQ(record.events, (std::vector<std::string>{"xa", "xr", "~r", "xb"}));
    EXPECT_EQ(listener.added, (std::vector<std::string>{"a", "b"}));
}

TEST(CommandHistory, UndoLastSkipsCommandsStillAtWork) {
    Record record;
    FakeListener listener;
    JCObjectList history;
    history.SetListener(&listener);
    // Kept as a raw pointer so the test can flip undoable later; the history still owns the
    // command.
    auto* busy = new FakeCommand(record, "c", true, false);
    history.Add(new FakeCommand(record, "a"));
    history.Add(new FakeCommand(record, "b"));
    history.Add(busy);
    record.events.clear();

    // c is the newest command but cannot be undone, so UndoLast goes back to b, undoes it and
    // deletes it, and leaves c where it was.
    EXPECT_TRUE(history.UndoLast());
    EXPECT_EQ(record.events, (std::vector<std::string>{"ub", "~b"}));
    // The listener hears of the command that was undone, not of the newest one.
    EXPECT_EQ(listener.undone, (std::vector<std::string>{"b"}));
    EXPECT_EQ(Names(history), "ac");

    // c is now the newest undoable command, so the next UndoLast removes it.
    busy->undoable = true;
    EXPECT_TRUE(history.UndoLast());
    EXPECT_EQ(Names(history), "a");
    EXPECT_EQ(listener.undone, (std::vector<std::string>{"b", "c"}));
}

TEST(CommandHistory, UndoLastWithNothingUndoable) {
    Record record;
    JCObjectList history;
    EXPECT_FALSE(history.UndoLast());
    history.Add(new FakeCommand(record, "a", true, false));
    history.Add(new FakeCommand(record, "b", true, false));
    record.events.clear();
    // When no command can be undone, UndoLast returns false and calls no Undo; no command is
    // deleted and the order stays the same.
    EXPECT_FALSE(history.UndoLast());
    EXPECT_TRUE(record.events.empty());
    EXPECT_EQ(Names(history), "ab");
}

TEST(CommandHistory, UndoThatClearsTheHistory) {
    // Code reached from Undo (events of the board) may start a new level and clear the history.
    Record record;
    JCObjectList history;
    history.Add(new FakeCommand(record, "a"));
    auto* b = new FakeCommand(record, "b");
    b->onUndo = [&] { history.Clear(); };
    history.Add(b);
    // The history is cleared from inside b's Undo, yet UndoLast still reports success; deleted ==
    // 2 shows that each command was destroyed exactly once.
    EXPECT_TRUE(history.UndoLast());
    EXPECT_EQ(record.deleted, 2);
    EXPECT_TRUE(history.IsEmpty());
}

TEST(CommandHistory, ClearDeletesEverything) {
    Record record;
    JCObjectList history;
    history.Add(new FakeCommand(record, "a"));
    history.Add(new FakeCommand(record, "b"));
    history.Clear();
    EXPECT_EQ(record.deleted, 2);
    EXPECT_TRUE(history.IsEmpty());
}

}  // namespace
