// An alignment session of each edition driven through any sequence of its operations
// against a radio whose replies the input damages. A session that failed sends nothing
// more, and only an exit that succeeded changes the image, and then only the alignment
// bytes 03EE..03FF.
#include "core/app/edition.h"
#include "core/image/memory_map.h"
#include "core/link/alignment_session.h"
#include "fuzz_line.h"

namespace nvc::fuzz {

namespace {

constexpr int kFirstAlignmentByte = 0x03EE;

// Runs one operation chosen by the input; false when it reports a failed exchange.
bool Operate(AlignmentSession& session, FuzzInput& input) {
    switch (input.Pick(16)) {
        case 0: session.SelectChannel(input.Pick(18) - 1); return true;
        case 1: session.SelectSignalling(input.Pick(42) - 1); return true;
        case 2: return session.Input();
        case 3: return session.Transmit();
        case 4: return session.Receive();
        case 5: return session.Toggle();
        case 6: return session.EnterAdjustMode();
        case 7: session.LeaveAdjustMode(); return true;
        case 8: return session.Adjust(input.Pick(kAlignmentItemCount));
        case 9: return session.SendValue(input.Byte());
        case 10: return session.Confirm(input.Byte());
        case 11: return session.Cancel();
        case 12: return session.PollReadBack().has_value() || !session.over();
        case 13: return session.Exit();
        default: return true;  // the technician waits
    }
}

}  // namespace

int FuzzAlignmentReplies(const uint8_t* data, size_t size) {
    // Edition, the length of the operations' part, the operations, then the line's part.
    FuzzInput input(data, size);
    const std::string& edition = PickEdition(input);
    FuzzInput operations = input.Take(input.Byte());
    AppState state = EditionState(edition);
    state.ProgramDir = ScratchFolder();
    state.PortName = "/dev/fuzzed";
    state.ReadFromRadio = true;
    std::string radioImage = state.CurrentImage;
    for (int a = kFirstAlignmentByte; a < kMemoryBytes; ++a) WriteByte(radioImage, Field{a, 1}, (a * 37) & 0xFF);
    FuzzedLine line(input, MemoryOf(radioImage), EditionProfile(edition).echoingCable);
    DefaultAnswers boxes;
    FrameLog log;
    LinkSession link{line.control(), state, boxes, log};
    AlignmentSession session(link, state);

    const std::string before = state.CurrentImage;
    bool exitedWell = session.Open();
    for (int steps = 0; !session.over() && !operations.empty() && steps < 64; ++steps)
        exitedWell = Operate(session, operations);
    if (!session.over()) exitedWell = session.Exit();

    const size_t sent = line.control().sentFrames.size();
    Require(!session.Input() && !session.Exit(), "an ended session does nothing more");
    Require(line.control().sentFrames.size() == sent, "an ended session sends nothing");
    Require(!line.control().PortOpen(), "the port is closed at the end");
    const std::string& after = state.CurrentImage;
    Require(after.size() == before.size(), "the image keeps its length");
    if (!exitedWell) {
        Require(after == before, "a failed exchange never stores alignment values");
        return 0;
    }
    const size_t alignment = static_cast<size_t>(2 * kFirstAlignmentByte);
    Require(after.compare(0, alignment, before, 0, alignment) == 0, "an exit stores only the alignment values");
    return 0;
}

}  // namespace nvc::fuzz
