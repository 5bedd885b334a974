#pragma once
#include "engine/object/game_object.h"

class Joystick;
class NewplayerContl;
struct JoystickData;

// Binds the stick "Canvas_ui/Root/joy" to the walk on the same object; walking goes on and off with
// the event centre's Move_Start and Move_Stop.
class JoystickManager : public eng::Component {
public:
    eng::Ref<Joystick> joystick;
    float moveSpeed = 10;
    eng::Ref<NewplayerContl> nc;
    bool isInit = false;

    static void reflect(eng::Reflect<JoystickManager>& r);

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void onDestroy() override;

    void enableWalk();
    void disableWalk();
    void OnJoystickMove(const JoystickData& data);
    void MoveOver();
    void MoveStart() {}
    void MoveStop() {}

private:
    int moveId_ = 0;
    int upId_ = 0;
    int rearmTimer_ = 0;
    void cancelRearm();
};
