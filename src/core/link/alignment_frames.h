#pragma once
// The frames of the alignment mode and what the radio answers to them. The computer puts
// the radio on a test channel with a signalling, switches it between receive and
// transmit, and sends each alignment value as a one-byte frame after the value command
// of its item.
#include <string>

namespace nvc {

// How the radio answers an item's value frame.
enum class ValueReply {
    Ack,         // "06"
    ThreeBytes,  // three bytes whose content is not judged (items 7, 8, 9)
    ReadBack,    // read-back item: the value frame is not used, the value is read (items 14, 15)
};

// What the radio is sent for item 0..15; where the item's value lives in the image and
// its name are in core/image/test_data.h.
struct AlignmentCommand {
    const char* code;          // of the code pair "4B" + code + "01" / "02"; empty for read-back items
    const char* valueCommand;  // first byte of the value frame
    int codePairs;             // how often the code pair is sent (item 9: twice)
    bool secondSet;            // "6E" goes before the code pair (items 12, 13)
    ValueReply reply;
};

inline constexpr int kFirstReadBackItem = 14;

// Item 0..15.
const AlignmentCommand& AlignmentCommandOf(int item);
inline bool IsReadBackItem(int item) { return item >= kFirstReadBackItem; }

namespace align_frames {
inline constexpr const char* kEntry = "0C949A950C2A37";  // the alignment mode's entry code
inline constexpr const char* kStartTransmit = "4B1101";
inline constexpr const char* kStopTransmit = "4B1102";
inline constexpr const char* kSecondSet = "6E";
inline constexpr const char* kSignallingOff = "53FFFF";
inline constexpr const char* kAck = "06";
// The two frames of the adjust bracket: before an item is adjusted and after it.
inline constexpr const char* kBracket[] = {"4B1301", "4B1701", "4B1302", "4B1702"};
}  // namespace align_frames

// "43" + the channel number's decimal digits as the byte's two hex digits (channel 7:
// "4307", channel 12: "4312"), from the last two characters of "00" + the list text;
// "43FF" when there is no channel.
std::string SelectChannelFrame(const std::string& channelText);
// "53" + "FFFF" for no signalling (index 0 or none), the tone in tenths of a hertz as four
// decimal digits ("0885" for 88.5 Hz), or "8023" for D023N; index into SignallingList.
std::string SignallingFrame(int signallingIndex);
// "4B" + code + "01" or "02".
std::string CodePairFrame(const std::string& code, int half);
// The item's value command followed by the byte of the value (inverted for items 7-9).
std::string ValueFrame(int item, int value);
// The item's value command followed by `operation` (read-back: "0A" start, "0B" read, "06" confirm).
std::string ReadBackFrame(int item, const char* operation);

}  // namespace nvc
