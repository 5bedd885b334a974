#pragma once
#include "scenes/objects/baseGuizi.h"

// Wires from four left terminals ("btn/1" .. "btn/4") to four right ones ("btn2/1" .. "btn2/4"):
// a tap on a left terminal selects it, a tap on a free right terminal draws the wire. Solved by the
// wires 1-2, 2-3, 3-1 and 4-4 and no other; the terminals forward "Click1" with themselves.
class g1_jiedianxian : public baseGuizi {
public:
    eng::Ref<eng::GameObject> btnRoot;    // "btn", the left terminals
    eng::Ref<eng::GameObject> btn2Root;   // "btn2", the right terminals
    eng::Ref<eng::GameObject> seleRoot;   // "sele", one mark per left terminal
    eng::Ref<eng::GameObject> linkRoot;   // "link"/left/right, the wires
    eng::Ref<eng::GameObject> linkBool;   // "linkBool", one mark per wired right terminal
    eng::Ref<eng::GameObject> cur_seleTr; // the selected left terminal
    eng::Ref<eng::GameObject> reStart;
    bool Over = false;

    static void reflect(eng::Reflect<g1_jiedianxian>& r);

    void awake() override;

    void Click1(eng::GameObject* terminal);
    void Click(eng::GameObject* button);
    void init();
    bool isOver() const;

private:
    void select(eng::GameObject* left);
    void clearSelection();
    void wire(eng::GameObject& right);
};
