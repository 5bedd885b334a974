#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/text.h"

namespace eng {
ENG_REGISTER(Canvas);
ENG_REGISTER(Image);
ENG_REGISTER(Text);
ENG_REGISTER(SpriteRenderer);
} // namespace eng
