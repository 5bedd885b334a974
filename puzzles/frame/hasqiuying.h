#pragma once
#include "scenes/objects/baseGuizi.h"

// An operation that adds nothing to the base object.
class hasqiuying : public baseGuizi {
public:
    static void reflect(eng::Reflect<hasqiuying>& r) { r.base<baseGuizi>(); }
};
