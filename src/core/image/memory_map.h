#pragma once
// The layout of the radio's 1024-byte memory. Each named field has its address and
// length written once, here; every caller goes through these names and accessors.
// A write always keeps the field's width, so the image keeps its length.
#include <optional>
#include <string>

#include "core/image/frequency.h"

namespace nvc {

inline constexpr int kMemoryBytes = 1024;
inline constexpr int kImageChars = 2 * kMemoryBytes;
inline constexpr int kChannelCount = 16;

// A field: byte address and length in bytes.
struct Field {
    int address;
    int length;
    int Offset() const { return 2 * address; }  // character offset in the image
    int Chars() const { return 2 * length; }
};

namespace fields {
inline constexpr Field ChannelBlock{0x0010, 256};
inline constexpr Field TestChannelTable{0x0110, 256};
inline constexpr Field CustomBandBlock{0x0250, 13};
inline constexpr Field CustomLowerLimit{0x0250, 4};
inline constexpr Field CustomUpperLimit{0x0254, 4};
inline constexpr Field FirstIntermediateFrequency{0x0258, 2};
inline constexpr Field HighSideLocalOscillator{0x025C, 1};
inline constexpr Field ScanMode{0x0260, 1};
inline constexpr Field PriorityChannel{0x0261, 1};
inline constexpr Field RevertChannel{0x0262, 1};
inline constexpr Field TxPauseTime{0x0263, 1};
inline constexpr Field ScanDwellTime{0x0264, 1};
inline constexpr Field ScanMemberTable{0x0270, 16};
// Scan settings and scan list together: what delete-all-channels clears to 00.
inline constexpr Field ScanArea{0x0260, 256};
inline constexpr Field FunctionBits{0x03C0, 1};
inline constexpr Field SquelchLevel{0x03C1, 1};
inline constexpr Field MonitorKey{0x03C2, 1};
inline constexpr Field TotTimer{0x03C3, 1};
inline constexpr Field PowerBits{0x03C4, 1};
inline constexpr Field TotPreAlert{0x03C5, 1};
inline constexpr Field TotRekeyTime{0x03C6, 1};
inline constexpr Field TotResetTime{0x03C7, 1};
inline constexpr Field BandIdField{0x03D0, 8};
inline constexpr Field TestDataBlock{0x03E8, 24};
// The part of the memory that the write transfer sends (0000..03D7).
inline constexpr Field WritableArea{0x0000, 0x03D8};
}  // namespace fields

Field ChannelRecordField(int channel);      // channel 1..16, 16 bytes
Field ScanMemberField(int channel);         // channel 1..16, 1 byte
Field TestChannelRecordField(int record);   // record 1..16, 16 bytes

// The field's characters (fewer, or none, when the image is short).
std::string ReadField(const std::string& image, Field field);
// Replaces the field with `text` padded with 'F' or cut to exactly 2 x length characters.
void WriteField(std::string& image, Field field, const std::string& text);
// Fields named by a four-digit address text, as frames and records carry them.
std::string ReadField(const std::string& image, const std::string& addressText, int length);
void WriteField(std::string& image, const std::string& addressText, int length, const std::string& text);

// One-byte settings: HexToInt of the field, ToHexField(value, 1) on write.
int ReadByte(const std::string& image, Field field);
void WriteByte(std::string& image, Field field, int value);
// One bit of a one-byte field (GetBit / SetBit); other bits are kept.
int ReadBit(const std::string& image, Field field, int bit);
void WriteBit(std::string& image, Field field, int bit, int value);

// "%9.5f" of a frequency in MHz with the decimal mark shown (FormatMHz of the frequency).
std::string FormatMHz(double mhz);
// A frequency with all its digits and no trailing zeros: "446", "446.99375" (band limits).
std::string FormatLimitMHz(double mhz);
// FrequencyField: the eight decimal digits of the frequency in 10 Hz units, pairs
// reversed ("446.00625": 25066044). Nothing, or a frequency outside 0..999.99999 MHz, gives
// "FFFFFFFF", so that no blank or sign ever reaches the image.
std::string EncodeFrequencyField(std::optional<Frequency> frequency);
// The same from a text that is one number (either decimal mark) and nothing else;
// blanks around it are ignored, an empty text gives "FFFFFFFF".
std::string EncodeFrequencyField(const std::string& mhzText);
// The frequency of an 8-character field, or nothing for "FFFFFFFF".
std::optional<Frequency> DecodeFrequency(const std::string& field);
// The same in MHz.
std::optional<double> DecodeFrequencyField(const std::string& field);
// A stored frequency in MHz as decoded fields have always given it (units x 0.00001), for
// the CSV plan and the alignment, which compute in MHz.
double FieldMHz(Frequency frequency);

// The band identifier field at 03D0 for a 12-digit identifier: the identifier and "0000",
// byte order reversed; empty for any other text.
std::string EncodeBandIdField(const std::string& identifier);

}  // namespace nvc
