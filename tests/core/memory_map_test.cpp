/*
 * Tests the helpers that read and write fields of a radio memory image held as hex text, two
 * characters per byte, and the codings of frequencies, channel and test-channel records, test
 * data, radio settings and the custom band. Most tests build a full image with ImageWith, which
 * starts with every byte FF and patches chosen bytes. Each helper is then called on it and the
 * test checks the exact hex text at known addresses, including that the image length never changes
 * and that bytes next to the target are left alone.
 */
#include "core/image/memory_map.h"

#include <string>

#include <gtest/gtest.h>

#include "core/image/channel_record.h"
#include "core/image/custom_band_block.h"
#include "core/image/hex_codec.h"
#include "core/image/radio_settings.h"
#include "core/image/test_channels.h"
#include "core/image/test_data.h"

namespace nvc {
namespace {

// A full image of FF with the given byte texts written at their addresses.
std::string ImageWith(std::initializer_list<std::pair<int, std::string>> bytes) {
    std::string image = RepeatText("F", kImageChars);
    // A byte at address a starts at character 2 * a, and the text length sets how many characters
    // are replaced, so one entry may patch several consecutive bytes.
    for (const auto& [address, text] : bytes) image = ReplaceField(image, 2 * address, int(text.size()), text);
    return image;
}

TEST(MemoryFields, ReadAndWriteKeepTheImageLength) {
    std::string image = ImageWith({{0x03C4, "FD"}});
    EXPECT_EQ(ReadField(image, fields::PowerBits), "FD");
    EXPECT_EQ(ReadField(image, "03C4", 1), "FD");
    // A field given by address text and byte count writes 2 x 2 = 4 characters at 0x0270.
    WriteField(image, "0270", 2, "0001");
    WriteField(image, fields::TotTimer, "0");        // too short: padded with F
    WriteField(image, fields::SquelchLevel, "0912");  // too long: cut
    EXPECT_EQ(image.size(), size_t(kImageChars));
    EXPECT_EQ(image.substr(2 * 0x0270, 4), "0001");
    EXPECT_EQ(ReadField(image, fields::TotTimer), "0F");
    EXPECT_EQ(ReadField(image, fields::SquelchLevel), "09");
    EXPECT_EQ(ReadField(image, fields::MonitorKey), "FF");  // the neighbour is untouched
}

// Records are 16 bytes apart. Channel 16 sits at 0x0010 + 15 x 16 = 0x0100, and test channel 2
// sits at 0x0110 + 0x10. Scan members are one byte each, so member 16 is 0x0270 + 15. The test
// data start at byte 0x03E8 = 1000, which is character offset 2000.
TEST(MemoryFields, FieldAddressesOfNumberedRecords) {
    EXPECT_EQ(ChannelRecordField(1).address, 0x0010);
    EXPECT_EQ(ChannelRecordField(16).address, 0x0100);
    EXPECT_EQ(ScanMemberField(16).address, 0x027F);
    EXPECT_EQ(TestChannelRecordField(2).address, 0x0120);
    EXPECT_EQ(fields::TestDataBlock.Offset(), 2000);
}

TEST(MemoryFields, ShortImageGivesShortFields) {
    // Byte 1 starts at character 2 of the four-character image, so only "11" is left to read. Byte
    // 0x10 lies wholly past the end and reads as empty.
    EXPECT_EQ(ReadField("0011", "0001", 4), "11");
    EXPECT_EQ(ReadField("0011", "0010", 1), "");
    // A byte that cannot be read comes back as 0.
    EXPECT_EQ(ReadByte("", fields::TotTimer), 0);
}

TEST(MemoryFields, ByteWritesThatDoNotFitKeepTheWidth) {
    std::string image = ImageWith({});
    WriteByte(image, fields::PriorityChannel, 16);
    EXPECT_EQ(ReadField(image, fields::PriorityChannel), "10");
    // 300 does not fit in one byte; the field still holds exactly two characters, "FF".
    WriteByte(image, fields::PriorityChannel, 300);
    EXPECT_EQ(ReadField(image, fields::PriorityChannel), "FF");
    EXPECT_EQ(image.size(), size_t(kImageChars));
}

TEST(MemoryFields, BitWritesKeepTheOtherBits) {
    std::string image = ImageWith({{0x03C0, "7C"}});
    // 7C is 0111 1100; setting bits 0 and 1 gives 0111 1111 = 7F, where bit 6 is 1 and bit 7 is 0.
    WriteBit(image, fields::FunctionBits, 0, 1);
    WriteBit(image, fields::FunctionBits, 1, 1);
    EXPECT_EQ(ReadField(image, fields::FunctionBits), "7F");
    EXPECT_EQ(ReadBit(image, fields::FunctionBits, 6), 1);
    EXPECT_EQ(ReadBit(image, fields::FunctionBits, 7), 0);
    // A bad bit number leaves the byte alone instead of emptying it.
    WriteBit(image, fields::FunctionBits, 9, 1);
    EXPECT_EQ(ReadField(image, fields::FunctionBits), "7F");
}

TEST(FrequencyField, EncodesEightDigitsLowByteFirst) {
    const struct {
        const char* text;
        const char* field;
    } cases[] = {
        {"446.00625", "25066044"}, {"  446.09375 ", "75936044"}, {"460.10000", "00000146"},
        {"", "FFFFFFFF"},          {"   ", "FFFFFFFF"},          {"999.99500", "00959999"},
        // Not in the "%9.5f" form: by value, never a blank or sign in the image.
        {" 50.00000", "00000005"}, {"143.1", "00003114"},        {"abc", "FFFFFFFF"},
        {"-1.00000", "FFFFFFFF"},  {"1000.00000", "FFFFFFFF"},
    };
    // Digits are taken as four BCD bytes and stored low byte first. "446.00625" gives 44 60 06 25,
    // written as 25 06 60 44. "143.1" is read as 143.10000, which gives 14 31 00 00 and is stored
    // as 00003114. Blank, non-numeric, negative and 1000 or more all become FFFFFFFF.
    for (const auto& c : cases) EXPECT_EQ(EncodeFrequencyField(c.text), c.field) << '"' << c.text << '"';
}

TEST(FrequencyField, DecodesToMegahertz) {
    // Decoding reverses the bytes: 00000014 becomes 14 00 00 00, which is 140.00000.
    EXPECT_EQ(FormatMHz(*DecodeFrequencyField("25066044")), "446.00625");
    EXPECT_EQ(FormatMHz(*DecodeFrequencyField("00000014")), "140.00000");
    EXPECT_FALSE(DecodeFrequencyField("FFFFFFFF"));
    // Lower-case ff counts as empty too, and a field shorter than eight characters decodes to
    // nothing.
    EXPECT_FALSE(DecodeFrequencyField("ffffffff"));
    EXPECT_FALSE(DecodeFrequencyField("250660"));
    // FormatMHz pads to nine characters, so zero gets two leading blanks.
    EXPECT_EQ(FormatMHz(0.0), "  0.00000");
    for (const char* text : {"136.02500", "174.00000", "446.99375", "100.00000"})
        EXPECT_EQ(FormatMHz(*DecodeFrequencyField(EncodeFrequencyField(text))), text);
}

// One channel with every setting chosen so each byte of the built record can be checked by hand.
ChannelSettings UsedChannel() {
    ChannelSettings s;
    s.rxText = "446.00625";
    s.txText = "446.01875";
    s.decode = SquelchCode::Tone(670);
    s.encode = SquelchCode::Dqt(0x754, true);
    s.busyLockout = true;
    s.beatShift = false;
    s.wide = true;
    s.highPower = true;
    s.rxRaster = 1;
    s.txRaster = 0;
    return s;
}

TEST(ChannelRecord, BuildsTheSixteenBytesInOrder) {
    // 70 06 = 67.0 Hz, 54 C7 = D754I; flags FF with bit 0 and bit 2 cleared = FA.
    EXPECT_EQ(BuildChannelRecord(UsedChannel()), "25066044751860447006" "54C7" "FA0100FF");
    ChannelSettings s = UsedChannel();
    s.txText = "";
    s.decode = SquelchCode::Tone(2541);
    s.encode = {};  // no code
    s.busyLockout = false;
    s.beatShift = true;
    s.wide = false;
    s.highPower = false;
    // Tone 254.1 Hz is stored as 4125 and a missing code as FFFF. The flags are DD = 1101 1101,
    // with bit 1 cleared for beat shift on and bit 5 cleared for low power, while bits 0 and 2
    // stay set.
    EXPECT_EQ(BuildChannelRecord(s), "25066044FFFFFFFF4125FFFFDD0100FF");
}

TEST(ChannelRecord, EmptyReceiveTextGivesAnEmptyRecord) {
    ChannelSettings s = UsedChannel();
    s.rxText = "  ";
    // A blank receive text empties all 32 characters, whatever the other settings say.
    EXPECT_EQ(BuildChannelRecord(s), RepeatText("F", 32));
}

TEST(ChannelRecord, ParsesWhatWasBuilt) {
    const ChannelRecord r = ParseChannelRecord(BuildChannelRecord(UsedChannel()));
    ASSERT_TRUE(r.inUse);
    EXPECT_EQ(FormatMHz(*r.rx, '.'), "446.00625");
    EXPECT_EQ(FormatMHz(*r.tx, '.'), "446.01875");
    // The raw code fields are kept beside the decoded codes.
    EXPECT_EQ(r.decodeField, "7006");
    EXPECT_EQ(r.encodeField, "54C7");
    EXPECT_EQ(r.decode, SquelchCode::Tone(670));
    EXPECT_EQ(r.encode, SquelchCode::Dqt(0x754, true));
    EXPECT_TRUE(r.busyLockout);
    EXPECT_FALSE(r.beatShift);
    EXPECT_TRUE(r.wide);
    EXPECT_TRUE(r.highPower);
    EXPECT_EQ(r.rxRaster, 1);
    EXPECT_EQ(r.txRaster, 0);
}

TEST(ChannelRecord, RecordsThatAreNotInUse) {
    const char* records[] = {
        "FFFFFFFFFFFFFFFFFFFFFFFFFFFFFFFF",
        "00000000000000000000000000000000",
        "FFFFFFFF25066044700654C7DA0100FF",  // no receive frequency, whatever follows
        "2506604475",                         // cut short by a short image
    };
    // A record counts as not in use if its receive bytes are all F or all 0, or if it is too short
    // to hold a record.
    for (const char* text : records) EXPECT_FALSE(ParseChannelRecord(text).inUse) << text;
}

TEST(ChannelRecord, TransmitOffChannelHasNoTransmitFrequency) {
    const ChannelRecord r = ParseChannelRecord("25066044FFFFFFFF700654C7FF0000FF");
    EXPECT_TRUE(r.inUse);
    EXPECT_FALSE(r.tx);
    // All flag bits set: lockout and beat shift off, narrow, high power.
    EXPECT_FALSE(r.busyLockout);
    EXPECT_FALSE(r.beatShift);
    EXPECT_FALSE(r.wide);
    EXPECT_TRUE(r.highPower);
}

TEST(ChannelRecord, ChannelAndScanBytesInTheImage) {
    // The whole scan list starts at 00, so only the member written below reads as set.
    std::string image = ImageWith({{0x0270, std::string(32, '0')}});
    const std::string record = BuildChannelRecord(UsedChannel());
    WriteChannelRecord(image, 16, record);
    WriteScanMember(image, 16, true);
    EXPECT_EQ(image.substr(2 * 0x0100, 32), record);
    EXPECT_EQ(ReadChannelRecord(image, 16), record);
    EXPECT_EQ(image.substr(2 * 0x027F, 2), "01");
    EXPECT_TRUE(ReadScanMember(image, 16));
    // Channel 15's scan byte is still 00 from the setup.
    EXPECT_FALSE(ReadScanMember(image, 15));
    WriteField(image, ScanMemberField(3), "7F");  // any non-zero value is a member
    EXPECT_TRUE(ReadScanMember(image, 3));
    // Channel numbers outside 1..16 touch nothing (0 and 17 would hit other areas).
    const std::string before = image;
    WriteChannelRecord(image, 0, record);
    WriteChannelRecord(image, 17, record);
    WriteScanMember(image, 17, true);
    EXPECT_EQ(image, before);
    EXPECT_EQ(ReadChannelRecord(image, 17), "");
}

// Fills the channel area, scan settings, scan list, custom band and function byte so the test can
// see which of them DeleteAllChannels resets.
TEST(ChannelRecord, DeleteAllChannelsClearsChannelsAndScanSettings) {
    std::string image = ImageWith({{0x0010, std::string(512, '1')},
                                   {0x0260, "0203010606"},
                                   {0x0270, std::string(32, '1')},
                                   {0x0250, "25066044"},
                                   {0x03C0, "FF"}});
    DeleteAllChannels(image);
    EXPECT_EQ(image.size(), size_t(kImageChars));
    // All 16 channel records (0x0010 to 0x010F) return to F.
    EXPECT_EQ(image.substr(2 * 0x0010, 512), std::string(512, 'F'));
    // The 256 bytes from 0x0260, covering scan settings and scan list, become 0.
    EXPECT_EQ(image.substr(2 * 0x0260, 512), std::string(512, '0'));
    // The custom band at 0x0250 survives.
    EXPECT_EQ(image.substr(2 * 0x0250, 8), "25066044");
    // From 0x0360 to the end of memory every byte still reads F.
    EXPECT_EQ(image.substr(2 * 0x0360), std::string(2 * (0x0400 - 0x0360), 'F'));
}

TEST(ChannelRecord, FlagWriterChangesOneBitOfOneRecord) {
    // Channel 3's flags byte is byte 12 of its record: 0010 + 2 x 16 + 12 = 003C.
    std::string image = ImageWith({{0x003C, "DB"}});
    // DB is 1101 1011; bit 2 is already clear, so the byte does not change.
    WriteChannelFlag(image, 3, ChannelFlag::Narrow, false);  // wide: bit 2 clear, already so
    EXPECT_EQ(ReadField(image, Field{0x003C, 1}), "DB");
    WriteChannelFlag(image, 3, ChannelFlag::HighPower, true);  // bit 5
    // Setting bit 5 gives 1111 1011 = FB, and clearing bit 0 after that gives FA.
    EXPECT_EQ(ReadField(image, Field{0x003C, 1}), "FB");
    WriteChannelFlag(image, 3, ChannelFlag::BusyLockoutOff, false);  // busy lockout on: bit 0 clear
    EXPECT_EQ(ReadField(image, Field{0x003C, 1}), "FA");
    EXPECT_EQ(ReadField(image, Field{0x002C, 1}), "FF");  // channel 2 untouched
    const std::string before = image;
    // Channel numbers outside 1..16 leave the image as it was.
    WriteChannelFlag(image, 0, ChannelFlag::Narrow, false);
    WriteChannelFlag(image, 17, ChannelFlag::Narrow, false);
    EXPECT_EQ(image, before);
    EXPECT_EQ(image.size(), static_cast<size_t>(kImageChars));
    // A flags byte that is not hex stays as it is.
    image = ImageWith({{0x001C, "ZZ"}});
    WriteChannelFlag(image, 1, ChannelFlag::Narrow, true);
    EXPECT_EQ(ReadField(image, Field{0x001C, 1}), "ZZ");
    // Only the first channel's flags were ZZ, and the channel block still counts as present.
    EXPECT_TRUE(HoldsChannelBlock(image));
    // One character short of 0x0110 bytes means the last channel record is incomplete.
    EXPECT_FALSE(HoldsChannelBlock(image.substr(0, 2 * 0x0110 - 1)));
}

TEST(TestDataBlock, ItemsReadAndWriteInTheirCoding) {
    // Item 7 (03F0) is inverted, item 0 (03F7) and item 14 (03EE) are plain.
    std::string image = ImageWith({{0x03F0, "00"}, {0x03F7, "80"}, {0x03EE, "2a"}});
    // An inverted item stores 255 minus the value, so 00 reads as 255 and the untouched FF of item
    // 8 reads as 0. Plain items read as stored, and lower-case hex is accepted.
    EXPECT_EQ(ReadAlignmentValue(image, 7), 255);
    EXPECT_EQ(ReadAlignmentValue(image, 0), 128);
    EXPECT_EQ(ReadAlignmentValue(image, 14), 42);
    EXPECT_EQ(ReadAlignmentValue(image, 8), 0);  // FF inverted
    WriteAlignmentValue(image, 9, 200);
    // 255 - 200 = 55 = 0x37.
    EXPECT_EQ(ReadField(image, Field{0x03F2, 1}), "37");
    EXPECT_EQ(ReadAlignmentValue(image, 9), 200);
    WriteAlignmentValue(image, 4, 7);
    EXPECT_EQ(ReadField(image, Field{0x03FE, 1}), "07");
    EXPECT_EQ(image.size(), static_cast<size_t>(kImageChars));
    EXPECT_EQ(ReadAlignmentValue(image, 16), std::nullopt);
    // Cutting the image one character into byte 0x03F7 leaves item 0 unreadable, while item 7 at
    // 0x03F0 is still whole.
    EXPECT_EQ(ReadAlignmentValue(image.substr(0, 2 * 0x03F7 + 1), 0), std::nullopt);
    EXPECT_EQ(ReadAlignmentValue(image.substr(0, 2 * 0x03F7 + 1), 7), 255);
}

TEST(TestDataBlock, SixteenItemsCoverTheBlockButFourBytes) {
    // 03E8..03ED, 03F6 and 03FF belong to no item; every other byte to exactly one.
    std::string seen(static_cast<size_t>(fields::TestDataBlock.length), '.');
    int inverted = 0;
    for (const AlignmentItem& item : AlignmentItems()) {
        const int at = item.field.address - fields::TestDataBlock.address;
        ASSERT_GE(at, 0);
        ASSERT_LT(at, fields::TestDataBlock.length);
        // Each byte must be claimed by at most one item.
        EXPECT_EQ(seen[static_cast<size_t>(at)], '.');
        seen[static_cast<size_t>(at)] = item.inverted ? 'I' : 'x';
        inverted += item.inverted;
    }
    EXPECT_EQ(seen, "......xxIIIxxx.xxxxxxxx.");
    EXPECT_EQ(inverted, 3);
}

TEST(BandIdentifierField, IdentifierAndZerosInReverseByteOrder) {
    // Six identifier bytes plus two zero bytes are written in reverse byte order. Any other input
    // length gives empty text.
    EXPECT_EQ(EncodeBandIdField("5137583230F4"), "0000F43032583751");
    EXPECT_EQ(EncodeBandIdField(""), "");
    EXPECT_EQ(EncodeBandIdField("5137"), "");
    EXPECT_EQ(ReverseBytePairs("12345678"), "78563412");
    EXPECT_EQ(ReverseBytePairs(""), "");
}

TEST(RadioSettings, OutOfRangeValuesReadAsOff) {
    const struct {
        int address;
        const char* stored;
        int (*read)(const std::string&);
        int expected;
    } cases[] = {
        {0x03C3, "0A", ReadTotTimer, 10},     {0x03C3, "0B", ReadTotTimer, 0},
        {0x03C5, "0A", ReadTotPreAlert, 10},  {0x03C5, "0B", ReadTotPreAlert, 0},
        {0x03C6, "3C", ReadTotRekeyTime, 60}, {0x03C6, "3D", ReadTotRekeyTime, 0},
        {0x03C7, "0F", ReadTotResetTime, 15}, {0x03C7, "10", ReadTotResetTime, 0},
        {0x0261, "10", ReadPriorityChannel, 16}, {0x0261, "11", ReadPriorityChannel, 0},
        {0x0261, "FF", ReadPriorityChannel, 0},  {0x03C3, "FF", ReadTotTimer, 0},
    };
    // A stored value above its limit (10, 10, 60, 15 and 16 here) reads as 0, meaning off.
    for (const auto& c : cases)
        EXPECT_EQ(c.read(ImageWith({{c.address, c.stored}})), c.expected)
            << std::hex << c.address << " = " << c.stored;
}

TEST(RadioSettings, PriorityChannelIsWrittenAsOneByte) {
    std::string image = ImageWith({});
    WritePriorityChannel(image, 16);
    EXPECT_EQ(ReadField(image, fields::PriorityChannel), "10");
    WritePriorityChannel(image, 17);
    // 17 is out of range, so 00 is written instead.
    EXPECT_EQ(ReadField(image, fields::PriorityChannel), "00");
}

TEST(RadioSettings, RevertCodesAndListPositions) {
    const int codes[] = {5, 6, 1, 2, 3, 4};
    for (int position = 0; position < 6; ++position) {
        // Positions 0..5 map to codes 5, 6, 1, 2, 3, 4, and each mapping works in both directions.
        EXPECT_EQ(RevertCodeOfPosition(position), codes[position]);
        EXPECT_EQ(RevertListPosition(codes[position]), position);
    }
    // Unknown codes fall back to position 0, and positions out of range fall back to its code 5.
    for (int unknown : {0, 7, 255}) EXPECT_EQ(RevertListPosition(unknown), 0) << unknown;
    EXPECT_EQ(RevertCodeOfPosition(-1), 5);
    EXPECT_EQ(RevertCodeOfPosition(6), 5);
    std::string image = ImageWith({{0x0262, "00"}});
    EXPECT_EQ(ReadRevertListPosition(image), 0);
    WriteRevertListPosition(image, 0);
    EXPECT_EQ(ReadField(image, fields::RevertChannel), "05");
    WriteRevertListPosition(image, 3);
    EXPECT_EQ(ReadField(image, fields::RevertChannel), "02");
}

TEST(RadioSettings, FunctionBitsKeepUnnamedBits) {
    std::string image = ImageWith({{0x03C0, "7C"}});
    EXPECT_FALSE(ReadFunctionSettings(image).beep);
    // The first member maps to bit 0 and the second to bit 1. Bits 2..7 of 7C stay as they were.
    WriteFunctionSettings(image, {true, true});
    EXPECT_EQ(ReadField(image, fields::FunctionBits), "7F");
    WriteFunctionSettings(image, {false, true});
    EXPECT_EQ(ReadField(image, fields::FunctionBits), "7E");
    const FunctionSettings read = ReadFunctionSettings(image);
    EXPECT_FALSE(read.beep);
    EXPECT_TRUE(read.powerSave);
}

TEST(RadioSettings, PowerBitsReadBack) {
    const struct {
        const char* stored;
        PowerChoice choice;
        bool inhibit;
    } cases[] = {
        {"FD", PowerChoice::Selectable, true},  // the default: selectable, switching inhibited
        {"05", PowerChoice::Selectable, true},  {"03", PowerChoice::AllHigh, false},
        {"F8", PowerChoice::AllLow, true},      {"FA", PowerChoice::AllLow, false},
    };
    // Only the low three bits matter. Bit 1 clear means switching is inhibited; bits 2 and 0 give
    // 1 and 1 for selectable, 0 and 1 for all high, and 0 with bit 0 clear for all low.
    for (const auto& c : cases) {
        const PowerSettings read = ReadPowerSettings(ImageWith({{0x03C4, c.stored}}));
        EXPECT_EQ(read.choice, c.choice) << c.stored;
        EXPECT_EQ(read.inhibitSwitching, c.inhibit) << c.stored;
    }
}

TEST(RadioSettings, PowerBitsWriteKeepsBitsThreeToSeven) {
    const struct {
        PowerChoice choice;
        bool inhibit;
        const char* stored;
    } cases[] = {
        {PowerChoice::AllHigh, false, "A3"},
        {PowerChoice::AllLow, false, "A2"},
        {PowerChoice::AllLow, true, "A0"},
        {PowerChoice::Selectable, true, "A5"},
    };
    for (const auto& c : cases) {
        // A4 is 1010 0100, and each write only changes the low three bits, so the high bits 10100
        // remain.
        std::string image = ImageWith({{0x03C4, "A4"}});
        WritePowerSettings(image, {c.choice, c.inhibit});
        EXPECT_EQ(ReadField(image, fields::PowerBits), c.stored);
        const PowerSettings back = ReadPowerSettings(image);
        EXPECT_EQ(back.choice, c.choice);
        EXPECT_EQ(back.inhibitSwitching, c.inhibit);
    }
}

TEST(TestChannels, EmptyRecordsAndUnusedBytes) {
    EXPECT_TRUE(ParseTestChannelRecord(RepeatText("F", 32)).empty);
    // Receive and transmit all zero count as empty, whatever the eight tail bytes hold.
    EXPECT_TRUE(ParseTestChannelRecord(RepeatText("0", 16) + RepeatText("1", 16)).empty);
    const TestChannel used = ParseTestChannelRecord("0000014600000046" + RepeatText("0", 16));
    ASSERT_FALSE(used.empty);
    EXPECT_EQ(FormatMHz(*used.rx, '.'), "460.10000");
    EXPECT_EQ(FormatMHz(*used.tx, '.'), "460.00000");
    // An eight-byte record with a receive frequency but an FF transmit frequency is still in use.
    const TestChannel half = ParseTestChannelRecord("00000146FFFFFFFF");
    EXPECT_FALSE(half.empty);
    EXPECT_FALSE(half.tx);
}

TEST(TestChannels, TableIsWrittenAsSixteenRecordsWithFFTails) {
    // The whole test-channel area starts at 0, so every written byte shows in the checks.
    std::string image = ImageWith({{0x0110, std::string(512, '0')}});
    std::array<TestChannelTexts, kTestChannelCount> rows{};
    rows[0] = {"460.10000", "460.00000"};
    rows[15] = {"", "450.00000"};
    WriteTestChannelTable(image, rows);
    EXPECT_EQ(image.size(), size_t(kImageChars));
    EXPECT_EQ(ReadField(image, TestChannelRecordField(1)), "0000014600000046FFFFFFFFFFFFFFFF");
    EXPECT_EQ(ReadField(image, TestChannelRecordField(2)), RepeatText("F", 32));
    // A blank receive text leaves FFFFFFFF in front of a transmit frequency that is still written.
    // Bytes 8..15 of every record become FF.
    EXPECT_EQ(ReadField(image, TestChannelRecordField(16)), "FFFFFFFF00000045FFFFFFFFFFFFFFFF");
    EXPECT_EQ(FormatMHz(*ReadTestChannel(image, 1).rx, '.'), "460.10000");
    EXPECT_TRUE(ReadTestChannel(image, 2).empty);
    // Test channel 17 is out of range and reads as empty.
    EXPECT_TRUE(ReadTestChannel(image, 17).empty);
}

TEST(CustomBand, FirstIntermediateFrequencyDigits) {
    const struct {
        double mhz;
        const char* field;
    } cases[] = {{45.25, "2545"}, {5.25, "2505"}, {51.65, "6551"}, {50.0, "0050"},
                 {0.0, "0000"},   {-3.0, "0000"}, {120.0, "9999"}};
    // The MHz value is kept to two decimals as four BCD digits, stored low byte first: 45.25 gives
    // 45 25, stored as 2545. Values below zero give 0000 and values above 99.99 give 9999.
    for (const auto& c : cases) EXPECT_EQ(EncodeFirstIfField(c.mhz), c.field) << c.mhz;
    EXPECT_DOUBLE_EQ(*DecodeFirstIfField("6551"), 51.65);
    EXPECT_FALSE(DecodeFirstIfField("FFFF"));
}

TEST(CustomBand, BlockOfTheDefaultImageAndAWriteOfANewOne) {
    // Block layout: lower 4 bytes, upper 4 bytes, first IF 2 bytes, FFFF, and a final side byte,
    // where 00 means low side.
    std::string image = ImageWith({{0x0250, "25066044759360446551FFFF00"}});
    ASSERT_TRUE(CustomBandIsSet(image));
    const CustomBandBlock block = ReadCustomBand(image);
    EXPECT_EQ(ShowMHz(*block.lower), "446.00625");
    EXPECT_EQ(ShowMHz(*block.upper), "446.09375");
    EXPECT_DOUBLE_EQ(*block.firstIfMHz, 51.65);
    EXPECT_FALSE(block.highSideLo);

    WriteCustomBand(image, "400.00000", "420.00000", 45.25, true);
    EXPECT_EQ(image.size(), size_t(kImageChars));
    // The FFFF bytes between the IF and the side byte are kept, and the side byte becomes 01.
    EXPECT_EQ(image.substr(2 * 0x0250, 26), "00000040000000422545FFFF01");
    EXPECT_TRUE(ReadCustomBand(image).highSideLo);
    // An all-FF image has no custom band set.
    EXPECT_FALSE(CustomBandIsSet(ImageWith({})));
}

}  // namespace
}  // namespace nvc
