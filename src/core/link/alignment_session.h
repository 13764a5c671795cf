#pragma once
// The alignment mode of a connected radio, from the opening (port, handshake, the reads
// of the channel area and the test data, the entry frames) to the exit that stores the
// sixteen alignment values into the image. The desktop dialog and the command line both
// drive this one session: it sends the frames and keeps the values, they show them.
//
// Every operation that talks to the radio returns false when a transaction failed: the
// failure has been reported (message 3009, or the opening's own message), the port is
// closed and the session is over. An over session sends nothing more and stores nothing.
#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core/app/app_state.h"
#include "core/image/test_data.h"
#include "core/link/transact.h"

namespace nvc {

// The read-back items are read once a second while polling.
inline constexpr int kReadBackIntervalMs = 1000;

// One entry of the channel list: a test channel whose frequencies are not all FF.
using AlignmentValues = std::array<int, kAlignmentItemCount>;

struct AlignmentChannel {
    std::string number;  // "%d", from 1
    std::string rxText;  // "%9.5f", empty when the field is FFFFFFFF
    std::string txText;
};

// The non-empty records of the image's test channel table, in table order.
std::vector<AlignmentChannel> AlignmentChannels(const std::string& image);
// The transmit frequency tied to items 1 to 6 (low end, middle, high end of the band,
// "%9.5f"); nothing for the other items.
std::optional<std::string> AlignmentBandFrequency(const AppState& state, int item);

class AlignmentSession {
public:
    // `link` talks through its control; `state` is the same state the link reads, and
    // its CurrentImage gives the test channels and receives the values at exit.
    AlignmentSession(LinkSession& link, AppState& state);

    // Configures and opens the port (message 3020 when it cannot be opened), runs the
    // handshake (an unknown radio: message 3006), reads 0010..009F and 03E8..03FF, takes
    // the sixteen values from the test data read and puts the radio into alignment mode
    // on the first test channel without signalling.
    bool Open();

    const std::vector<AlignmentChannel>& channels() const { return channels_; }
    int channelIndex() const { return channelIndex_; }
    // -1 or an index of channels(); sends nothing.
    void SelectChannel(int index);
    int signallingIndex() const { return signallingIndex_; }
    // An index into SignallingList (0: no signalling); sends nothing.
    void SelectSignalling(int index);

    bool receiving() const { return receiving_; }
    // Channel, signalling and receive: the radio takes the choices and listens.
    bool Input();
    // Channel, signalling and transmit, unless already transmitting.
    bool Transmit();
    // Receive, unless already receiving.
    bool Receive();
    // Transmit when receiving, else receive.
    bool Toggle();

    bool adjustMode() const { return adjustMode_; }
    // Sends channel and signalling and enters adjust mode; leaving sends nothing.
    bool EnterAdjustMode();
    void LeaveAdjustMode();

    // The item being adjusted, if any.
    std::optional<int> adjustingItem() const { return adjusting_; }
    // Starts adjusting item 0..15 (in adjust mode, no item adjusted): items 0 to 13 get
    // the adjust bracket, their code pair and their current value; items 14 and 15 start
    // reading back.
    bool Adjust(int item);
    // Items 0 to 13: sends the value frame of `value` (0..255) at once.
    bool SendValue(int value);
    // OK. Items 0 to 13: keeps `value` as the item's value, sends it and ends the
    // adjustment. Items 14 and 15: confirms the item and keeps `value` (the last reading).
    bool Confirm(int value);
    // Items 0 to 13: sends the value the item had before and ends the adjustment.
    bool Cancel();
    // Items 14 and 15: the radio's current reading, through the silent transaction;
    // nothing when the read failed (no message, port closed, session over).
    std::optional<int> PollReadBack();

    // Reads 03F8 once more and acknowledges it; on success stores the sixteen values into
    // the image. The port is closed either way.
    bool Exit();

    const AlignmentValues& values() const { return values_; }
    bool over() const { return over_; }

private:
    bool Send(const std::string& frame, int count = 1, const std::string& expected = "06");
    bool SendAll(std::initializer_list<std::string> frames);
    bool ReadBlocks(int firstAddress, int blocks, std::string& radioImage);
    bool SendBracket();
    bool EndAdjustment();
    std::string ChannelFrame() const;
    std::string CurrentSignallingFrame() const;

    LinkSession& link_;
    AppState& state_;
    std::vector<AlignmentChannel> channels_;
    int channelIndex_ = -1;
    int signallingIndex_ = 0;
    bool receiving_ = true;
    bool adjustMode_ = false;
    std::optional<int> adjusting_;
    AlignmentValues values_{};
    bool over_ = false;
};

}  // namespace nvc
