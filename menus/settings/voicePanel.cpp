/*
 * Connects two sliders to the audio manager's volumes in both directions. On waking it copies the
 * volumes into the sliders and then binds them; from there each slider event writes its value
 * back. A single boolean selects the channel throughout: true for music, false for effects. Events
 * arrive as messages, by the names registered in reflect.
 */
#include "menus/settings/voicePanel.h"

#include "core/ads/AdvertisementManager.h"
#include "core/audio/audioManager.h"
#include "core/input/EventInterface.h"
#include "core/panels/PanelManager.h"
#include "core/panels/PopupAnim.h"
#include "core/util/DesignerFault.h"
#include "engine/ui/slider.h"

ENG_REGISTER(voicePanel);

namespace {
// Gives null both for a missing node and for a node without a Slider, so callers need one test.
eng::Slider* sliderOf(const eng::Ref<eng::GameObject>& node) { return node ? node->getComponent<eng::Slider>() : nullptr; }
} // namespace

void voicePanel::awake() {
    PanelManager::isUiShow = true;
    eng::GameObject& me = gameObject();
    if (eng::GameObject* r = root.get()) PopupAnim::scaleInFromCurrent(*r);
    if (!sliderOf(slider_mainVoice) || !sliderOf(effect_voice))
        designerFault(*this, "voicePanel: root/mainVoice or root/effectVoice has no Slider");
    // The sliders show the volumes before they are bound, so showing them changes nothing.
    if (audioManager* audio = audioManager::GetInstance()) {
        if (eng::Slider* s = sliderOf(slider_mainVoice)) s->setValue(audio->GetVolume(true));
        if (eng::Slider* s = sliderOf(effect_voice)) s->setValue(audio->GetVolume(false));
    }
    EventInterface::AddOnEvent(close_btn1.get(), &me, "onClick", "onClick");
    // The first name is the method to call and has to match reflect; renaming the message means
    // changing both places.
    EventInterface::AddOnEvent(slider_mainVoice.get(), &me, "onSliderChang", "onSliderChang");
    EventInterface::AddOnEvent(effect_voice.get(), &me, "onSliderChang", "onSliderChang");
}

void voicePanel::onEnable() { AdvertisementManager::ShowBanner(); }
void voicePanel::onDisable() { AdvertisementManager::HideBanner(); }
void voicePanel::onDestroy() { PanelManager::isUiShow = false; }

void voicePanel::onSliderChang(eng::GameObject* slider) {
    if (!slider) return;
    const bool music = slider == slider_mainVoice.get();
    // A node that is neither slider is dropped here; otherwise it would be taken for the effects
    // channel.
    if (!music && slider != effect_voice.get()) return;
    eng::Slider* s = slider->getComponent<eng::Slider>();
    audioManager* audio = audioManager::GetInstance();
    if (s && audio) audio->SetVolume(s->getValue(), music);
}

void voicePanel::onClick(eng::GameObject* obj) {
    audioManager::PlayEffect("music/btnCommon");
    if (!obj || obj != close_btn1.get() || closing_) return;
    // Set before the animation starts, so a second tap while the panel shrinks cannot start
    // another close.
    closing_ = true;
    PopupAnim::scaleOutAndDestroy(gameObject(), root.get(), PopupAnim::kOutTime);
}
