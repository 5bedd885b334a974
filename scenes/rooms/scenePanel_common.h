/*
 * Holds the state of one room and the entry points by which other objects drive it. Flags, events,
 * names and hotspots share one numbering that starts at 1, so the arrays have an unused slot 0.
 * The numbered wrappers exist so that a step can be called by its name in data; they all lead to
 * Over, OverEvent or their getters. The flags are a copy of the store, refreshed by initData.
 */
#pragma once
#include <array>
#include <string>

#include "engine/object/game_object.h"
#include "engine/ui/ui_event.h"

// The controller of a room view "scene" + N: 21 hotspots, the room's done flags raised by method
// name and cleared by number, and the rebuild of what the room shows from the object-state store.
class scenePanel_common : public eng::Component {
public:
    static constexpr int kHotspots = 21;

    // Part of the key for saved states and of the default view names.
    int Cur_scene = 0;
    // Where the hotspots and item groups are searched; awake sets it to the room's own object if
    // empty.
    eng::Ref<eng::GameObject> root;
    std::array<eng::Ref<eng::GameObject>, kHotspots + 1> btn; // btn[1] .. btn[21]
    std::array<eng::Ref<eng::GameObject>, 9> sceneOBJ;        // sceneOBJ[1] .. sceneOBJ[8]
    eng::Ref<eng::GameObject> showOBJ;
    eng::Ref<eng::GameObject> maskObj;
    // Name of the view each hotspot opens; initStr fills the empty ones except 7, 8 and 9.
    std::string str[kHotspots + 1];  // str1 .. str21
    // Indexed directly by flag number, so the slots 0, 7, 8, 9 and 22 are never set.
    std::array<bool, 23> isOver{};   // flags 1..6 and 10..21
    std::array<bool, 6> eventOver{}; // eventOver1 .. eventOver5
    // The object passed to the latest Click, recorded even when it is no hotspot.
    eng::Ref<eng::GameObject> NewClickBtn;
    // Numbers of the hotspots that must not react to taps; read once, in start.
    std::string noEventList;
    // The level handed to GameManager::passLevel when hotspot 21 is tapped.
    int nextLevel = 0;
    // Set at the end of start; from then on every enable rebuilds the room from the store.
    bool isInit = false;
    // Fired with true when a flag is raised and with false when it is cleared; initData does not
    // fire it.
    eng::UiEvent<bool> valueChange[23]; // valueChange1 .. 6, 10 .. 22

    static void reflect(eng::Reflect<scenePanel_common>& r);
    // Flags 1 to 6 and 10 to 21 exist; 7, 8, 9 do not.
    static bool hasFlag(int index) { return (index >= 1 && index <= 6) || (index >= 10 && index <= 21); }

    void awake() override;
    void onEnable() override;
    void start() override;
    void onDisable() override;

    void Click(eng::GameObject* tr);
    // Calls the room's method of that name (the registered ones only).
    void ChangeValueToTrue(const std::string& OverMethod);
    void ChangeValueToFlase(int index);
    void Over(int n);
    void changeValueEvent(int index, bool value);
    void OverEvent(int n) {
        // Numbers outside 1 to 5 are ignored, which keeps the index inside the array.
        if (n >= 1 && n <= 5) eventOver[static_cast<size_t>(n)] = true;
    }
    // A number without a flag reads as not done, and hasFlag is tested first so the array is not
    // read out of range.
    bool GetOver(int n) const { return hasFlag(n) && isOver[static_cast<size_t>(n)]; }
    bool GetOverEvent(int n) const { return n >= 1 && n <= 5 && eventOver[static_cast<size_t>(n)]; }

    // The room's steps by name.
    void Over1() { Over(1); }
    void Over2() { Over(2); }
    void Over3() { Over(3); }
    void Over4() { Over(4); }
    void Over5() { Over(5); }
    void Over6() { Over(6); }
    void Over10() { Over(10); }
    void Over11() { Over(11); }
    void Over12() { Over(12); }
    void Over13() { Over(13); }
    void Over14() { Over(14); }
    void Over15() { Over(15); }
    void Over16() { Over(16); }
    void Over17() { Over(17); }
    void Over18() { Over(18); }
    void Over19() { Over(19); }
    void Over20() { Over(20); }
    void Over21() { Over(21); }
    void OverEvent1() { OverEvent(1); }
    void OverEvent2() { OverEvent(2); }
    void OverEvent3() { OverEvent(3); }
    void OverEvent4() { OverEvent(4); }
    void OverEvent5() { OverEvent(5); }
    bool GetOver1() const { return GetOver(1); }
    bool GetOver2() const { return GetOver(2); }
    bool GetOver3() const { return GetOver(3); }
    bool GetOver4() const { return GetOver(4); }
    bool GetOver5() const { return GetOver(5); }
    bool GetOver6() const { return GetOver(6); }
    bool GetOver10() const { return GetOver(10); }
    bool GetOver11() const { return GetOver(11); }
    bool GetOver12() const { return GetOver(12); }
    bool GetOver13() const { return GetOver(13); }
    bool GetOver14() const { return GetOver(14); }
    bool GetOver15() const { return GetOver(15); }
    bool GetOver16() const { return GetOver(16); }
    bool GetOver17() const { return GetOver(17); }
    bool GetOver18() const { return GetOver(18); }
    bool GetOver19() const { return GetOver(19); }
    bool GetOver20() const { return GetOver(20); }
    bool GetOver21() const { return GetOver(21); }
    bool GetOverEvent1() const { return GetOverEvent(1); }
    bool GetOverEvent2() const { return GetOverEvent(2); }
    bool GetOverEvent3() const { return GetOverEvent(3); }
    bool GetOverEvent4() const { return GetOverEvent(4); }
    bool GetOverEvent5() const { return GetOverEvent(5); }
    void openDoor();
    void openMask();
    void heidMask(int id, eng::GameObject* obj);
    void heidShowOBJ(const std::string& heidShowOBJName);
    void changeOpenGuizi(const std::string& Overed_Open_guizi);
    void changeDontOpenGuizi(const std::string& Overed_Dont_Open_guizi);
    static std::string GetItemIndex(const std::string& s);

    void init();
    void initStr();
    void initData();

private:
    void fadeIn();
    void showHotspots(const std::string& list, bool show);
    // Falls back to the room's own object, so callers never get null.
    eng::GameObject* rootNode() { return root ? root.get() : &gameObject(); }
};
