/*
 * Parses the consent wording into a local copy and hands it over only when complete, so a refused
 * document leaves the caller's texts untouched.
 */
#include "consent/ConsentTexts.h"

#include "consent/RemoteTexts.h"

bool ReadConsentTexts(std::string_view body, ConsentTexts& out, std::string& why) {
    ConsentTexts read;
    const RemoteText required[] = {
        {"titleText", &read.titleText}, {"text1", &read.text1},   {"text2", &read.text2},
        {"yesText", &read.yesText},     {"noText", &read.noText},
    };
    const auto doc = ReadRemoteTexts(body, required, why);
    if (!doc) return false;
    // Not in the required list, so a document without it is still accepted.
    read.enableCheck = doc->FirstElementText("enableCheck");
    out = std::move(read);
    return true;
}
