/*
 * Runs a lamp grid in which each button flips one lamp and the lit set is compared with two
 * possible answers. awake splits the answer strings into st and st1 and warns about names without
 * a lamp. Click1 then flips the lamp named like the button and calls check, which reads the lit
 * state from the scene. isPass ends input once the grid has opened.
 */
#include "puzzles/lights/change_color_g5.h"

#include <algorithm>

#include "core/util/DesignerFault.h"
#include "core/audio/audioManager.h"
#include "core/util/Util.h"
#include "engine/base/log.h"
#include "puzzles/lights/lamps.h"

ENG_REGISTER(change_color_g5);

void change_color_g5::reflect(eng::Reflect<change_color_g5>& r) {
    r.base<baseGuizi>();
    ENG_CHILD(r, LightRoot, "dianLiangRoot");
    r.field("Answerstr", &change_color_g5::Answerstr);
    r.field("Answerstr1", &change_color_g5::Answerstr1);
    r.message("Click1", &change_color_g5::Click1);
}

void change_color_g5::awake() {
    baseGuizi::awake();
    if (!Answerstr.empty()) st = Util::Split(Answerstr);
    if (!Answerstr1.empty()) st1 = Util::Split(Answerstr1);
    if (st.empty()) designerFault(*this, "\"" + gameObject().name() + "\" has no answer: the grid never opens");
    reportMissingLamps(st, "Answerstr");
    reportMissingLamps(st1, "Answerstr1");
}

// An answer that names a missing lamp can never match, because litSetIs needs every named lamp
// lit. Without a LightRoot each name is reported.
void change_color_g5::reportMissingLamps(const std::vector<std::string>& answer, const char* field) const {
    for (const auto& name : answer)
        if (!LightRoot || !LightRoot->findChild(name))
            eng::Log::warning("\"" + gameObject().name() + "\": " + field + " names \"" + name + "\", which has no lamp");
}

void change_color_g5::Click1(eng::GameObject* button) {
    if (isPass || !button) return;
    audioManager::PlayEffect("music/btnCommon");
    changeState(button->name());
    check();
}

void change_color_g5::changeState(const std::string& name) { lamps::toggle(*this, LightRoot.get(), nullptr, name); }

// Compares both ways, ignoring order and duplicates. For the answer 1 and 3, lighting 1, 3 and 4
// fails in the loop because 4 is extra, and lighting only 1 fails in the final test because 3 is
// dark.
bool change_color_g5::litSetIs(const std::vector<std::string>& answer) const {
    const eng::GameObject* root = LightRoot.get();
    // An empty answer must be refused here, or a fully dark grid would match it.
    if (answer.empty() || !root) return false;
    for (int i = 0; i < root->childCount(); ++i) {
        const eng::GameObject* lamp = root->child(i);
        if (lamp->activeSelf() && std::find(answer.begin(), answer.end(), lamp->name()) == answer.end()) return false;
    }
    return std::all_of(answer.begin(), answer.end(), [root](const std::string& n) { return lamps::lit(root, n); });
}

bool change_color_g5::isOK() const { return litSetIs(st); }
bool change_color_g5::isOK1() const { return !Answerstr1.empty() && litSetIs(st1); }

void change_color_g5::check() {
    // If GetCanOp refuses, isPass stays false, so the grid can still be played and is tested again
    // on the next tap.
    if (!(isOK() || isOK1()) || !GetCanOp()) return;
    eng::Log::debug("11111");
    eng::Ref<change_color_g5> self(this);
    OtherCheck();
    if (self) isPass = true;
}
