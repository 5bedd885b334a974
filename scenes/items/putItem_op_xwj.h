#pragma once
#include <string>

#include "scenes/items/putItem_op.h"

// The microscope's slide holder. In flight mode each known slide shows briefly, then records its
// slide flag and its evidence entry and announces the task-book update; the holder completes once
// all seven slides are put. Without flight the slides stay and completion needs every slot shown.
class putItem_op_xwj : public putItem_op {
public:
    struct Slide {
        const char* item;
        const char* flag;
        const char* evidence;
    };
    static const Slide kSlides[7];
    // The entry of a slide item, or null when the item is not one of the seven.
    static const Slide* slideOf(const std::string& item);

    putItem_op_xwj();
    static void reflect(eng::Reflect<putItem_op_xwj>& r);

    void op11(int id, eng::GameObject* tr1) override;
    bool allSlidesPut() const;

protected:
    std::string stateName(const std::string& item) const override { return item; }
    bool consumes(const std::string& item) const override;
};
