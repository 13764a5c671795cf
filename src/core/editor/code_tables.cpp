/*
 * Holds the fixed lists of 38 tones (in tenths of a hertz) and 83 three-digit DQT codes, builds
 * the code combo lists from them, and decides what a code combo keeps after the user types into
 * it. The two accessors copy the raw arrays once into function-local statics. The list builders
 * turn each tone into text through FormatSquelchCode and add each DQT code once with "N" and once
 * with "I". NormalizeCodeText either snaps the typed text to a list entry or, when codes outside
 * the lists are allowed, reshapes it with NormalizeIllegalCode. ParseListedCode and
 * FormatListedCode map the window's no-code label to an empty SquelchCode and back.
 */
#include "core/editor/code_tables.h"

#include <cctype>
#include <cmath>
#include <iterator>

#include "core/app/number_text.h"
#include "core/app/text_helpers.h"
#include "core/image/squelch_code.h"

namespace nvc {

namespace {

constexpr int kToneTenths[] = {670,  719,  744,  770,  797,  825,  854,  885,  915,  948,  974,  1000, 1035,
                               1072, 1109, 1148, 1188, 1230, 1273, 1318, 1365, 1413, 1462, 1514, 1567, 1622,
                               1679, 1738, 1799, 1862, 1928, 2035, 2107, 2181, 2257, 2336, 2418, 2503};
// Ties the table to the 38 that the header's array type and FullCodeList's entry count assume, so
// a tone added or removed here fails to compile until those change too.
static_assert(std::size(kToneTenths) == 38);

constexpr const char* kDqtCodes[] = {
    "023", "025", "026", "031", "032", "043", "047", "051", "054", "065", "071", "072", "073", "074",
    "114", "115", "116", "125", "131", "132", "134", "143", "152", "155", "156", "162", "165", "172",
    "174", "205", "223", "226", "243", "244", "245", "251", "261", "263", "265", "271", "306", "311",
    "315", "331", "343", "346", "351", "364", "365", "371", "411", "412", "413", "423", "431", "432",
    "445", "464", "465", "466", "503", "506", "516", "532", "546", "565", "606", "612", "624", "627",
    "631", "632", "654", "662", "664", "703", "712", "723", "731", "732", "734", "743", "754"};
// Same guard for the 83 codes. FullCodeList's 205 entries come from 1 + 38 + 83 + 83.
static_assert(std::size(kDqtCodes) == 83);

// The typed code with its digits cut or padded to three and held to octal digits.
NormalizedCode NormalizeIllegalCode(const std::string& typed) {
    const std::string text = UpperText(typed);
    // NormalizeCodeText returns before calling this when the text is empty, so front() and back()
    // always have a character to read.
    const char first = text.front();
    const char last = text.back();
    const bool lastIsDigit = std::isdigit(static_cast<unsigned char>(last)) != 0;
    std::string body;
    char polarity = 'N';
    // A final digit means no polarity letter was typed, so everything after the leading character
    // is the body. Otherwise the last character is the polarity and is cut off, e.g. "d23i"
    // becomes "D23I" with body "23" and polarity 'I'.
    if (lastIsDigit) {
        body = text.substr(1);
    } else {
        body = text.size() >= 2 ? text.substr(1, text.size() - 2) : std::string();
        polarity = last;
    }

    if (first == 'D') {
        std::string digits = "000";
        // A body that reads as zero stays "000".
        if (ReadInteger(body) != 0) {
            digits = body.substr(0, 3);
            // Left-pads short input, e.g. "23" becomes "023".
            digits.insert(0, 3 - digits.size(), '0');
            // Clamps each character into '0'..'7', e.g. "089" becomes "077".
            for (char& c : digits) c = c < '0' ? '0' : (c > '7' ? '7' : c);
        }
        // Any other letter, such as "R", falls back to "N".
        if (polarity != 'N' && polarity != 'I') polarity = 'N';
        return {"D" + digits + polarity, -1};
    }

    // Truncates to whole tenths and clamps to 67.0..254.1 without snapping to a listed tone, e.g.
    // "88.57" gives 885.7, then 885, then "88.5".
    const double tenths = std::trunc(ReadDecimal(text) * 10);
    if (tenths < 670) return {"67.0", -1};
    if (tenths > 2541) return {"254.1", -1};
    return {FormatDouble("%5.1f", tenths * 0.1), -1};
}

}  // namespace

const std::array<int, 38>& QtTones() {
    // Built on the first call only. Later calls return the same array.
    static const std::array<int, 38> tones = [] {
        std::array<int, 38> list{};
        std::copy(std::begin(kToneTenths), std::end(kToneTenths), list.begin());
        return list;
    }();
    return tones;
}

const std::array<const char*, 83>& DqtCodes() {
    static const std::array<const char*, 83> codes = [] {
        std::array<const char*, 83> list{};
        std::copy(std::begin(kDqtCodes), std::end(kDqtCodes), list.begin());
        return list;
    }();
    return codes;
}

std::vector<std::string> FullCodeList(const std::string& noCodeLabel) {
    std::vector<std::string> list{noCodeLabel};
    // Entry order gives fixed indexes: 0 is the label, 1-38 the tones, 39-121 the "N" codes and
    // 122-204 the "I" codes.
    for (int tenths : kToneTenths) list.push_back(FormatSquelchCode(SquelchCode::Tone(tenths)));
    for (const char* code : kDqtCodes) list.push_back(std::string("D") + code + "N");
    for (const char* code : kDqtCodes) list.push_back(std::string("D") + code + "I");
    return list;
}

std::vector<std::string> SignallingList(const std::string& noCodeLabel) {
    std::vector<std::string> list{noCodeLabel};
    for (int tenths : kToneTenths) list.push_back(FormatSquelchCode(SquelchCode::Tone(tenths)));
    // Only one DQT entry is offered here.
    list.push_back("D023N");
    return list;
}

NormalizedCode NormalizeCodeText(const std::string& typed, const std::vector<std::string>& list,
                                 bool allowIllegal, const std::string& noCodeLabel) {
    if (!allowIllegal) {
        // The combo's own search: the first entry that begins with the text, else the first entry.
        if (list.empty()) return {typed, -1};
        size_t index = 0;
        // With no entry starting with the text, index stays 0, which in both lists built here is
        // the no-code label.
        for (size_t i = 0; i < list.size(); ++i)
            if (StartsWithIgnoringCase(list[i], typed)) {
                index = i;
                break;
            }
        return {list[index], static_cast<int>(index)};
    }
    // The label is matched exactly, with case, before the empty-text check.
    if (typed == noCodeLabel) return {typed, -1};
    // An emptied combo means no code.
    if (typed.empty()) return {noCodeLabel, -1};
    return NormalizeIllegalCode(typed);
}

SquelchCode ParseListedCode(const std::string& shown, const std::string& noCodeLabel) {
    // Trimming applies only to the label comparison. Any other text goes to ParseSquelchCode as
    // shown.
    return TrimText(shown) == noCodeLabel ? SquelchCode() : ParseSquelchCode(shown);
}

std::string FormatListedCode(const SquelchCode& code, const std::string& noCodeLabel) {
    return code.IsNone() ? noCodeLabel : FormatSquelchCode(code);
}

}  // namespace nvc
