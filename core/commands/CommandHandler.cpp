/*
 * Runs commands through lines that react to their own changes: an added, removed or resumed entry
 * makes startFirst subscribe the head, and the end of that command removes it, which starts the
 * next. ExecuteCommand picks a replacement by title, adds tracing, then subscribes at once, waits
 * for empty lines or queues. Started titles collect in CommandStack, from which OnError builds its
 * report for failed commands and for errors logged elsewhere.
 */
#include "core/commands/CommandHandler.h"

#include <algorithm>

namespace {
using eng::rx::MessageBroker;
} // namespace

CommandHandler::CommandHandler() {
    logListener_ =
        eng::Log::addListener([this](eng::LogLevel level, const std::string& text) { HandleException(text, "", level); });
}

CommandHandler::~CommandHandler() {
    // Set first because clearing cd cancels running commands, whose cancel handlers remove their
    // entries; without the flag each removal would start the next command during destruction.
    closing_ = true;
    eng::Log::removeListener(logListener_);
    for (auto& [n, q] : ActionQueueDic) q->cd.clear();
    outside_.clear();
}

// Looks a line up without creating it, so an unknown number gives null.
CommandHandler::CommandQueueProperty* CommandHandler::line(int i) {
    auto it = ActionQueueDic.find(i);
    return it == ActionQueueDic.end() ? nullptr : it->second.get();
}

CommandHandler::Command CommandHandler::traced(Command command, const std::string& title, int queueLine) {
    return command.doOnError([this](const std::string& error) { OnError(error, true); })
        .doOnSubscribe([this, title, queueLine] {
            eng::Log::warning(title + "Start -> QueueLine: " + std::to_string(queueLine));
            // Pushed on subscription, so a command still waiting in a line is not among the recent
            // titles.
            CommandStack.push_back(title);
        })
        .doOnCompleted([title] { eng::Log::warning(title + "End"); });
}

void CommandHandler::ExecuteCommand(Command command, ExecuteType executeType, const std::string& CommandTitle,
                                    int QueueLine) {
    // Looked up before the empty check, so a replacement runs even for an empty command. Entries
    // already queued keep the command they were queued with.
    if (auto it = ReplaceCommandDic.find(CommandTitle); it != ReplaceCommandDic.end()) command = it->second;
    if (!command) {
        eng::Log::debug("command " + CommandTitle + " is empty; nothing runs");
        return;
    }
    if (executeType == ExecuteType::WaitForAllActionDone)
        return waitForAllDone(traced(command, CommandTitle, QueueLine), CommandTitle);
    if (executeType == ExecuteType::FreeAction) QueueLine = 0;
    CreateQueue(QueueLine);
    Command wrapped = traced(command, CommandTitle, QueueLine);
    if (executeType == ExecuteType::FreeAction) {
        outside_.add(wrapped.subscribe());
        return;
    }

    // The callbacks below keep this reference; it holds while other lines are added, because the
    // map owns each line through a pointer.
    CommandQueueProperty& q = *ActionQueueDic.at(QueueLine);
    const int id = nextId_++;
    wrapped = wrapped
                  .doOnCompleted([this, &q, id, CommandTitle] {
                      // Leaving comes first, so the next command of the line may already have
                      // started when this one's completion message goes out.
                      leaveLine(q, id);
                      MessageBroker::Default().publish(CommandCompleteMessage{CommandTitle});
                  })
                  .doOnCancel([this, &q, id] { leaveLine(q, id); })
                  .doOnError([this, &q, id](const std::string&) { leaveLine(q, id); });
    const QueuedCommand entry{id, CommandTitle, wrapped};
    auto& queue = q.ActionQueue;
    switch (executeType) {
    case ExecuteType::DontExecuteWhenActionExist:
        if (queue.empty()) queue.add(entry);
        break;
    case ExecuteType::AddToQueue: queue.add(entry); break;
    case ExecuteType::AddToQueueAsFirst:
        if (queue.empty()) {
            queue.add(entry);
        } else {
            // Index 0 belongs to the running entry, so first means next: with A running and B
            // waiting, adding C gives A, C, B.
            queue.insert(1, entry);
        }
        break;
    case ExecuteType::CancelCurrentAndAddToQueueAsFirst:
        // Cancelling A in the line A, B removes A, and without the suspension that removal would
        // start B. Instead C goes in front and Resume starts it, leaving C, B. Resume also lifts a
        // suspension that was set before this call.
        Suspend(QueueLine);
        q.cd.clear();
        if (queue.empty()) {
            queue.add(entry);
        } else {
            queue.insert(0, entry);
        }
        Resume(QueueLine);
        break;
    default: break;
    }
}

void CommandHandler::ExecuteCommandInFreeQueue(Command command, ExecuteType executeType, const std::string& CommandTitle) {
    int pick = ActionQueueDic.empty() ? 0 : ActionQueueDic.rbegin()->first + 1;
    for (int n : lineOrder_) {
        const CommandQueueProperty& q = *ActionQueueDic.at(n);
        if (q.ActionQueue.empty() && !q.Suspend.value()) {
            pick = n;
            break;
        }
    }
    ExecuteCommand(std::move(command), executeType, CommandTitle, pick);
}

void CommandHandler::AddReplacementCommand(const std::string& ID, Command command) {
    auto it = ReplaceCommandDic.find(ID);
    if (it == ReplaceCommandDic.end()) {
        ReplaceCommandDic.emplace(ID, std::move(command));
        return;
    }
    // A second replacement joins the first rather than overriding it; the combined command
    // completes when both have.
    it->second = eng::rx::whenAll(it->second, command);
}

// Removes all that was registered under the ID, including replacements joined by whenAll.
void CommandHandler::DropReplacementCommand(const std::string& ID, Command) { ReplaceCommandDic.erase(ID); }

// Holds back further starts only; a command already running goes on. The line is created if
// needed, so it can be suspended before its first command.
void CommandHandler::Suspend(int QueueLine) {
    CreateQueue(QueueLine);
    ActionQueueDic.at(QueueLine)->Suspend.setValue(true);
}

void CommandHandler::Resume(int QueueLine) {
    CreateQueue(QueueLine);
    ActionQueueDic.at(QueueLine)->Suspend.setValue(false);
}

void CommandHandler::CreateQueue(int i) {
    if (ActionQueueDic.count(i)) return;
    auto made = std::make_unique<CommandQueueProperty>();
    CommandQueueProperty& q = *made;
    q.rules.add(q.ActionQueue.observeAdd([this, &q](const auto&) {
        // The new entry is already counted, so size 1 means the line was empty; otherwise the
        // entry waits for a removal.
        if (!q.Suspend.value() && q.ActionQueue.size() == 1) startFirst(q);
    }));
    q.rules.add(q.ActionQueue.observeRemove([this, &q](const auto&) {
        if (!q.Suspend.value() && !q.ActionQueue.empty()) startFirst(q);
    }));
    q.rules.add(q.Suspend.subscribe([this, &q](const bool& suspended) {
        if (!suspended && !q.ActionQueue.empty()) startFirst(q);
    }));
    ActionQueueDic.emplace(i, std::move(made));
    lineOrder_.push_back(i);
}

void CommandHandler::startFirst(CommandQueueProperty& q) {
    if (closing_ || q.ActionQueue.empty()) return;
    // A copy, because a command that completes while being subscribed removes its entry from the
    // queue. For the same reason running is set before the subscription, or it would name a
    // finished entry.
    const QueuedCommand first = q.ActionQueue[0];
    // Happens when a line is suspended and resumed while its command runs.
    if (q.running == first.id) return; // a line runs its first command once
    q.running = first.id;
    q.cd.add(first.command.subscribe());
}

void CommandHandler::leaveLine(CommandQueueProperty& q, int id) {
    if (q.running == id) q.running.reset();
    // Entries compare by id alone, so a blank one with this id finds the entry. The removal then
    // starts the next through the rule in CreateQueue.
    q.ActionQueue.remove(QueuedCommand{id, {}, {}});
}

void CommandHandler::waitForAllDone(Command command, const std::string& title) {
    // Shared so that the callback can dispose the very subscription that calls it. Lines are
    // tested on each update, and a suspended line that still holds entries keeps the command
    // waiting.
    auto wait = std::make_shared<eng::rx::Subscription>();
    *wait = eng::rx::everyUpdate().subscribe([this, wait, command, title](const long long&) {
        if (!allLinesEmpty()) return;
        wait->dispose();
        outside_.add(command.subscribe());
        MessageBroker::Default().publish(CommandCompleteMessage{title});
    });
    outside_.add(*wait);
}

bool CommandHandler::allLinesEmpty() const {
    return std::all_of(ActionQueueDic.begin(), ActionQueueDic.end(),
                       [](const auto& entry) { return entry.second->ActionQueue.empty(); });
}

void CommandHandler::HandleException(const std::string& message, const std::string& stackTrace, eng::LogLevel type) {
    // Also prevents a loop: OnError logs at info level, so its own report comes back here and is
    // ignored.
    if (type != eng::LogLevel::Error) return;
    OnError(message + stackTrace, false);
}

void CommandHandler::OnError(const std::string& Message, bool FromCommand) {
    const std::string prefix = FromCommand ? "ActionTrace:" : "Exception occurs out of Command.\nActionTrace:";
    eng::Log::info(prefix + GetRecentCommandMessage(5) + "\n" + Message);
}

// After A, B and C have started, 2 gives "C <- B"; with fewer titles than asked for, all are used.
std::string CommandHandler::GetRecentCommandMessage(int i) const {
    std::string out;
    int taken = 0;
    for (auto it = CommandStack.rbegin(); it != CommandStack.rend() && taken < i; ++it, ++taken)
        out += (taken == 0 ? "" : " <- ") + *it;
    return out;
}
