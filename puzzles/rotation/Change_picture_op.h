#pragma once
#include <string>
#include <vector>

#include "scenes/objects/baseGuizi.h"

// Tiles that cycle through their pictures "1" .. n per tap; solved when every tile shows its
// target picture. An unsolved board starts over when the view is enabled again.
class Change_picture_op : public baseGuizi {
public:
    std::vector<eng::Ref<eng::GameObject>> item_btn;
    int MAXImage = 0;       // pictures per tile, from the first tile's child count
    std::vector<int> start; // each tile's start picture
    std::vector<int> ans;   // each tile's target picture
    bool isOpen = false;
    bool isInit = false;
    std::vector<int> lockList; // each tile's picture now
    std::string EventName;
    std::vector<std::string> key;
    std::vector<std::string> value;

    static void reflect(eng::Reflect<Change_picture_op>& r);

    void awake() override;
    void onEnable() override;
    void init();
    void Click1(eng::GameObject* tile);
    // Shows the tile's picture of that number only; a picture it lacks shows nothing.
    void changePassWord(eng::GameObject* tile, int picture, bool initial);
    bool check() const;
    void success();
};
