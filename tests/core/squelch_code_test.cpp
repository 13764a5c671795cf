#include "core/image/squelch_code.h"

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "core/app/number_text.h"
#include "core/app/text_helpers.h"
#include "core/editor/code_tables.h"
#include "core/image/hex_codec.h"
#include "core/image/tone_field.h"

namespace nvc {
namespace {

const std::string kNoCode = "None";

// The ToneField coding as it was done on texts before codes became values, kept here as
// the reference the typed coding must match byte for byte.
namespace text_path {

std::string ToneDigits(double hertz) {
    double tenths = std::trunc(hertz * 10);
    if (!std::isfinite(tenths)) tenths = 0;
    const long digits = static_cast<long>(std::fmod(tenths, 10000.0));
    std::string text = std::to_string(digits);
    return std::string(4 - text.size(), '0') + text;
}

std::string EncodeCode(const std::string& codeText) {
    const std::string text = TrimText(codeText);
    if (text.empty()) return "FFFF";
    std::string value;
    const double hertz = ReadDecimal(text);
    if (hertz > 0) {
        const std::string digits = ToneDigits(hertz);
        value = ToHexField(HexToInt(digits.substr(0, 2)) & 0x3F, 1) + digits.substr(2, 2);
    } else {
        const std::string digits = text.size() >= 4 ? text.substr(1, 3) : std::string();
        if (digits.size() != 3 || !IsHexText(digits)) return "FFFF";
        value = (text.back() == 'N' ? "8" : "C") + UpperText(digits);
    }
    return value.substr(2, 2) + value.substr(0, 2);
}

std::string DecodeCode(const std::string& stored) {
    if (stored.size() != 4 || !IsHexText(stored)) return {};
    const std::string value = UpperText(stored.substr(2, 2) + stored.substr(0, 2));
    if (value == "FFFF") return {};
    const int high = HexToInt(value.substr(0, 2));
    if (high & 0x80) return "D" + value.substr(1, 3) + ((high & 0x40) ? "I" : "N");
    return ToneText(ReadInteger(value) * 0.1);
}

}  // namespace text_path

// The field of a value high byte first, stored low byte first.
std::string Stored(int value) {
    const std::string high = ToHexField(value, 2);
    return high.substr(2, 2) + high.substr(0, 2);
}

// What an encoding can give: no code, a DQT code with bits 5 and 4 of the high byte clear,
// or a tone of four decimal digits whose first is at most 3.
bool IsCanonical(int value) {
    if (value == 0xFFFF) return true;
    if (value & 0x8000) return (value & 0x3000) == 0;
    if (value >= 0x4000) return false;
    for (int shift = 0; shift < 16; shift += 4)
        if ((value >> shift & 0xF) > 9) return false;
    return true;
}

TEST(SquelchCode, ParsesAndFormatsEveryListedCode) {
    for (int tenths : QtTones()) {
        const SquelchCode tone = SquelchCode::Tone(tenths);
        const std::string text = FormatSquelchCode(tone);
        EXPECT_EQ(text, ToneText(tenths * 0.1));
        EXPECT_EQ(ParseSquelchCode(text), tone) << text;
    }
    for (const char* digits : DqtCodes())
        for (const bool inverted : {false, true}) {
            const std::string text = std::string("D") + digits + (inverted ? "I" : "N");
            const SquelchCode code = ParseSquelchCode(text);
            EXPECT_EQ(code, SquelchCode::Dqt(HexToInt(digits), inverted)) << text;
            EXPECT_EQ(FormatSquelchCode(code), text);
        }
    EXPECT_EQ(FormatSquelchCode(SquelchCode()), "");
    EXPECT_TRUE(ParseSquelchCode("").IsNone());
}

TEST(SquelchCode, ParsesOddTextsAsTheCodeListsAlwaysTookThem) {
    const struct {
        const char* text;
        SquelchCode code;
    } cases[] = {
        {"  ", {}},
        {"None", {}},  // the English label is not a code; windows map their label first
        {" 69.3 ", SquelchCode::Tone(693)},
        {"88.5 Hz", SquelchCode::Tone(885)},
        {"88.59", SquelchCode::Tone(885)},  // cut to 0.1 Hz, not rounded
        {"0.05", SquelchCode::Tone(0)},
        {"1e3", SquelchCode::Tone(10000)},
        {"12345.6", SquelchCode::Tone(123456)},
        {"1e20", SquelchCode::Tone(0)},  // held to the last four digits the field keeps
        {"1e400", SquelchCode::Tone(0)},
        {"-67", {}},
        {"0", {}},
        {"inf", {}},
        {"nan", {}},
        {"0x1A", {}},
        {"D023", SquelchCode::Dqt(0x023, true)},   // a last character other than N is inverted
        {"d023n", SquelchCode::Dqt(0x023, true)},  // so is a lower-case n
        {"D08AN", SquelchCode::Dqt(0x08A, false)}, // any three hex digits
        {"Q754N", SquelchCode::Dqt(0x754, false)}, // the leading letter is not read
        {"D1234N", SquelchCode::Dqt(0x123, false)},
        {"Dxyz", {}},
        {"D7", {}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseSquelchCode(c.text), c.code) << '"' << c.text << '"';
}

// A tone cell of a channel plan becomes a value without a text in between: the value must
// name the tone ToneText showed (printf's rounding of the binary number, ties included).
TEST(SquelchCode, ToneOfHertzIsTheToneThatToneTextShows) {
    for (int hundredths = 1; hundredths <= 30000; ++hundredths) {
        const double hertz = hundredths / 100.0;
        ASSERT_EQ(FormatSquelchCode(ToneOfHertz(hertz)), ToneText(hertz)) << hertz;
    }
    for (double hertz : {88.45, 88.25, 88.35, 0.04, 0.05, 254.15, 1e7, 12345678.9, 123456789.0, 214748364.7})
        EXPECT_EQ(FormatSquelchCode(ToneOfHertz(hertz)), ToneText(hertz)) << hertz;
    EXPECT_EQ(ToneOfHertz(1e20), SquelchCode::Tone(0));  // beyond the int range: the field's last four digits
}

TEST(ToneField, StoredFieldsThatEncodingGivesSurviveDecodeAndEncode) {
    int canonical = 0;
    for (int value = 0; value <= 0xFFFF; ++value) {
        const std::string stored = Stored(value);
        const SquelchCode code = DecodeToneField(stored);
        EXPECT_EQ(EncodeToneField(code) == stored, IsCanonical(value)) << stored;
        canonical += IsCanonical(value) ? 1 : 0;
    }
    EXPECT_EQ(canonical, 1 + 0x1000 * 2 + 4000);
    EXPECT_EQ(EncodeToneField(DecodeToneField("ffff")), "FFFF");
    EXPECT_EQ(EncodeToneField(DecodeToneField("23b0")), "2380");  // bits 5 and 4 are dropped
}

TEST(ToneField, DecodesEveryFieldAsTheTextPathDid) {
    for (int value = 0; value <= 0xFFFF; ++value) {
        const std::string stored = Stored(value);
        ASSERT_EQ(FormatSquelchCode(DecodeToneField(stored)), text_path::DecodeCode(stored)) << stored;
    }
    for (const char* odd : {"", "FF", "ZZZZ", "12345", "ffff", "54c7"})
        EXPECT_EQ(FormatSquelchCode(DecodeToneField(odd)), text_path::DecodeCode(odd)) << odd;
}

TEST(ToneField, EncodesEveryListEntryAndOddTextAsTheTextPathDid) {
    std::vector<std::string> texts = FullCodeList(kNoCode);
    for (const char* odd : {"", "  ", " 69.3", "88.5 Hz", "88.59", "488.5", "999.9", "1000.0", "1e20",
                            "1e400", "-67", "0", "0.04", "D023", "d023n", "D08AN", "D1234N", "Dxyz", "D7",
                            "546.8", "0x1A", "inf", "nan", "+88.5"})
        texts.push_back(odd);
    for (const std::string& text : texts)
        EXPECT_EQ(EncodeToneField(ParseSquelchCode(text)), text_path::EncodeCode(text)) << '"' << text << '"';
}

}  // namespace
}  // namespace nvc
