/*
 * Checks ToTitleCase on Russian and mixed texts: words start after a space, hyphen or newline,
 * those wholly in capitals stay, and others such as сИНИЙ become Синий, with spacing kept.
 */
#include "core/TitleCase.h"

#include <gtest/gtest.h>
#include <utility>

namespace selvanor {
namespace {

TEST(TitleCase, CapitalisesEachWordAndKeepsWordsInCapitals) {
    const std::pair<const char*, const char*> cases[] = {
        {"красный зонт", "Красный Зонт"},
        {"ЗЕЛЁНЫЙ чай", "ЗЕЛЁНЫЙ Чай"},
        {"сИНИЙ", "Синий"},
        {"северо-запад", "Северо-Запад"},
        {"старый USB-кабель", "Старый USB-Кабель"},
        {"  две  строки\nвторая", "  Две  Строки\nВторая"},
        {"", ""},
        {"ёлка и Ёж", "Ёлка И Ёж"},
    };
    for (const auto& [in, out] : cases) {
        EXPECT_EQ(ToTitleCase(in), out) << in;
    }
}

} // namespace
} // namespace selvanor
