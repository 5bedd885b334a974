#pragma once
#include <vector>

#include "engine/ui/text.h"
#include "scenes/objects/baseGuizi.h"

// Captions from the interface text table, faded in and out one after another on the child "Text"
// (which also grows to 1.5 over the first fade-in); completes when the last one has faded out.
class textShowEffect : public baseGuizi {
public:
    eng::Ref<eng::Text> text;
    eng::Ref<eng::GameObject> textTR;
    std::vector<int> infoIDList;
    int index = 0;
    float inTime = 0;
    float stalTime = 0;
    float outTime = 0;

    static void reflect(eng::Reflect<textShowEffect>& r);
    void start() override;

protected:
    virtual bool grows() const { return true; }

private:
    void showCaption();
    void fadeOut();
    void captionDone();
};

// The same captions without the growing.
class textShowEffectNormal : public textShowEffect {
public:
    static void reflect(eng::Reflect<textShowEffectNormal>& r) { r.base<textShowEffect>(); }

protected:
    bool grows() const override { return false; }
};
