#pragma once
#include "engine/object/game_object.h"

// The chapter select of the home screen: seven chapter slots marked passed, playable or locked from
// the level-unlock flags, entering the chosen chapter, and a button back to the home scene.
class seleLevelPanel : public eng::Component {
public:
    // The locked-chapter message (row 28 is the first achievement's description).
    static constexpr int kLockedRow = 10717;
    static eng::Ref<seleLevelPanel> instance;

    static constexpr int kRowSlots = 6;
    static constexpr float kScrolledX = -653;

    eng::Ref<eng::GameObject> Content; // the scrolling row of slots 1 to 6
    eng::Ref<eng::GameObject> level1Root, level2Root, level3Root, level4Root, level5Root, level6Root;
    eng::Ref<eng::GameObject> level7Root;
    eng::Ref<eng::GameObject> homeBtn;

    static void reflect(eng::Reflect<seleLevelPanel>& r) { r.field("Content", &seleLevelPanel::Content); }

    void start() override;

    void init();
    static bool isUnlokc(int level);
    void showLevel7();
    void click(eng::GameObject* tr);
    void enterGame(eng::GameObject* tr);
    void GotoHome(eng::GameObject* tr);

    // Passed: "pass" shown, "Now" and "sele" hidden. Playable: "Now" and "sele" shown, "pass" hidden.
    static void isPassPlay(eng::GameObject* slot);
    static void isNowPlay(eng::GameObject* slot);

private:
    eng::GameObject* slot(int n) const;
    // The chapter number of a slot, 0 when it is none of them.
    int chapterOf(const eng::GameObject* tr) const;
};
