/*
 * Runs an ending slideshow and, separately, the credits scroll. showPicture() fades in the current
 * picture and starts its timer; next() then fades it out and calls showPicture() again, or
 * destroys the object after the last one.
 */
#include "scenes/story/showOverImage.h"

#include "core/util/DesignerFault.h"
#include "core/timers/timerManager.h"
#include "engine/base/log.h"
#include "engine/time/engine.h"
#include "engine/tween/tween.h"
#include "engine/ui/image.h"

ENG_REGISTER(showOverImage);
ENG_REGISTER(showOverText);

namespace {

constexpr float kCreditsEndY = 5774;
constexpr double kCreditsTime = 160;

} // namespace

void showOverImage::reflect(eng::Reflect<showOverImage>& r) {
    r.field("images", &showOverImage::images);
    r.field("myImage", &showOverImage::myImage);
    r.field("index", &showOverImage::index);
    r.field("fadeSpeed", &showOverImage::fadeSpeed);
    r.field("showSpeed", &showOverImage::showSpeed);
}

void showOverImage::start() {
    // With no holder assigned, the pictures go on this object's own image.
    if (!myImage) myImage = &gameObject();
    showPicture();
}

void showOverImage::showPicture() {
    eng::GameObject* holder = myImage.get();
    auto* image = holder ? holder->getComponent<eng::Image>() : nullptr;
    // This also catches an empty list and a starting index outside it.
    if (!image || index < 0 || index >= static_cast<int>(images.size())) {
        designerFault(*this, "showOverImage: no picture " + std::to_string(index) + " to show on " + gameObject().name());
        eng::Engine::current().world().destroy(&gameObject());
        return;
    }
    image->setSprite(images[static_cast<size_t>(index)]);
    image->setNativeSize();
    image->setAlpha(0);
    eng::Tweens::fade(*image, 1, fadeSpeed);
    // The timer runs from the start of the fade-in: showSpeed 3 with fadeSpeed 1 leaves two
    // seconds at full alpha.
    timerManager::GetInstance().addTimer(showSpeed, eng::owned(this, [this](int, eng::GameObject*) { next(); }));
}

void showOverImage::next() {
    // With three pictures, index 2 is the last and ends the show without a fade-out. The cast
    // comes before the subtraction, so an empty list would give -1 and not a huge unsigned number.
    if (index >= static_cast<int>(images.size()) - 1) {
        eng::Engine::current().world().destroy(&gameObject());
        return;
    }
    ++index;
    eng::GameObject* holder = myImage.get();
    auto* image = holder ? holder->getComponent<eng::Image>() : nullptr;
    if (!image) return;
    eng::Tweens::fade(*image, 0, fadeSpeed).onComplete(eng::owned(this, [this] { showPicture(); }));
}

void showOverText::start() {
    if (eng::GameObject* t = text.get()) eng::Tweens::moveLocalY(*t, kCreditsEndY, kCreditsTime);
}
