#pragma once

// Values of the global event centre; fixed, and stored as numbers in scene data.
enum class EventName {
    NEW_LEFTHAND_SHOW = 0,
    NEW_RIGHTHAND_SHOW = 1,
    NEW_LEFTHAND_HIDE = 2,
    NEW_RIGHTHAND_HIDE = 3,
    Guide_GuideAunt = 4,
    Guide_GuideKohl_Talk = 5,
    Guide_GuideKohl_Select = 6,
    Move_Start = 7,
    Move_Stop = 8,
    Guide_Aunt_GetFishingRod = 9,
    Guide_Aunt_GetFishingRod_Talk = 10,
    Dot_第一次进入横版主场景 = 11,
    Dot_第一次和波尼太太对话完 = 12,
    Dot_第一次和科尔对话完 = 13,
    Dot_拿到钓鱼竿 = 14,
    Dot_每次进入钓鱼系统 = 15,
    Dot_每次进入钓鱼系统时常 = 16,
    Dot_查看任务书一次的人数 = 17,
    Dot_第一次到达甲板的 = 18,
    Guide_TaskBoos_Close = 19,
};

constexpr int kEventNameCount = 20;
