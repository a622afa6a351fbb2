// The short free name a chosen picture is copied under.
#include <gtest/gtest.h>

#include <set>

#include "editor/short_picture_name.h"

TEST(ShortPictureName, OwnNameWhenItFitsOtherwiseTheLowestFreePicNumber) {
    const std::set<std::string> inFolder = {"pic1.png", "pic2.png", "okay.png", "pic1.jpeg"};
    auto taken = [&](const std::string& name) { return inFolder.count(name) > 0; };
    const std::pair<const char*, const char*> cases[] = {
        {"tree.png", "tree.png"},                 // fits and is free
        {"okay.png", "pic3.png"},                 // taken
        {"photo_2024_05.PNG", "pic3.png"},        // too long; extension in lower case
        {"Схема подстанции.jpeg", "pic2.jpeg"},   // counted in characters, not bytes
        {"a.png", "pic3.png"},                    // "." as 2nd character: the export could not carry it
        {"noextensionatall", "pic1"},
        {"picture.abcdefg", ""},                  // no name with such an extension fits
    };
    for (const auto& [name, expected] : cases) EXPECT_EQ(editor::shortPictureName(name, taken), expected) << name;

    // Every two-digit number taken: ".jpeg" leaves no room for a third digit.
    auto allTaken = [](const std::string& name) { return name.size() <= 10; };
    EXPECT_EQ(editor::shortPictureName("long name.jpeg", allTaken), "");
}
