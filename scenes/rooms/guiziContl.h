#pragma once
#include <string>

#include "scenes/rooms/guiziContlBase.h"

// The root of a cabinet close-up view: shows its interactive objects from their saved open states
// and owns the view's return button.
class guiziContl : public guiziContlBase {
public:
    bool DontAotoDestory = false;
    bool OnEnableReInit = false;

    static void reflect(eng::Reflect<guiziContl>& r);

    void start() override;
    void onEnable() override;
    void Click(eng::GameObject* tr) override;
    void initChildRoot();

protected:
    // The scene of the saved states: the current room, or 0 for event views.
    virtual int stateScene() const;
};

// The same for event views, whose states are stored with scene 0.
class guiziContl_Event : public guiziContl {
public:
    static void reflect(eng::Reflect<guiziContl_Event>& r);

protected:
    int stateScene() const override { return 0; }
};

// The cabinet container of a view (a guiziContl proper, not an event view's guiziContl_Event), or null.
guiziContl* cabinetContainerOf(eng::GameObject& view);

// Shows the children of `root` that carry an interactive object by its saved open state ("OP" + key,
// with the object's DefaultValue when never saved). Hidden ones that close by tap also get scale 0.
void showChildrenByOpenState(eng::GameObject& root, int level, int scene, bool zeroScaleClosable);
