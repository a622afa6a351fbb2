// The search page's list: lower-casing as Windows-1251 does it, matching and the
// list rebuilt from ticks or from a search text.
#include <gtest/gtest.h>

#include <iterator>
#include <random>

#include "bank/memory_bank.h"
#include "core/test_support.h"
#include "runner/cp1251_case.h"
#include "runner/cp1251_needle.h"
#include "runner/search_list.h"

using namespace testing_support;
using runner::containsIgnoringCase;
using runner::lowerCp1251;

TEST(Cp1251Case, LowersLatinAndEveryCyrillicCapitalOfTheCodePage) {
    EXPECT_EQ(lowerCp1251("ABCXYZ abc 123 [@]"), "abcxyz abc 123 [@]");
    EXPECT_EQ(lowerCp1251("АБВГДЕЖЗИЙКЛМНОПРСТУФХЦЧШЩЪЫЬЭЮЯ"), "абвгдежзийклмнопрстуфхцчшщъыьэюя");
    EXPECT_EQ(lowerCp1251("ЁЛКА"), "ёлка");
    EXPECT_EQ(lowerCp1251("ЂЃЄЅІЇЈЉЊЋЌЎЏҐ"), "ђѓєѕіїјљњћќўџґ");
    // Small letters and letters the code page lacks stay as they are.
    EXPECT_EQ(lowerCp1251("ёђџґ"), "ёђџґ");
    EXPECT_EQ(lowerCp1251("ЀЍ ÀÉ ΑΒ Ӑ"), "ЀЍ ÀÉ ΑΒ Ӑ");
    EXPECT_EQ(lowerCp1251("Щит — ЗАЗЕМЛЕНИЕ №5"), "щит — заземление №5");
}

TEST(Cp1251Case, MatchingIgnoresCaseButKeepsBlanks) {
    struct Case {
        const char* text;
        const char* needle;
        bool found;
    };
    const Case cases[] = {
        {"Какая группа по электробезопасности?", "ГРУППА", true},
        {"КАКАЯ ГРУППА", "какая группа", true},
        {"Ёмкость конденсатора", "ёмкость", true},
        {"ёмкость конденсатора", "ЁМКОСТЬ", true},
        {"Ёмкость", "емкость", false},  // Ё and Е are different letters
        {"Напряжение 1000 V", "v", true},
        {"Устройство УЗО", "узо", true},
        {"Устройство УЗО", "узо ", false},  // a trailing blank stays part of the needle
        {"Устройство УЗО и автомат", "узо ", true},
        {"Устройство УЗО", " узо", true},
        {"Провод", "", true},
        {"Провод", "кабель", false},
        {"РЯД", "ряд", true},  // capitals whose both bytes change when lowered
        {"ряд", "РЯД", true},
        {"Ґрунт 7", "ґрунт 7", true},
        {"ряд 77", "Д 7", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.text) + " / " + c.needle);
        EXPECT_EQ(containsIgnoringCase(c.text, c.needle), c.found);
    }
}

// A needle made ready once (what the search pages and the editor's find use)
// finds exactly what the lowered text holds, wherever it stands and whatever
// bytes surround it: texts and needles made of capitals and small letters whose
// lowering changes one or both bytes, stray halves of letters, and blanks.
TEST(Cp1251Case, APreparedNeedleFindsWhatTheLoweredTextHolds) {
    const char* pieces[] = {"а", "А", "р", "Р", "я", "Я", "ё", "Ё", "ґ", "Ґ", "п", "П", "A", "a",
                            "7", " ", "—", "Ѐ", "\xD0", "\x90", "\xA0", "\xD2", "ї"};
    std::mt19937 gen(20261213);
    auto randomText = [&](int most) {
        std::string text;
        for (int i = std::uniform_int_distribution<int>(0, most)(gen); i > 0; --i)
            text += pieces[std::uniform_int_distribution<size_t>(0, std::size(pieces) - 1)(gen)];
        return text;
    };
    int found = 0;
    for (int round = 0; round < 20000; ++round) {
        const std::string text = randomText(12);
        std::string needle = randomText(3);
        if (round % 2 && !text.empty()) {  // often a piece of the text itself
            const size_t from = std::uniform_int_distribution<size_t>(0, text.size() - 1)(gen);
            needle = text.substr(from, std::uniform_int_distribution<size_t>(1, 6)(gen));
        }
        const bool expected = lowerCp1251(text).find(lowerCp1251(needle)) != std::string::npos;
        SCOPED_TRACE(text + " / " + needle);
        ASSERT_EQ(runner::Cp1251Needle(needle).foundIn(text), expected);
        found += expected;
    }
    EXPECT_GT(found, 5000);  // both answers were asked often
}

namespace {

struct SearchBank : testing_support::LoadedBank {
    using LoadedBank::LoadedBank;
    std::vector<std::string> listKeys() const {
        std::vector<std::string> keys;
        for (const auto& r : mem.TbVoprosi00.records()) keys.push_back(r.id_tem_vop);
        return keys;
    }
    std::vector<int> listIds() const {
        std::vector<int> ids;
        for (const auto& r : mem.TbVoprosi00.records()) ids.push_back(r.id);
        return ids;
    }
};

std::vector<ThemeSpec> searchThemes() {
    return {
        {"Общие требования", {{"Что такое ЗАЗЕМЛЕНИЕ?", {"Соединение с землёй", "Изоляция"}, 1, ""},
                              {"Кто допускается к работе?", {"Персонал", "Все"}, 1, ""}}},
        {"Средства защиты", {{"Для чего нужны диэлектрические перчатки?", {"Заземление не нужно", "Для защиты"}, 2, ""}}},
        {"Оказание помощи", {}},
        {"Заземление", {{"Проверка заземления переносного инструмента", {"Раз в год", "Раз в месяц"}, 2, ""},
                        {"Ёмкость и заземление", {"Да", "Нет"}, 1, ""}}},
    };
}

}  // namespace

TEST(SearchList, RefreshListsTickedThemesInThemeOrderNumberedFromOne) {
    SearchBank b(searchThemes());
    std::array<bool, bank::kThemeSlots> ticked{};
    ticked[3] = ticked[0] = ticked[2] = true;  // themes 1, 3 (empty) and 4
    int resets = 0;
    b.mem.TbVoprosi00.listen([&](bank::TableChange c) { resets += c == bank::TableChange::Reset; });
    runner::listTickedThemes(b.mem, ticked);
    EXPECT_EQ(b.listKeys(), (std::vector<std::string>{"1_1", "1_2", "4_1", "4_2"}));
    EXPECT_EQ(b.listIds(), (std::vector<int>{1, 2, 3, 4}));
    EXPECT_EQ(resets, 1);
    EXPECT_EQ(b.mem.TbVoprosi00.recNo(), 1);
    const auto& entry = b.mem.TbVoprosi00.at(2);
    EXPECT_EQ(entry.Tema, "4");
    EXPECT_EQ(entry.NumVopr, "1");
    EXPECT_EQ(entry.NumVopr1, 1);
    EXPECT_EQ(entry.Razdel, "Заземление");
    EXPECT_EQ(entry.Otv1to6[1], "Раз в месяц");

    // Another refresh replaces the list and numbers it from 1 again.
    ticked.fill(false);
    ticked[1] = true;
    runner::listTickedThemes(b.mem, ticked);
    EXPECT_EQ(b.listKeys(), (std::vector<std::string>{"2_1"}));
    EXPECT_EQ(b.listIds(), (std::vector<int>{1}));

    ticked.fill(false);
    runner::listTickedThemes(b.mem, ticked);
    EXPECT_TRUE(b.mem.TbVoprosi00.isEmpty());
    EXPECT_EQ(b.mem.TbVoprosi00.recNo(), 0);
}

TEST(SearchList, SearchLooksAtQuestionTextsOfAllThemesOnly) {
    SearchBank b(searchThemes());
    struct Case {
        const char* needle;
        std::vector<std::string> keys;
    };
    const Case cases[] = {
        // Capitals find small letters and the other way round; answers ("Заземление не
        // нужно") and theme titles ("Заземление") are not searched.
        {"заземлени", {"1_1", "4_1", "4_2"}},
        {"ЗАЗЕМЛЕНИЯ", {"4_1"}},
        {"ёмкость", {"4_2"}},
        {"перчатки?", {"2_1"}},
        {"перчатки? ", {}},
        {"", {"1_1", "1_2", "2_1", "4_1", "4_2"}},
        {"нет такого", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.needle);
        runner::listSearchHits(b.mem, c.needle);
        EXPECT_EQ(b.listKeys(), c.keys);
        std::vector<int> expectedIds;
        for (size_t i = 1; i <= c.keys.size(); ++i) expectedIds.push_back(static_cast<int>(i));
        EXPECT_EQ(b.listIds(), expectedIds);
    }
}
