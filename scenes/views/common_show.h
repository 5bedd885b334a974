#pragma once
#include <string>

#include "engine/object/game_object.h"

// A picture view of the selected inventory item: the picture pops in over the view below, and the
// return button shrinks it away and goes back one view. Each kind accepts the items whose names
// contain its mark.
class common_show_base : public eng::Component {
public:
    eng::Ref<eng::GameObject> btn_return;
    eng::Ref<eng::GameObject> image;
    bool isInit = false; // never set: the pop-in runs on every enabling

    void start() override;
    void onEnable() override;
    // Loads the picture of the current selection when its name passes the view's test.
    void show();
    void Click(eng::GameObject* go);

protected:
    virtual const char* nameMark() const = 0;

private:
    void findParts();
};

// "Event_Look": items whose names contain "LookItem".
class common_show_look : public common_show_base {
public:
    static void reflect(eng::Reflect<common_show_look>& r);

protected:
    const char* nameMark() const override { return "LookItem"; }
};

// "Event_zhi": paper items, whose names contain "zhi".
class common_show_zhi : public common_show_base {
public:
    static void reflect(eng::Reflect<common_show_zhi>& r);

protected:
    const char* nameMark() const override { return "zhi"; }
};
