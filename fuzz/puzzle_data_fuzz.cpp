// The designer data of the puzzle families: the first byte picks a puzzle component, the rest is its
// fields as a scene gives them, read by the loader with the puzzle's own checks. A puzzle the loader
// takes is then built into a view and shown, as a close-up opens it.
#include "engine/time/engine.h"
#include "fuzz_support.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    static fuzz::Game game(GAME_CONTENT_DIR);
    return 0;
}

namespace {
const char* const kPuzzles[] = {
    "pingtuOP",
    "pingtuOP_1",
    "changePosOP",
    "changePosOP_shudu",
    "pingtuOP_g1_kaimen",
    "click_by_one_by_g1_czs",
    "click_by_one_by_r_g1",
    "kaijiutong",
    "click_by_one_by",
    "click_by_one_by1",
    "click_by_one_by_g25",
    "click_by_one_by_move",
    "HanluoTa_1",
    "HanluoTa",
    "change_color_9gge",
    "change_color_g5",
    "pic_ro_g1",
    "Change_picture_op",
    "g1_s1_zhuananniu",
    "pic_ro",
    "pic_ro1",
    "inputPasword",
    "jisuanqiPassWord",
    "inputNumbPassWord",
    "move_fk",
    "move_fk_g1",
    "pic_UP_Down_move",
    "pic_UP_Down_move_s11_1",
    "pic_R_L_move",
    "g1_btnClickGame",
    "g1_jiedianxian",
    "g5_game_qiu",
    "g1_",
    "g1_s5_kaisuo",
};
constexpr size_t kCount = sizeof kPuzzles / sizeof kPuzzles[0];
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, size_t size) {
    if (size < 1) return 0;
    auto root = fuzz::buildComponent(kPuzzles[data[0] % kCount], data + 1, size - 1);
    if (!root) return 0;
    // Shown once and taken down again: its creation and enable hooks run on the data it was given.
    auto& engine = eng::Engine::current();
    eng::GameObject* live = engine.world().adopt(std::move(root), nullptr, false);
    engine.frame(0.02f);
    engine.world().destroyImmediate(live);
    return 0;
}
