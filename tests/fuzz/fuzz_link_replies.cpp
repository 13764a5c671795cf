// A read, a write (with or without its verification) or a test data write of each edition
// against a radio whose replies the input damages. Whatever arrives, a read that completes
// holds a whole image, and unless a reply was forged it is the radio's memory; a verified
// write that completes left its image in the radio; a test data write that completes left
// the test data there.
#include "core/app/edition.h"
#include "core/image/hex_codec.h"
#include "core/image/memory_map.h"
#include "core/link/transfers.h"
#include "fuzz_line.h"

namespace nvc::fuzz {

namespace {

// The radio's memory between two addresses as hex text.
std::string RadioHex(const sim::VirtualRadio& radio, int from, int to) {
    return BytesToHex(radio.memory().data() + from, static_cast<size_t>(to - from));
}

}  // namespace

int FuzzLinkReplies(const uint8_t* data, size_t size) {
    FuzzInput input(data, size);
    const std::string& edition = PickEdition(input);
    AppState state = EditionState(edition);
    state.ProgramDir = ScratchFolder();  // no catalogue: the messages are empty texts
    const int transfer = input.Pick(4);

    // The radio holds the default image with empty channels and other test data than the
    // image written.
    std::string radioImage = state.CurrentImage;
    WriteField(radioImage, fields::ChannelBlock, RepeatText("F", fields::ChannelBlock.Chars()));
    for (int a = fields::TestDataBlock.address; a < kMemoryBytes; ++a) WriteByte(radioImage, Field{a, 1}, a & 0xFF);
    FuzzedLine line(input, MemoryOf(radioImage), EditionProfile(edition).echoingCable);
    DefaultAnswers boxes;
    FrameLog log;
    LinkSession session{line.control(), state, boxes, log};

    const std::string& image = state.CurrentImage;
    if (transfer == 0) {
        const ReadResult read = ReadRadio(session);
        Require(read.result.ok() == read.image.has_value(), "a read has an image exactly when it completed");
        if (!read.image) return 0;
        Require(read.image->size() == static_cast<size_t>(kImageChars), "a read image is 1024 bytes");
        if (!line.forged()) Require(*read.image == radioImage, "a read image is the radio's memory");
    } else if (transfer < 3) {
        const WriteResult written = WriteRadio(session, image, state.CurrentBandKey, WriteSafety{transfer == 2, {}});
        if (!written.ok() || transfer != 2) return 0;
        Require(written.verified, "a verified write that completed says so");
        if (!line.forged())
            Require(RadioHex(line.radio(), 0, fields::WritableArea.length) == ReadField(image, fields::WritableArea),
                    "a verified write is in the radio");
    } else {
        const TransferResult written = WriteTestData(session, image);
        if (!written.ok() || line.forged()) return 0;
        Require(RadioHex(line.radio(), kTestDataAddress, kMemoryBytes) == ReadField(image, fields::TestDataBlock),
                "written test data is in the radio");
    }
    return 0;
}

}  // namespace nvc::fuzz
