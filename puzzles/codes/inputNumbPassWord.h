#pragma once
#include <array>
#include <string>

#include "engine/ui/text.h"
#include "scenes/objects/baseGuizi.h"

// A combination lock of up to eight digit wheels, children "1" .. "8", each showing its digit on its
// child "Text"; a tap turns a wheel to the next digit. Opens when wheels 1 .. btnCount show a1 ...
class inputNumbPassWord : public baseGuizi {
public:
    static constexpr int kWheels = 8;

    int btnCount = 0;
    std::array<eng::Ref<eng::GameObject>, kWheels + 1> btn; // btn[1] .. btn[8]
    eng::Ref<eng::GameObject> Mask;
    std::array<eng::Ref<eng::Text>, kWheels + 1> text; // text[1] .. text[8]
    std::string a[kWheels + 1];                        // a1 .. a8
    bool isOver = false;
    bool isInit = false;

    static void reflect(eng::Reflect<inputNumbPassWord>& r);

    void start() override;
    void onEnable() override;
    void Click(eng::GameObject* node);
    void check();
    void success();

    // The digit after the one a wheel shows: 9 turns to 0; a text that is not a digit reads as 0.
    static std::string nextDigit(const std::string& shown);
};
