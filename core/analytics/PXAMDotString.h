#pragma once

// Names of the milestone events and their parameters, as the analytics services receive them.
struct PXAMDotString {
    static constexpr const char* 第一次进入横版主场景 = "zq_in_scene01";
    static constexpr const char* 第一次和波尼太太对话完 = "zq_talk_boni_01";
    static constexpr const char* 第一次和科尔对话完 = "zq_talk_keer_01";
    static constexpr const char* 拿到钓鱼竿 = "zq_game_Fishingrod";
    static constexpr const char* 每次进入钓鱼系统 = "zq_game_fish_in";
    static constexpr const char* 每次进入钓鱼系统时常 = "zq_game_fish_in_time";
    static constexpr const char* 查看任务书一次的人数 = "zq_Reading_book";
    static constexpr const char* 第一次到达甲板的 = "zq_in_scene_jiaban";

    struct Sub {
        static constexpr const char* 时常 = "duration";
        static constexpr const char* 次数 = "number";
    };
};
