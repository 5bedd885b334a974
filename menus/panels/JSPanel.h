/*
 * Declares a popup whose paging state is nowPage, limited by pageCount; both are reflected fields.
 */
#pragma once
#include "core/panels/popupPanel.h"

// The paged introduction ("Prefabs/public/JSPanel"): title row 11, page n shows row n + 5.
class JSPanel : public popupPanel {
public:
    eng::Ref<eng::GameObject> Last_btn;
    eng::Ref<eng::GameObject> Next_btn;
    eng::Ref<eng::GameObject> close_btn1;
    eng::Ref<eng::GameObject> TitleText;
    eng::Ref<eng::GameObject> contentText;
    // Five pages use rows 6 to 10. A sixth would show row 11, which is the title.
    int pageCount = 5;
    int nowPage = 1;

    static void reflect(eng::Reflect<JSPanel>& r) {
        r.field("pageCount", &JSPanel::pageCount);
        r.field("nowPage", &JSPanel::nowPage);
        // The name must match the one awake() passes to AddOnEvent.
        r.message("onClick", &JSPanel::onClick);
    }

    void awake() override;
    void onClick(eng::GameObject* obj);

private:
    void showPage();
};
