#include "engine/physics/collider2d.h"

namespace eng {
ENG_REGISTER(BoxCollider2D);
} // namespace eng
