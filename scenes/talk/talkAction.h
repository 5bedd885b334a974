#pragma once
#include <string>

#include "core/events/EventName.h"
#include "scenes/objects/baseGuizi.h"

// A person or thing that talks when its child "click" is tapped (or at once on every enabling with
// `startTalk`) and completes through the base object when the talk ends. The talk goes under the
// object at path `root`, "Canvas_ui/Root" when empty.
class talkAction : public baseGuizi {
public:
    eng::Ref<eng::GameObject> clickBtn;
    int talkID = 0;
    bool startTalk = false;
    std::string root;

    static void reflect(eng::Reflect<talkAction>& r);

    void onEnable() override;
    virtual void Click(eng::GameObject* node);
    void openGuizi();

protected:
    void bindClick();
    void askTalk(int id);
    std::string popupRoot() const { return root.empty() ? "Canvas_ui/Root" : root; }
};

// A talkAction that raises its event on the event centre on every accepted tap, before the talk.
class talkActionForEvent : public talkAction {
public:
    EventName 点击触发的事件 = EventName::NEW_LEFTHAND_SHOW;

    static void reflect(eng::Reflect<talkActionForEvent>& r);
    void Click(eng::GameObject* node) override;
};

// The old man: one talk while the keyed object is open (or has no saved state), another once it
// has been closed.
class talkActionGuaiLaoTou : public talkAction {
public:
    int talkIDOldColths = 0;
    int talkIDNewColths = 0;
    std::string KeyIsNewCloths;
    int LevelInGameNewCloths = 0;
    int sceneInGameNewCloths = 0;
    bool isOpen = false;

    static void reflect(eng::Reflect<talkActionGuaiLaoTou>& r);
    void Click(eng::GameObject* node) override;
};
