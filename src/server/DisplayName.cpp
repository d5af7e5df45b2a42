#include "server/DisplayName.h"

#include <unicode/normalizer2.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>

namespace {

bool Hidden(UChar32 c) {
    switch (u_charType(c)) {
    case U_CONTROL_CHAR:
    case U_FORMAT_CHAR:
    case U_PRIVATE_USE_CHAR:
    case U_SURROGATE:
    case U_UNASSIGNED:
    case U_LINE_SEPARATOR:
    case U_PARAGRAPH_SEPARATOR:
        return true;
    default:
        // Shown as nothing although not of a format category (the Hangul and Mongolian fillers among them).
        return u_hasBinaryProperty(c, UCHAR_DEFAULT_IGNORABLE_CODE_POINT);
    }
}

}  // namespace

std::optional<std::string> DisplayName::Normalize(std::string_view name, bool mayBeEmpty, std::string& error) {
    // Each character takes at most 4 bytes, so a longer text is refused before any work on it.
    if (name.size() > kMaxCharacters * 4) {
        error = "a name has at most " + std::to_string(kMaxCharacters) + " characters";
        return std::nullopt;
    }
    UErrorCode status = U_ZERO_ERROR;
    const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
    if (U_FAILURE(status)) {
        error = "names cannot be checked on this server";
        return std::nullopt;
    }
    // Invalid UTF-8 becomes U+FFFD on the way in: converted back, it no longer matches.
    const icu::UnicodeString text =
        icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
    std::string roundTrip;
    text.toUTF8String(roundTrip);
    if (roundTrip != name) {
        error = "a name is UTF-8 text";
        return std::nullopt;
    }
    const icu::UnicodeString normal = nfc->normalize(text, status);
    if (U_FAILURE(status)) {
        error = "a name is UTF-8 text";
        return std::nullopt;
    }
    const int32_t characters = normal.countChar32();
    if (characters > static_cast<int32_t>(kMaxCharacters) || (characters == 0 && !mayBeEmpty)) {
        error = "a name has " + std::string(mayBeEmpty ? "0" : "1") + " to " + std::to_string(kMaxCharacters) +
                " characters";
        return std::nullopt;
    }
    for (int32_t i = 0; i < normal.length(); i = normal.moveIndex32(i, 1)) {
        if (Hidden(normal.char32At(i))) {
            error = "a name has no control, format (bidi, zero-width) or unassigned characters";
            return std::nullopt;
        }
    }
    std::string out;
    normal.toUTF8String(out);
    return out;
}
