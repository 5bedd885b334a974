/*
 * Pairs a setter and a query for each tutorial step over one shared instance. The trigger zones
 * combine several queries to decide what to show, so the order of the steps lives in them.
 */
#pragma once

// The tutorial's five steps, each a preference flag that only moves from 0 to 1.
class GuideManager {
public:
    static GuideManager& Instance();

    void PassGuideAunt();
    void PassGuideKohlTalk();
    void PassGuideKohlSelect();
    void PassGuideAuntGetFishingRod();
    void PassGuideAuntGetFishingRodTalkFinish();

    bool IsPassGuideAunt() const;
    bool IsPassGuideKohlTalk() const;
    bool IsPassGuideKohlSelect() const;
    bool IsPassGuideAuntGetFishingRod() const;
    bool IsPassGuideAuntGetFishingRodTalkFinish() const;

    // These strings name saved values: changing one makes a step already passed read as not
    // passed.
    static constexpr const char* kGuideAunt = "GuideManager_GuideAunt";
    static constexpr const char* kGuideKohlTalk = "GuideManager_GuideKohl_talk";
    static constexpr const char* kGuideKohlSelect = "GuideManager_GuideKohl_select";
    static constexpr const char* kGuideAuntGetFishingRod = "GuideManager_GuideAuntGetFishingRod";
    static constexpr const char* kGuideFinish = "GuideManager_GuideAuntGetFishingRod_Talk_Finish";
};
