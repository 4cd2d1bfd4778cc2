#pragma once
// Title case as the culture's text rules give it: in each word the first letter upper case and
// the rest lower case, except that a word written wholly in capitals stays as it is ("НЛО",
// "USB"). A word is a run of letters, digits and apostrophes; anything else separates words, so
// "северо-запад" becomes "Северо-Запад".

#include <string>
#include <string_view>

namespace selvanor {

std::string ToTitleCase(std::string_view text);

} // namespace selvanor
