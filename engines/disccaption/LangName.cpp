/*
 * Looks up a two-letter language id in a fixed table and returns its English name. The lookup is a
 * linear scan after lower-casing the id, so "EN" and "en" both give "English". An unknown id, or
 * one of the wrong length, gives the empty text.
 */
#include "engines/disccaption/LangName.h"

#include <cctype>
#include <cstring>

namespace NmDiscCaption {

namespace {

struct SLang {
    const char* mCode;
    const char* mName;
};

// The languages DVD subtitle streams are labelled with in practice.
const SLang kLangs[] = {
    {"ar", "Arabic"},   {"bg", "Bulgarian"}, {"ca", "Catalan"},    {"cs", "Czech"},      {"da", "Danish"},
    {"de", "German"},   {"el", "Greek"},     {"en", "English"},    {"es", "Spanish"},    {"et", "Estonian"},
    {"fa", "Persian"},  {"fi", "Finnish"},   {"fr", "French"},     {"he", "Hebrew"},     {"hi", "Hindi"},
    {"hr", "Croatian"}, {"hu", "Hungarian"}, {"id", "Indonesian"}, {"is", "Icelandic"},  {"it", "Italian"},
    {"ja", "Japanese"}, {"ko", "Korean"},    {"lt", "Lithuanian"}, {"lv", "Latvian"},    {"ms", "Malay"},
    {"nl", "Dutch"},    {"no", "Norwegian"}, {"pl", "Polish"},     {"pt", "Portuguese"}, {"ro", "Romanian"},
    {"ru", "Russian"},  {"sk", "Slovak"},    {"sl", "Slovenian"},  {"sr", "Serbian"},    {"sv", "Swedish"},
    {"th", "Thai"},     {"tr", "Turkish"},   {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"zh", "Chinese"},
};

} // namespace

std::string LanguageName(const std::string& a_Id)
{
    // Ids of any other length, such as a three-letter "eng", are not looked up at all.
    if (a_Id.size() != 2)
        return std::string();
    // Each byte goes through unsigned char because tolower of a negative char is undefined; the
    // trailing 0 lets strcmp compare the id with the table's codes.
    const char code[3] = {static_cast<char>(std::tolower(static_cast<unsigned char>(a_Id[0]))),
                          static_cast<char>(std::tolower(static_cast<unsigned char>(a_Id[1]))), 0};
    for (const SLang& lang : kLangs)
        if (std::strcmp(lang.mCode, code) == 0)
            return lang.mName;
    return std::string();
}

} // namespace NmDiscCaption
