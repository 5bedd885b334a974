#pragma once
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "engine/rx/rx.h"

// Named commands run one after another in numbered queue lines. A command is a deferred
// observable: it starts when subscribed, ends by completing or failing, and is cancelled by
// disposing its subscription. Every error the application logs is printed with the titles of the
// most recent commands. Main thread only; destroying the handler cancels what it started.
class CommandHandler {
public:
    using Command = eng::rx::Observable<eng::rx::Unit>;

    enum class ExecuteType {
        DontExecuteWhenActionExist = 0,
        AddToQueue = 1,
        AddToQueueAsFirst = 2,
        CancelCurrentAndAddToQueueAsFirst = 3,
        FreeAction = 4,
        WaitForAllActionDone = 5,
    };

    struct CommandCompleteMessage {
        std::string CommandTitle;
    };

    // One entry of a line: the wrapped command and the title it was queued under.
    struct QueuedCommand {
        int id = 0;
        std::string title;
        Command command;
        bool operator==(const QueuedCommand& other) const { return id == other.id; }
    };

    struct CommandQueueProperty {
        eng::rx::ReactiveCollection<QueuedCommand> ActionQueue; // the first entry is the running one
        eng::rx::ReactiveProperty<bool> Suspend{false};
        eng::rx::CompositeSubscription cd; // the commands this line started
        std::optional<int> running;        // the entry whose run has not ended
        eng::rx::CompositeSubscription rules;
    };

    std::vector<std::string> CommandStack; // titles of started commands, most recent last
    std::map<std::string, Command> ReplaceCommandDic;
    std::map<int, std::unique_ptr<CommandQueueProperty>> ActionQueueDic;

    CommandHandler();
    ~CommandHandler();
    CommandHandler(const CommandHandler&) = delete;
    CommandHandler& operator=(const CommandHandler&) = delete;

    void ExecuteCommand(Command command, ExecuteType executeType, const std::string& CommandTitle, int QueueLine);
    // The first line, in creation order, that is empty and not suspended; else a new one after
    // the largest; line 0 while there is none.
    void ExecuteCommandInFreeQueue(Command command, ExecuteType executeType, const std::string& CommandTitle);
    void AddReplacementCommand(const std::string& ID, Command command);
    void DropReplacementCommand(const std::string& ID, Command command);
    void Suspend(int QueueLine);
    void Resume(int QueueLine);
    void CreateQueue(int i);
    void HandleException(const std::string& message, const std::string& stackTrace, eng::LogLevel type);
    void OnError(const std::string& Message, bool FromCommand);
    // The i most recent titles, newest first, joined with " <- ".
    std::string GetRecentCommandMessage(int i) const;

    CommandQueueProperty* line(int i);

private:
    Command traced(Command command, const std::string& title, int queueLine);
    void waitForAllDone(Command command, const std::string& title);
    void startFirst(CommandQueueProperty& q);
    void leaveLine(CommandQueueProperty& q, int id);
    bool allLinesEmpty() const;

    std::vector<int> lineOrder_;             // line numbers in creation order
    eng::rx::CompositeSubscription outside_; // free commands and waits
    int logListener_ = 0;
    int nextId_ = 1;
    bool closing_ = false;
};
