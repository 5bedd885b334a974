#pragma once
#include <array>
#include <string_view>

#include "engine/object/game_object.h"

// The evidence of each case-book page: preference keys, non-zero once found. A key standing on two
// pages counts for both.
inline constexpr std::array<std::string_view, 7> EventName_1page = {"p1_开灯",   "p1_2_门口血", "p1_3_尸体", "p1_4_钢刀",
                                                                    "p1_5_指纹", "p1_6_工牌",   "p1_7_血迹"};
inline constexpr std::array<std::string_view, 6> EventName_2page = {"p2_1_木桶",   "p2_2_看到眼睛", "p2_3_看到尸体",
                                                                    "p2_4_子弹壳", "p1_5_指纹",     "p2_6_手枪"};
inline constexpr std::array<std::string_view, 5> EventName_3page = {"p3_1_厨师尸体", "p3_3_一锅有毒食物",
                                                                    "p3_4_厨师手里的毒药", "p3_6_液体版", "p3_7_航海日记"};
inline constexpr std::array<std::string_view, 6> EventName_4page =
    {"p4_1_窗户中看到2具尸体", "p4_2_血液轨迹", "p4_3_捆起来的尸体", "p4_4_一把刀", "p4_5_血液", "p4_6_指纹"};
inline constexpr std::array<std::string_view, 5> EventName_5page = {"p4_1_窗户中看到2具尸体", "p5_2_干瘪的尸体", "p5_3_水壶",
                                                                    "p5_4_工牌", "p5_5_指纹"};
inline constexpr std::array<std::string_view, 4> EventName_6page = {"p6_1_一具尸体", "p6_2_绳子", "p6_3_工牌", "p6_4_血液"};
inline constexpr std::array<std::string_view, 5> EventName_7page = {"p7_1_尸体", "p7_2_尸体手套", "p7_3_工牌", "p7_4_纸条",
                                                                    "p4_6_指纹"};

// A culprit mark of the case book: its first child shows while page `pageIndex` is complete.
class showXiongShou : public eng::Component {
public:
    int pageIndex = 0;

    static void reflect(eng::Reflect<showXiongShou>& r);

    static bool page1IsOK();
    static bool page2IsOK();
    static bool page3IsOK();
    static bool page4IsOK();
    static bool page5IsOK();
    static bool page6IsOK();
    static bool page7IsOK();
    // The test of page 1 to 7; false for any other page.
    static bool pageIsOK(int page);

    void onEnable() override;
    bool check() const { return pageIsOK(pageIndex); }
};
