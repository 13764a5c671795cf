#pragma once
// The three transfers the windows and the command line run: read the whole memory,
// write 0000-03D7, write the 24 test data bytes; and the write's dry run.
// Each shows its messages through the session's message boxes and returns what
// happened as a value; progress goes to the session's block callback. A stop requested
// through the session (LinkSession::stop) ends a transfer between frames, shows nothing
// and says in its result what the radio now holds.
#include <optional>
#include <string>
#include <vector>

#include "core/image/memory_areas.h"
#include "core/image/memory_map.h"
#include "core/link/handshake.h"

namespace nvc {

inline constexpr int kReadBlocks = 128;    // 0000 .. 03F8
inline constexpr int kWriteBlocks = 123;   // 0000 .. 03D0
inline constexpr int kTestDataBlocks = 3;  // 03E8, 03F0, 03F8
inline constexpr int kTestDataAddress = fields::TestDataBlock.address;

enum class TransferStatus {
    Completed,
    Failed,    // a message was shown (see `message`), the port is closed unless noted
    Declined,  // write: band question answered No
    Refused,   // test data: unrecognised radio, nothing shown
    Stopped    // stopped on request after the frame in flight; the radio's session ended,
               // the port closed, nothing shown
};

// What a transfer has done to the radio's memory.
enum class RadioContents {
    Untouched,      // nothing was sent that changes it (reads, or stopped before the first block)
    PartlyWritten,  // some blocks went out, not all were acknowledged: the radio needs writing again
    Written         // every block was acknowledged
};

struct TransferResult {
    TransferStatus status = TransferStatus::Failed;
    int message = 0;     // catalogue number shown for the failure, 0 if none
    std::string detail = {};  // e.g. why the port could not be opened, or what a check found
    std::string text = {};    // the link's own text shown for a failure without a catalogue message
    std::string radioBandKey = {};  // the band the radio reported, once it has
    double seconds = 0;        // from the start of the transfer to its end
    RadioContents radio = RadioContents::Untouched;
    int blocksWritten = 0;  // blocks the radio acknowledged, of blocksToWrite
    int blocksToWrite = 0;  // 0 for a read
    bool checkCut = false;  // a write's read-back ended before it had read everything back
    bool ok() const { return status == TransferStatus::Completed; }
};

// What a write does around its blocks to keep the user's data safe.
struct WriteSafety {
    // Read 0000-03D7 back in the same session after the last block and compare it byte
    // for byte with what was written; a difference fails the write.
    bool verify = false;
    // Before any block is written, read the radio's whole memory and keep it as a
    // parameter file in this folder (see radio_backup.h); a copy that cannot be read
    // or kept stops the write before anything is written.
    std::optional<std::string> backupFolder = {};
};

struct WriteResult : TransferResult {
    std::optional<std::string> backupPath;    // the copy of the radio kept before writing
    bool verified = false;                    // read back and found equal
    std::vector<AreaDifference> differences;  // what the verification found otherwise
};

struct ReadResult {
    TransferResult result;
    // The complete new image (2048 characters); only present when the read completed.
    std::optional<std::string> image;
};

// Opens the port (message 3012 if it cannot be opened), handshake, 128 'R' blocks
// each acknowledged, closing frames. A PMR446 edition stops with message 3021
// on a channel frequency outside its eight channels, leaving the port open.
ReadResult ReadRadio(LinkSession& session);
// Opens the port (3012), handshake and band question, the backup read, 123 'W' blocks of
// `image` from 0000, the verification read, closing frames. A reply other than 06 stops
// with message 3013; a verification that finds differences names their areas in its text
// and logs their addresses ("V:" lines).
WriteResult WriteRadio(LinkSession& session, const std::string& image, const std::string& imageBandKey,
                       const WriteSafety& safety = {});
// Logs the frames a write of `image` would send, each answered "R:06", and reports
// every block; needs no port.
void DryRunWrite(FrameLog& log, const BlockCallback& onBlock, const std::string& image);
// Configures the port without RTS/DTR and opens it (message 3020 on failure),
// handshake, the three test data blocks of `image`, port closed, message 7004.
TransferResult WriteTestData(LinkSession& session, const std::string& image);

// What a completed read does to the program: the image becomes current and saved,
// is marked as read from the radio, has no file, and its band is detected.
void AdoptReadImage(AppState& state, const std::string& image);

}  // namespace nvc
