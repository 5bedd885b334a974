/*
 * Shows an introduction one page at a time, with buttons to go back, go on and close. awake()
 * finds and binds the nodes and fills in the first text; afterwards onClick changes nowPage and
 * showPage redraws the text and both arrows from it.
 */
#include "menus/panels/JSPanel.h"

#include "core/audio/audioManager.h"
#include "core/input/EventInterface.h"
#include "menus/panels/PanelParts.h"

ENG_REGISTER(JSPanel);

void JSPanel::awake() {
    eng::GameObject& self = gameObject();
    root = self.find("root");
    Last_btn = self.find("root/last");
    Next_btn = self.find("root/next");
    close_btn1 = self.find("root/close");
    TitleText = self.find("root/biaoti");
    contentText = self.find("root/neirong");
    openRoot(true);
    for (auto* b : {&Last_btn, &Next_btn, &close_btn1}) EventInterface::AddOnEvent(b->get(), &self, "onClick", "onClick");
    PanelParts::setRow(TitleText.get(), 11);
    PanelParts::setRow(contentText.get(), nowPage + 5);
    if (eng::GameObject* b = Last_btn.get()) b->setActive(false);
}

void JSPanel::onClick(eng::GameObject* obj) {
    // Taps during the closing animation are dropped, so the page cannot turn while the panel
    // shrinks.
    if (closing_ || !obj) return;
    if (obj == close_btn1.get()) {
        beginClose();
        audioManager::PlayEffect("music/btnCommon");
        scaleOutAndDestroy(0.4);
    } else {
        audioManager::PlayEffect("music/btnCommon");
        // The limits are tested here as well, so nowPage stays in range whatever the arrows show.
        if (obj == Last_btn.get() && nowPage > 1) --nowPage;
        if (obj == Next_btn.get() && nowPage < pageCount) ++nowPage;
    }
    // The close branch gets here too and redraws the unchanged page.
    showPage();
}

void JSPanel::showPage() {
    if (eng::GameObject* b = Last_btn.get()) b->setActive(nowPage != 1);
    // On page 1 this button shows even if pageCount is 1; a tap then changes nothing.
    if (eng::GameObject* b = Next_btn.get()) b->setActive(nowPage == 1 || nowPage != pageCount);
    PanelParts::setRow(contentText.get(), nowPage + 5);
}
