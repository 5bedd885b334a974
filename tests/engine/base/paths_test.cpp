/*
 * Checks a table of resource paths against the safety test, then that building a content path
 * follows the same rule.
 */
#include <gtest/gtest.h>

#include "engine/base/paths.h"

TEST(Paths, RefusesPathsLeavingTheContentRoot) {
    struct Case {
        const char* path;
        bool safe;
    };
    const Case cases[] = {
        {"Prefabs/public/messageBox", true},
        {"game1/scene/scene1", true},
        {"avatar/侦探", true},
        {"../secret", false},
        {"a/../../b", false},
        {"/etc/passwd", false},
        {"a\\b", false},
        {"", false},
        {"a//b", false},
        {"./a", false},
        {"C:/x", false},
    };
    for (const auto& c : cases) EXPECT_EQ(eng::Paths::isSafeResourcePath(c.path), c.safe) << c.path;
    // A refused path yields no value rather than a path outside the root, so callers must check
    // the result before using it.
    EXPECT_FALSE(eng::Paths::content("../x", ".json").has_value());
    EXPECT_TRUE(eng::Paths::content("scenes/home", ".json").has_value());
}
