/*
 * Pages through the walkthrough pages listed in GameManager's buyPageCount. cur_page is a position
 * in that list, counted from 1, and initPage turns it into the real page number just before
 * drawing. The position is saved in Prefs for each level on every page turn, and start reads it
 * back to reopen at the same place. start has to set maxPag before the first draw, since both the
 * range check and the arrow buttons rely on it.
 */
#include "menus/help/helpPanel_buy.h"

#include "core/ads/AdvertisementManager.h"
#include "core/audio/audioManager.h"
#include "core/input/EventInterface.h"
#include "core/state/GameManager.h"
#include "engine/base/log.h"
#include "engine/base/statics.h"
#include "engine/storage/prefs.h"
#include "engine/time/engine.h"
#include "menus/help/pageView.h"

eng::Ref<helpPanel_buy> helpPanel_buy::instance;
int helpPanel_buy::cur_page = 0;
int helpPanel_buy::cur_level = 0;
int helpPanel_buy::maxPag = 0;

ENG_REGISTER(helpPanel_buy);
ENG_ON_RESET([] {
    helpPanel_buy::instance.reset();
    helpPanel_buy::cur_page = 0;
    helpPanel_buy::cur_level = 0;
    helpPanel_buy::maxPag = 0;
});

void helpPanel_buy::reflect(eng::Reflect<helpPanel_buy>& r) {
    r.field("item1", &helpPanel_buy::item1);
    r.field("return_btn", &helpPanel_buy::return_btn);
    r.field("lastBtn", &helpPanel_buy::lastBtn);
    r.field("next_btn", &helpPanel_buy::next_btn);
    r.field("jdRoot", &helpPanel_buy::jdRoot);
    r.field("root", &helpPanel_buy::root);
    // In this class helpPanel is a node ref, one of the buttons bound in start, and it hides the
    // class of the same name.
    r.field("helpPanel", &helpPanel_buy::helpPanel);
    r.message("Click", &helpPanel_buy::Click);
}

// Level 3 gives "new_showPage_buy3", so each level remembers its own position.
std::string helpPanel_buy::positionKey() { return "new_showPage_buy" + std::to_string(GameManager::cur_level); }

// The default of 1 opens the first listed page when nothing was saved.
int helpPanel_buy::GetCurPage() { return eng::Prefs::getInt(positionKey(), 1); }
void helpPanel_buy::changeCurPage(int position) { eng::Prefs::setInt(positionKey(), position); }

void helpPanel_buy::initMaxPage() { maxPag = static_cast<int>(GameManager::GetInstance().buyPageCount.size()); }

void helpPanel_buy::start() {
    instance = this;
    cur_page = GetCurPage();
    cur_level = GameManager::cur_level;
    if (eng::GameObject* info = gameObject().find("root/infoText")) pageInfoText = info->getComponent<eng::Text>();
    for (const auto& b : {return_btn, lastBtn, next_btn, helpPanel})
        EventInterface::AddOnEvent(b.get(), &gameObject(), "Click", "onClick");
    initMaxPage();
    // A saved position can lie past the end of the present list: 4 saved with 2 pages listed goes
    // back to 1. With an empty list the position is left alone, and initPage logs it and draws
    // nothing.
    if (maxPag > 0 && (cur_page < 1 || cur_page > maxPag)) {
        eng::Log::debug("helpPanel_buy: saved position " + std::to_string(cur_page) + " is outside 1.." +
                        std::to_string(maxPag) + "; back to 1");
        cur_page = 1;
    }
    showPage(cur_page);
    const bool pastFirst = cur_page > 1;
    pageView::setShown(lastBtn.get(), pastFirst);
    pageView::setShown(next_btn.get(), !pastFirst || cur_page < maxPag);
    // With a single page the rule above would still show next_btn, because position 1 is not past
    // the first; here both arrows are hidden.
    if (maxPag != 1) return;
    pageView::setShown(lastBtn.get(), false);
    pageView::setShown(next_btn.get(), false);
}

void helpPanel_buy::onEnable() { AdvertisementManager::ShowBanner(); }
void helpPanel_buy::onDisable() { AdvertisementManager::HideBanner(); }

bool helpPanel_buy::showPage(int position) {
    initPage(cur_level, position);
    return true;
}

void helpPanel_buy::initPage(int level, int position) {
    const auto& open = GameManager::GetInstance().buyPageCount;
    if (position < 1 || static_cast<size_t>(position) > open.size()) {
        eng::Log::debug("helpPanel_buy: no open page at position " + std::to_string(position));
        return;
    }
    // With a list of 2 and 5, position 2 draws page 5. The position is passed along as well,
    // beside maxPag.
    const int page = open[static_cast<size_t>(position - 1)];
    pageView::drawPage(jdRoot.get(), item1.get(), pageInfoText.get(), level, page, position, maxPag);
}

void helpPanel_buy::Click(eng::GameObject* tr) {
    if (!tr) return;
    audioManager::PlayEffect("music/btnCommon");
    if (tr == next_btn.get()) {
        // The draw uses cur_page + 1 because the counter only moves in the next line, where the
        // new position is also saved. Going from 2 to 3 of 3 then hides next_btn.
        showPage(cur_page + 1);
        changeCurPage(++cur_page);
        pageView::setShown(lastBtn.get(), true);
        if (cur_page < maxPag) return;
        cur_page = maxPag;
        pageView::setShown(next_btn.get(), false);
        return;
    }
    // From position 3 it shows and saves 2 and returns with lastBtn still visible. From 2 it saves
    // 1 and goes on to hide lastBtn.
    if (tr == lastBtn.get()) {
        showPage(cur_page - 1);
        changeCurPage(--cur_page);
        pageView::setShown(next_btn.get(), true);
        if (cur_page > 1) return;
        cur_page = 1;
        showPage(1);
        pageView::setShown(lastBtn.get(), false);
        return;
    }
    // Asks GameManager for the help first, then removes this panel at once, without a closing
    // animation.
    if (tr == helpPanel.get()) {
        GameManager::GetInstance().reqHelp();
        eng::Engine::current().world().destroy(&gameObject());
        return;
    }
    if (tr == return_btn.get()) eng::Engine::current().world().destroy(&gameObject());
}
