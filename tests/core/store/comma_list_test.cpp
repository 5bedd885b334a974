// The comma lists both stores keep: whole-element matches, and the one rule they differ on, what
// an empty text holds.
#include <gtest/gtest.h>

#include "core/store/commaList.h"

using commaList::EmptyText;

TEST(CommaList, NamesMatchWholeElementsUnderBothRules) {
    // `without` is the text left after removal: taking the empty name out of "a,,b" drops the
    // middle element and one comma, giving "a,b".
    struct Case {
        const char* text;
        const char* name;
        bool has;
        const char* without;
    };
    const Case cases[] = {
        {"btn_1,btn_12", "btn_12", true, "btn_1"},
        {"btn_12", "btn_1", false, "btn_12"},                 // a name inside another is not it
        {"g1_key,g1_key2,g1_key", "g1_key", true, "g1_key2"}, // every copy goes
        {"a,,b", "", true, "a,b"},
        {"钥匙,放大镜", "放大镜", true, "钥匙"},
        {"a", "a", true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.name);
        // No text here is empty, so both rules must give the same answers.
        for (auto rule : {EmptyText::OneEmptyName, EmptyText::NoNames}) {
            EXPECT_EQ(commaList::has(c.text, c.name, rule), c.has);
            EXPECT_EQ(commaList::with(c.text, "x", rule), std::string(c.text) + ",x");
        }
        EXPECT_EQ(commaList::without(c.text, c.name), c.without);
    }
}

TEST(CommaList, AnEmptyTextIsOneEmptyNameForTheObjectStoreAndNoNamesForTheKeyStore) {
    // Under this rule an empty text already holds one element of no length, so adding "c" joins it
    // after a comma and gives ",c".
    EXPECT_EQ(commaList::split("", EmptyText::OneEmptyName), (std::vector<std::string>{""}));
    EXPECT_TRUE(commaList::has("", "", EmptyText::OneEmptyName));
    EXPECT_EQ(commaList::with("", "c", EmptyText::OneEmptyName), ",c");

    // Here the list starts with no elements, so the first name is stored without a leading comma.
    EXPECT_TRUE(commaList::split("", EmptyText::NoNames).empty());
    EXPECT_FALSE(commaList::has("", "", EmptyText::NoNames));
    EXPECT_EQ(commaList::with("", "c", EmptyText::NoNames), "c");

    // Removal takes no rule: an empty text stays empty.
    EXPECT_EQ(commaList::without("", "c"), "");
}
