#pragma once
#include <string>
#include <vector>

#include "scenes/objects/baseGuizi.h"

// What the swap jigsaws share: slots named "1" .. "16" that each show one picture child named by
// its number; a tap selects a slot, a tap on another swaps their pictures, then the win test runs.
class swapJigsaw : public baseGuizi {
public:
    eng::Ref<eng::GameObject> seleOBJ; // the selected slot

    static void reflect(eng::Reflect<swapJigsaw>& r);

    void Click(eng::GameObject* slot);
    virtual void check() = 0;
    // Sends "open" to the grandparent; left for scene data to bind.
    void OpenBox();

    // Redraws one slot from its picture number (marks cleared).
    virtual void initBtnNumb(eng::GameObject* slot) = 0;
    // Hides the slot's pictures and clears its mark.
    virtual void init(eng::GameObject* slot);
    // The picture number of slot k (1-based); -1 outside the board.
    virtual int GetNumb(int slot) const = 0;
    virtual void SetNumb(eng::GameObject* slot, int picture) = 0;
    virtual void showOutLin(eng::GameObject* slot);
    virtual void hideOutLine(eng::GameObject* slot);

    // The slot's number from its name, or -1 when the name is not a number.
    static int slotNumber(const eng::GameObject& slot);
    // Target entries parsed from "a,b,c": exactly `count` of them, missing or malformed ones 0.
    static std::vector<int> parseAnswer(const eng::Component& who, const std::string& ansStr, size_t count);
    // The selection outline of one picture (its image or sprite); off is its default look.
    static void setPictureOutline(eng::GameObject& picture, bool on);

protected:
    // Step 4 of a tap: the tapped slot against the selection.
    virtual void swapWithSelection(eng::GameObject* slot);
    void swapPictures(eng::GameObject* slot);
    void bindSlot(eng::GameObject* slot);
    void select(eng::GameObject* slot);

    static void hidePictures(eng::GameObject& slot);
    static void setOutline(eng::GameObject& slot, bool on);
    static void showPicture(eng::GameObject& slot, int picture);
};
