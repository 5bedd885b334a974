/*
 * Adapts the put operation to slides that vanish after they have been shown. Click in putItem_op
 * saves the put and starts the flight, then op11 fades the slide in, hides it and records its flag
 * and evidence. As the slots end up hidden, completion is read from the saved put states instead
 * of from the slots.
 */
#include "scenes/items/putItem_op_xwj.h"

#include "core/state/GameManager.h"
#include "core/store/SQLManager.h"
#include "engine/storage/prefs.h"

ENG_REGISTER(putItem_op_xwj);

// The item text serves as slot name and as put-state key too, which is why stateName adds no
// suffix.
const putItem_op_xwj::Slide putItem_op_xwj::kSlides[7] = {
    {"g1_bolipian_xueye_hailun", "g1_blq_1", "p4_5_血液"},  {"g1_bolipian_xueye_luodeni", "g1_blq_2", "p1_7_血迹"},
    {"g1_bolipian_xueye_xinuo", "g1_blq_3", "p6_4_血液"},   {"g1_bolipian_zhiwen_faerman", "g1_blq_4", "p4_6_指纹"},
    {"g1_bolipian_zhiwen_haidao", "g1_blq_5", "p1_5_指纹"}, {"g1_bolipian_zhiwen_wanda", "g1_blq_6", "p5_5_指纹"},
    {"g1_bopian_shiwu", "g1_blq_7", "p3_6_液体版"},
};

const putItem_op_xwj::Slide* putItem_op_xwj::slideOf(const std::string& item) {
    for (const auto& s : kSlides)
        if (item == s.item) return &s;
    return nullptr;
}

putItem_op_xwj::putItem_op_xwj() {
    rules.refuseRepeat = false;
    rules.restore = false;
    rules.copy = itemOps::CopyStart::HudThenOwner;
}

void putItem_op_xwj::reflect(eng::Reflect<putItem_op_xwj>& r) {
    reflectFields(r, false);
    r.message("Click", &putItem_op::Click);
}

// "g1_chuizi" stays in the bar even when the other items are used up.
bool putItem_op_xwj::consumes(const std::string& item) const { return !不销毁道具 && item != "g1_chuizi"; }

bool putItem_op_xwj::allSlidesPut() const {
    auto& sql = SQLManager::GetInstance();
    for (const auto& s : kSlides)
        if (!sql.GetPutItemState(s.item, LevelInGame, sceneInGame)) return false;
    return true;
}

void putItem_op_xwj::op11(int, eng::GameObject* tr1) {
    if (tr1) {
        Util::SetActive(tr1, true);
        auto* image = tr1->getComponent<eng::Image>();
        if (animPut && image) {
            // Held as a Ref because the slot may be gone by the time the fade ends.
            eng::Ref<eng::GameObject> slot(tr1);
            eng::Tweens::fade(*image, 1, 0.3).onComplete([slot] {
                eng::GameObject* s = slot.get();
                if (!s) return;
                Util::SetActive(s, false);
                const Slide* slide = slideOf(s->name());
                if (!slide) return;
                eng::Prefs::setInt(slide->flag, 1);
                GameManager::GetInstance().setEventIsOk(slide->evidence);
                GameManager::GetInstance().showUpdataSJ();
            });
        }
    }
    // Click saved this put before the flight began, so the last slide already counts here.
    if (!allSlidesPut()) return;
    if (animPut) {
        afterTimer(0.3f, &putItem_op::over);
    } else {
        onOpen();
        isOver = true;
    }
}
