/*
 * Registers the UI component types with the engine, which is how the scene and template loader
 * comes to know them and their designer fields.
 */
#include "engine/ui/button.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input_field.h"
#include "engine/ui/rect_mask.h"
#include "engine/ui/scroll_rect.h"
#include "engine/ui/slider.h"
#include "engine/ui/text.h"

namespace eng {
ENG_REGISTER(Canvas);
ENG_REGISTER(Image);
ENG_REGISTER(Text);
ENG_REGISTER(SpriteRenderer);
ENG_REGISTER(Button);
ENG_REGISTER(InputField);
ENG_REGISTER(Slider);
ENG_REGISTER(ScrollRect);
ENG_REGISTER(RectMask2D);
} // namespace eng
