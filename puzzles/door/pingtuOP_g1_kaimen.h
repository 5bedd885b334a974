#pragma once
#include <array>

#include "scenes/objects/baseGuizi.h"

// The door puzzle: small and large pieces go from a tray into small and large slots, may move
// between empty slots of their size, and six target patterns of filled slots are each replaced by
// a finished picture. All six finished (and the prerequisites done) opens the door.
class pingtuOP_g1_kaimen : public baseGuizi {
public:
    std::array<eng::Ref<eng::GameObject>, 22> btn;         // "put/1" .. "put/21", btn[1] ..
    std::array<eng::Ref<eng::GameObject>, 14> daBtn;       // "put_da/1" .. "put_da/13", daBtn[1] ..
    std::array<eng::Ref<eng::GameObject>, 7> newgzi_xiao;  // "gzi/1_1" .. "gzi/1_6", [1] ..
    std::array<eng::Ref<eng::GameObject>, 5> newguanzi_da; // "gzi/2_1" .. "gzi/2_4", [1] ..
    eng::Ref<eng::GameObject> okRoot;                      // "ok" with the finished pictures "1" .. "6"
    eng::Ref<eng::GameObject> seleNewXiao;                 // a small tray piece
    eng::Ref<eng::GameObject> seleXiao;                    // a filled small slot
    eng::Ref<eng::GameObject> seleNewDA;                   // a large tray piece
    eng::Ref<eng::GameObject> seleDA;                      // a filled large slot

    static void reflect(eng::Reflect<pingtuOP_g1_kaimen>& r);

    void awake() override;
    void Click(eng::GameObject* slot);
    void Click_da(eng::GameObject* slot);
    void Clicknewgzi_xiao(eng::GameObject* piece);
    void Clicknewguanzi_da(eng::GameObject* piece);
    void checkOver();

    // A slot is filled while its first child, the piece picture, is shown.
    static bool filled(const eng::GameObject* slot);

private:
    void findParts();
    void clickSlot(eng::GameObject* slot, eng::Ref<eng::GameObject>& seleSlot, eng::Ref<eng::GameObject>& seleTray);
    // Finishes pattern k (1 .. 6) when all its slots are filled; true when it is finished.
    bool finishPattern(int k);
    void dropEmptiedSelection(eng::Ref<eng::GameObject>& seleSlot);
    eng::GameObject* findPart(const std::string& path);

    static void markTray(eng::GameObject* piece, bool on);
    static void markSlot(eng::GameObject* slot, bool on);
    static void setPiece(eng::GameObject* slot, bool shown);
    static void clearSelection(eng::Ref<eng::GameObject>& sele, bool tray);
};
