/*
 * Checks how CommandHandler runs commands on numbered lines, one at a time per line. A command
 * gets an observer when it starts and returns a subscription that cancels it; Step lets a test end
 * it by hand and writes each start, end, failure and cancel to a journal shared by the steps.
 * Queue owns the handler, the steps and the journal, and collects the titles that the handler
 * publishes on the message broker when a command completes. The execute type decides whether a
 * command joins the end of a line, goes in behind or instead of the running one, is dropped, or
 * runs outside the lines.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/commands/CommandHandler.h"
#include "engine/testing/harness.h"

namespace {

using Type = CommandHandler::ExecuteType;
using eng::rx::Observer;
using eng::rx::Subscription;
using eng::rx::Unit;

// A command the test ends by hand; what happens to it goes into a shared journal.
struct Step {
    std::string name;
    std::shared_ptr<std::vector<std::string>> journal;
    // The observer of the latest start; finish() and failWith() end the command through it.
    Observer<Unit> live;
    // True from the start until the command ends, fails or is cancelled, which tells a real cancel
    // from a dispose that comes after the end.
    bool running = false;
    int starts = 0;

    CommandHandler::Command command() {
        // The lambda keeps a raw pointer to this Step, so the Step must stay at its address and
        // outlive the command.
        return CommandHandler::Command([this](Observer<Unit> o) {
            ++starts;
            running = true;
            live = o;
            journal->push_back(name + " start");
            return Subscription([this] {
                // Disposing the subscription of a command that has already ended must leave no
                // "cancel" in the journal.
                if (!running) return;
                running = false;
                journal->push_back(name + " cancel");
            });
        });
    }
    void finish() {
        ASSERT_TRUE(running) << name << " is not running";
        // Cleared before the observer is called, because completing can dispose the subscription
        // and start the next command within the same call.
        running = false;
        // A copy, so that both calls below go to the same observer even if the first leads to a
        // new start that overwrites live.
        auto o = live;
        // Written before the observer is called; otherwise the next command's "start" would stand
        // ahead of this "end".
        journal->push_back(name + " end");
        o.onNext(Unit{});
        o.onCompleted();
    }
    void failWith(const std::string& error) {
        ASSERT_TRUE(running) << name << " is not running";
        running = false;
        auto o = live;
        journal->push_back(name + " fail");
        o.onError(error);
    }
};

struct Queue : eng::testing::Harness {
    std::shared_ptr<std::vector<std::string>> journal = std::make_shared<std::vector<std::string>>();
    std::vector<std::unique_ptr<Step>> steps;
    std::vector<std::string> completed;
    Subscription completions;
    CommandHandler handler; // last, so it cancels its commands while the steps are still there

    Queue() {
        completions = eng::rx::MessageBroker::Default().receive<CommandHandler::CommandCompleteMessage>().subscribe(
            [this](const CommandHandler::CommandCompleteMessage& m) { completed.push_back(m.CommandTitle); });
    }
    // The body runs before the members are destroyed, so nothing that happens while the handler
    // goes can still add to completed.
    ~Queue() override { completions.dispose(); }

    Step& step(const std::string& name) {
        // Each Step has its own allocation, so growing the vector moves only the pointers and
        // leaves valid the references handed out and the addresses held by commands.
        steps.push_back(std::make_unique<Step>(Step{name, journal, {}, false, 0}));
        return *steps.back();
    }
    Step& run(const std::string& name, Type type, int line = 1) {
        Step& s = step(name);
        handler.ExecuteCommand(s.command(), type, name, line);
        return s;
    }
    std::vector<std::string> took() {
        // Taking the entries out means that each check sees only what happened since the last one.
        // The vector is cleared, not replaced, because the steps share it.
        auto out = *journal;
        journal->clear();
        return out;
    }
    // The running command counts too, so one running and two behind it give 3. A line that does
    // not exist also gives 0; tests that care about the difference ask handler.line().
    size_t waiting(int line) { return handler.line(line) ? handler.line(line)->ActionQueue.size() : 0; }
};

using Journal = std::vector<std::string>;

} // namespace

TEST(CommandQueue, ALineRunsItsCommandsOneAfterAnotherAndAFailureMovesOn) {
    Queue q;
    Step& a = q.run("A", Type::AddToQueue);
    Step& b = q.run("B", Type::AddToQueue);
    Step& c = q.run("C", Type::AddToQueue);
    EXPECT_EQ(q.took(), (Journal{"A start"}));
    EXPECT_EQ(q.waiting(1), 3u);
    EXPECT_TRUE(q.log().contains("AStart -> QueueLine: 1"));

    a.finish();
    EXPECT_EQ(q.took(), (Journal{"A end", "B start"}));
    EXPECT_EQ(q.completed, (Journal{"A"}));
    EXPECT_TRUE(q.log().contains("AEnd"));

    b.failWith("the door is stuck");
    EXPECT_EQ(q.took(), (Journal{"B fail", "C start"}));
    EXPECT_EQ(q.completed, (Journal{"A"})) << "a failure publishes no completion";
    // The trace puts the latest command first. C is already queued but has not started when B
    // fails, so it is not in the trace.
    EXPECT_TRUE(q.log().contains("ActionTrace:B <- A\nthe door is stuck"));

    c.finish();
    EXPECT_EQ(q.waiting(1), 0u);
    EXPECT_EQ(q.completed, (Journal{"A", "C"}));
    EXPECT_EQ(a.starts + b.starts + c.starts, 3);
}

TEST(CommandQueue, CommandsThatEndAtOnceStillRunInOrder) {
    Queue q;
    std::vector<std::string> ran;
    for (const char* name : {"A", "B", "C"}) {
        CommandHandler::Command now([&ran, name](Observer<Unit> o) {
            ran.push_back(name);
            // The command ends before its subscription has been returned, so the handler must be
            // able to move the line on while the start call is still running.
            o.onNext(Unit{});
            o.onCompleted();
            return Subscription();
        });
        q.handler.ExecuteCommand(now, Type::AddToQueue, name, 1);
    }
    EXPECT_EQ(ran, (Journal{"A", "B", "C"}));
    EXPECT_EQ(q.completed, (Journal{"A", "B", "C"}));
    EXPECT_EQ(q.waiting(1), 0u);
}

TEST(CommandQueue, JumpingTheLineGoesRightAfterTheRunningCommand) {
    Queue q;
    Step& a = q.run("A", Type::AddToQueue);
    Step& b = q.run("B", Type::AddToQueue);
    // The line goes from A, B to A, First, B; the running A is not disturbed.
    Step& first = q.run("First", Type::AddToQueueAsFirst);
    EXPECT_EQ(q.took(), (Journal{"A start"}));
    a.finish();
    first.finish();
    b.finish();
    EXPECT_EQ(q.took(), (Journal{"A end", "First start", "First end", "B start", "B end"}));

    q.run("Alone", Type::AddToQueueAsFirst, 2);
    EXPECT_EQ(q.took(), (Journal{"Alone start"})) << "on an empty line it starts at once";
}

// The line itself holds A, X, B: a suspend and resume starts nothing new while A runs.
TEST(CommandQueue, AJumperStandsBehindTheRunningCommandAlsoAcrossASuspend) {
    Queue q;
    Step& a = q.run("A", Type::AddToQueue);
    Step& b = q.run("B", Type::AddToQueue);
    q.handler.Suspend(1);
    Step& x = q.run("X", Type::AddToQueueAsFirst);
    // Reads the stored queue, because the journal shows only starts and could not tell where a
    // waiting command stands.
    auto order = [&q] {
        Journal out;
        const auto& line = q.handler.line(1)->ActionQueue;
        for (size_t i = 0; i < line.size(); ++i) out.push_back(line[i].title);
        return out;
    };
    EXPECT_EQ(order(), (Journal{"A", "X", "B"}));
    q.handler.Resume(1);
    EXPECT_EQ(q.took(), (Journal{"A start"})) << "A still runs alone";
    a.finish();
    x.finish();
    b.finish();
    EXPECT_EQ(q.took(), (Journal{"A end", "X start", "X end", "B start", "B end"}));
    EXPECT_EQ(q.completed, (Journal{"A", "X", "B"}));
}

TEST(CommandQueue, CancellingTheCurrentCommandStartsTheNewOneAtOnce) {
    Queue q;
    q.run("A", Type::AddToQueue);
    Step& b = q.run("B", Type::AddToQueue);
    Step& urgent = q.run("Urgent", Type::CancelCurrentAndAddToQueueAsFirst);
    EXPECT_EQ(q.took(), (Journal{"A start", "A cancel", "Urgent start"}));
    EXPECT_TRUE(q.completed.empty()) << "a cancelled command publishes nothing";
    // Urgent takes the place of the cancelled A at the front, so the line holds Urgent and B.
    EXPECT_EQ(q.waiting(1), 2u);
    urgent.finish();
    EXPECT_EQ(q.took(), (Journal{"Urgent end", "B start"}));
    b.finish();
    q.took();
    EXPECT_EQ(q.completed, (Journal{"Urgent", "B"}));
    // Replacing the running command must not leave the line suspended, or later commands would
    // wait for a resume.
    EXPECT_FALSE(q.handler.line(1)->Suspend.value());

    q.run("Empty", Type::CancelCurrentAndAddToQueueAsFirst, 3);
    EXPECT_EQ(q.took(), (Journal{"Empty start"}));
}

TEST(CommandQueue, OnlyOnAnEmptyLineIsDroppedOnABusyOne) {
    Queue q;
    Step& a = q.run("A", Type::AddToQueue);
    Step& dropped = q.run("Dropped", Type::DontExecuteWhenActionExist);
    EXPECT_EQ(q.waiting(1), 1u);
    a.finish();
    // Dropped means gone: the line is empty again by now, and the command still does not start.
    EXPECT_EQ(dropped.starts, 0);
    Step& kept = q.run("Kept", Type::DontExecuteWhenActionExist);
    EXPECT_EQ(kept.starts, 1);
}

TEST(CommandQueue, AFreeCommandStartsAtOnceOutsideEveryLine) {
    Queue q;
    q.run("Busy", Type::AddToQueue, 0);
    Step& free = q.run("Free", Type::FreeAction, 7);
    EXPECT_EQ(free.starts, 1);
    EXPECT_TRUE(q.log().contains("FreeStart -> QueueLine: 0"));
    EXPECT_EQ(q.waiting(0), 1u) << "only Busy is on line 0";
    EXPECT_FALSE(q.handler.line(7));
    free.finish();
    EXPECT_TRUE(q.completed.empty()) << "a free command publishes nothing";
}

TEST(CommandQueue, AWaitingCommandStartsOnTheFirstFrameEveryLineIsEmpty) {
    Queue q;
    Step& a = q.run("A", Type::AddToQueue, 2);
    Step& wait = q.step("Wait");
    q.handler.ExecuteCommand(wait.command(), Type::WaitForAllActionDone, "Wait", 9);
    q.frames(3);
    EXPECT_EQ(wait.starts, 0);
    a.finish();
    // Finishing A empties the line, but the wait looks for that only on a frame, so it starts one
    // frame later.
    EXPECT_EQ(wait.starts, 0) << "tested once a frame";
    q.frames(1);
    EXPECT_EQ(wait.starts, 1);
    // Wait is already in the list although its step has not been finished. Code that listens for
    // this message cannot take it as the end of the work.
    EXPECT_EQ(q.completed, (Journal{"A", "Wait"})) << "the wait's end is published as it starts";
    EXPECT_FALSE(q.handler.line(9));
    q.frames(3);
    // The wait is used up by its one start; further frames with empty lines do not repeat it.
    EXPECT_EQ(wait.starts, 1);
}

TEST(CommandQueue, AReplacementStandsInForItsTitleAndCombinesWithTheNextOne) {
    Queue q;
    Step& first = q.step("R1");
    Step& second = q.step("R2");
    q.handler.AddReplacementCommand("Open", first.command());
    q.handler.AddReplacementCommand("Open", second.command());
    Step& original = q.run("Open", Type::AddToQueue);
    EXPECT_EQ(original.starts, 0);
    // Both replacements start together, with no finish between them, and the queued entry stays
    // open until the slower one is done.
    EXPECT_EQ(q.took(), (Journal{"R1 start", "R2 start"}));
    first.finish();
    EXPECT_TRUE(q.completed.empty()) << "it completes when both have";
    second.finish();
    EXPECT_EQ(q.completed, (Journal{"Open"}));

    // With an empty second argument the drop removes both replacements, so the next "Open" runs
    // its own command.
    q.handler.DropReplacementCommand("Open", {});
    Step& again = q.run("Open", Type::AddToQueue);
    EXPECT_EQ(again.starts, 1);
}

TEST(CommandQueue, ASuspendedLineHoldsItsCommandsUntilResumed) {
    Queue q;
    // Suspending works on a line that has had no command yet, and the state holds for the first
    // one that arrives.
    q.handler.Suspend(4);
    Step& a = q.run("A", Type::AddToQueue, 4);
    EXPECT_EQ(a.starts, 0);
    q.handler.Resume(4);
    EXPECT_EQ(a.starts, 1);

    q.handler.Suspend(4);
    q.handler.Resume(4);
    EXPECT_EQ(a.starts, 1) << "the running command is not started a second time";
    // Resuming a line that is not suspended does no harm: B still starts once.
    q.handler.Resume(4);
    Step& b = q.run("B", Type::AddToQueue, 4);
    a.finish();
    EXPECT_EQ(b.starts, 1);
}

TEST(CommandQueue, AFreeLineIsTheFirstEmptyOneElseANewOne) {
    Queue q;
    Step& none = q.step("None");
    q.handler.ExecuteCommandInFreeQueue(none.command(), Type::AddToQueue, "None");
    EXPECT_EQ(q.waiting(0), 1u) << "with no line yet, line 0";

    q.run("Five", Type::AddToQueue, 5);
    q.handler.Suspend(3);
    q.handler.CreateQueue(2);
    Step& picked = q.step("Picked");
    q.handler.ExecuteCommandInFreeQueue(picked.command(), Type::AddToQueue, "Picked");
    EXPECT_EQ(q.waiting(2), 1u) << "line 3 is suspended, 0 and 5 are busy";

    Step& added = q.step("Added");
    q.handler.ExecuteCommandInFreeQueue(added.command(), Type::AddToQueue, "Added");
    EXPECT_EQ(q.waiting(6), 1u);
    EXPECT_EQ(added.starts, 1);
}

TEST(CommandQueue, AnErrorLoggedAnywherePrintsTheFiveLatestCommands) {
    Queue q;
    // Free commands all start at once and are left unfinished, which puts six titles in the
    // history without a line to wait for.
    for (const char* name : {"c1", "c2", "c3", "c4", "c5", "c6"}) q.run(name, Type::FreeAction);
    EXPECT_EQ(q.handler.GetRecentCommandMessage(5), "c6 <- c5 <- c4 <- c3 <- c2");
    EXPECT_EQ(q.handler.GetRecentCommandMessage(9), "c6 <- c5 <- c4 <- c3 <- c2 <- c1");
    // Emptied so that exactly three lines are left to count: the warning, the error and the trace
    // that follows it.
    q.log().clear();

    eng::Log::warning("only a warning");
    EXPECT_FALSE(q.log().contains("ActionTrace:"));
    eng::Log::error("the save is corrupt");
    const auto& lines = q.log().lines();
    ASSERT_EQ(lines.size(), 3u);
    // The trace is written as Info, so it does not count as an error and sets off no further
    // trace.
    EXPECT_EQ(lines[2].level, eng::LogLevel::Info);
    EXPECT_EQ(lines[2].text,
              "Exception occurs out of Command.\nActionTrace:c6 <- c5 <- c4 <- c3 <- c2\nthe save is corrupt");
}

TEST(CommandQueue, ADestroyedHandlerCancelsWhatItStarted) {
    Queue q;
    auto handler = std::make_unique<CommandHandler>();
    Step& a = q.step("A");
    Step& b = q.step("B");
    Step& wait = q.step("Wait");
    handler->ExecuteCommand(a.command(), Type::AddToQueue, "A", 1);
    handler->ExecuteCommand(b.command(), Type::AddToQueue, "B", 1);
    handler->ExecuteCommand(wait.command(), Type::WaitForAllActionDone, "Wait", 0);
    // The steps belong to q and are still alive, so the cancel of A can reach its journal. B was
    // still waiting and leaves no entry.
    handler.reset();
    EXPECT_EQ(q.took(), (Journal{"A start", "A cancel"}));
    // With both lines gone nothing is left to wait for, so a frame check that outlived the handler
    // would start Wait here.
    q.frames(2);
    EXPECT_EQ(wait.starts, 0);
    EXPECT_EQ(b.starts, 0);
    q.log().clear();
    eng::Log::error("after the handler");
    int traces = 0;
    for (const auto& l : q.log().lines()) traces += l.text.find("ActionTrace:") != std::string::npos;
    // The fixture's own handler answers the error once; a listener left behind by the destroyed
    // one would make it 2.
    EXPECT_EQ(traces, 1) << "only the live handler still listens";
}
