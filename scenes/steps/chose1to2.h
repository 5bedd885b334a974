#pragma once
#include <vector>

#include "scenes/objects/baseGuizi.h"

// A random pick: on every enabling every alternative of `seleRoot` is hidden and one of them,
// drawn uniformly, is shown. An entry that is the object itself or holds it is skipped (showing it
// would enable this object again from inside its own enabling).
class chose1to2 : public baseGuizi {
public:
    std::vector<eng::Ref<eng::GameObject>> seleRoot;

    static void reflect(eng::Reflect<chose1to2>& r);

    void onEnable() override;

protected:
    void pickOne();

private:
    std::vector<eng::GameObject*> alternatives();
};

// The same pick, then the step completes.
class chose1to3 : public chose1to2 {
public:
    static void reflect(eng::Reflect<chose1to3>& r);

    void onEnable() override;
};
