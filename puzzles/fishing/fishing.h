#pragma once
#include <map>
#include <string>
#include <vector>

#include "engine/ui/image.h"
#include "engine/ui/text.h"
#include "scenes/objects/baseGuizi.h"

// The fishing game: a cast (diaoyu), a wait with bait (playani1), the draw (diaoyuOver) and its
// result box (messageFashShow), the flight into the bucket (flyToTong) and the countdown before the
// next cast (fashdaojishi), chained by the completion wiring of the base object.

namespace fishing {
constexpr const char* kRod = "g1_diaoyugang";
constexpr const char* kWorm = "g1_qiuying";
constexpr int kFishKinds = 9; // entries 0 to 8 are fish and may be doubled
} // namespace fishing

// Shows the fishing button while the rod is in the bar.
class FishController : public eng::Component {
public:
    eng::Ref<eng::GameObject> btn_fish;

    static void reflect(eng::Reflect<FishController>& r) { r.field("btn_fish", &FishController::btn_fish); }
    void onEnable() override;
};

// The cast: a tap on its child "click" completes the step when the prerequisites hold.
class diaoyu : public baseGuizi {
public:
    static void reflect(eng::Reflect<diaoyu>& r) { r.base<baseGuizi>(); }
    void awake() override;
    void Click(eng::GameObject* node);
};

// The wait: completes `time` seconds after it is shown; a worm used meanwhile swaps the first two
// objects it opens for `useQYTr1` and `useQYTr2`.
class playani1 : public baseGuizi {
public:
    float time = 0;
    bool hasVoide = false;
    std::string voideName;
    int timeID = 0;
    eng::Ref<eng::GameObject> useQY;
    eng::Ref<eng::GameObject> useQYTr1, useQYTr2;
    eng::Ref<eng::GameObject> olduseQYTr1, olduseQYTr2;
    bool isinit = false;

    static void reflect(eng::Reflect<playani1>& r);
    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    void dody();
    void Click(eng::GameObject* node);
    void callbc(int id, eng::GameObject* obj);

private:
    bool hasBaitSlots() const { return 完成后要打开的物体列表.size() >= 2; }
};

// The draw: a weighted catch from the designer's lists, shown in the result box.
class diaoyuOver : public baseGuizi {
public:
    std::vector<std::string> itemNameList;
    std::vector<std::string> itemImageList;
    std::vector<float> 掉落概率;
    std::map<std::string, float> itemList;
    eng::Ref<eng::GameObject> messageShowObj;

    static void reflect(eng::Reflect<diaoyuOver>& r);
    void onEnable() override;
    void showMessage(const std::string& title, const std::string& message, const std::string& sprite,
                     const std::string& itemName, bool isFish);
    // The entry caught for a draw r of 1 to 99, or -1 for nothing; only entries every list has count.
    // A negative weight counts as 0.
    int pick(int r) const;
    // At load: weights below 0 or above 100 are warned and clamped; a table that can catch nothing
    // is refused.
    bool checkData(eng::DataCheck& c);
};

// The result box ("Prefabs/public/messageFashBox"): keep the catch, double it by a video, or close.
class messageFashShow : public eng::Component {
public:
    eng::Ref<eng::GameObject> getBtn, doubleGetBtn, closeBtn, root, haveToot, noRoot;
    eng::Ref<eng::Text> Tatilmessage, noText, haveText;
    eng::Ref<eng::Image> itemImage;
    bool hasFash = false;
    std::string ItemName;

    static void reflect(eng::Reflect<messageFashShow>& r);
    void awake() override;
    void showMessage(const std::string& title, const std::string& message, const std::string& sprite,
                     const std::string& itemName, bool isFish);
    void onClick(eng::GameObject* button);

    // Adds `pieces` to the count of a catch (absent counts as none).
    static void addCatch(const std::string& name, int pieces);

private:
    bool closing_ = false;
    void close();
};

// The catch flies into the bucket, then the step completes.
class flyToTong : public baseGuizi {
public:
    static eng::Ref<flyToTong> instance;
    eng::Ref<eng::GameObject> target;
    eng::Ref<eng::Image> myImage;
    eng::Vec3 oldPos{};
    bool isInit = false;

    static void reflect(eng::Reflect<flyToTong>& r) {
        r.base<baseGuizi>();
        ENG_CHILD(r, target, "target");
    }
    void awake() override;
    void show(const std::string& sprite);
    void init();
};

// The countdown before the next cast: text 528 with the seconds left, then the cast button returns.
class fashdaojishi : public eng::Component {
public:
    int time = 0;
    bool isinit = false;
    eng::Ref<eng::Text> infoText;
    int curTime = 0;
    int timeID = 0;
    eng::Ref<eng::GameObject> btn_GetFish;

    static void reflect(eng::Reflect<fashdaojishi>& r);
    void awake() override;
    void onEnable() override;
    void onDestroy() override;
    void init();
    void showTime();

private:
    void tick();
};
