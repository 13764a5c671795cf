/*
 * Reads and writes the test channel table: the first 16 hex characters of a record hold a receive
 * and a transmit frequency field of 8 characters each, decoded through DecodeFrequency. Building a
 * record joins both encoded texts and 16 F characters. The whole table is written as one field.
 */
#include "core/image/test_channels.h"

#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"

namespace nvc {

TestChannel ParseTestChannelRecord(const std::string& recordText) {
    TestChannel channel;
    if (recordText.size() < 16) return channel;
    const std::string frequencies = recordText.substr(0, 16);
    // Only all-F or all-0 frequency bytes mark a record as empty; any other text is decoded.
    if (frequencies == RepeatText("F", 16) || frequencies == RepeatText("0", 16)) return channel;
    channel.empty = false;
    channel.rx = DecodeFrequency(frequencies.substr(0, 8));
    channel.tx = DecodeFrequency(frequencies.substr(8, 8));
    return channel;
}

TestChannel ReadTestChannel(const std::string& image, int record) {
    if (record < 1 || record > kTestChannelCount) return {};
    return ParseTestChannelRecord(ReadField(image, TestChannelRecordField(record)));
}

std::string BuildTestChannelRecord(const TestChannelTexts& texts) {
    return EncodeFrequencyField(texts.rxText) + EncodeFrequencyField(texts.txText) + RepeatText("F", 16);
}

void WriteTestChannelTable(std::string& image, const std::array<TestChannelTexts, kTestChannelCount>& rows) {
    std::string table;
    for (const TestChannelTexts& row : rows) table += BuildTestChannelRecord(row);
    WriteField(image, fields::TestChannelTable, table);
}

}  // namespace nvc
