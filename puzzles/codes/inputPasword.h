#pragma once
#include <array>
#include <string>

#include "engine/ui/input_field.h"
#include "scenes/objects/baseGuizi.h"

// A form of up to six text fields, children "1" .. "6", typed on the keyboard; ending the edit of
// any field compares fields 1 .. btnCount with a1 ... exactly. Once solved the fields take no input.
class inputPasword : public baseGuizi {
public:
    static constexpr int kFields = 6;

    std::array<eng::Ref<eng::GameObject>, kFields + 1> input; // input[1] .. input[6]
    std::array<eng::Ref<eng::InputField>, kFields + 1> text;  // text[1] .. text[6]
    int btnCount = 0;
    std::string a[kFields + 1]; // a1 .. a6
    bool isOver = false;

    static void reflect(eng::Reflect<inputPasword>& r);

    void awake() override;
    void EditEnd(eng::GameObject* node);
    void check();
    void success();
    void over();
};
