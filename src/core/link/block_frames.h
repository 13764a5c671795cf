#pragma once
// The frames that move memory in blocks of 8 bytes, and the reply to a block read.
#include <string>

#include "core/link/frame_exchange.h"

namespace nvc {

inline constexpr int kBlockBytes = 8;
inline constexpr int kBlockDigits = 2 * kBlockBytes;
inline constexpr int kReadReplyBytes = 12;  // 57 A_hi A_lo 08 D0..D7
inline constexpr int kReplyDataOffset = 8;  // characters of the four header bytes

// "52" + address + "08": read the block at `address`.
std::string ReadFrame(int address);
// True when `reply` is the block asked for: 57, the same address, 08, then eight data
// bytes. Anything else (a stray byte in front, another block) is no answer to the frame.
bool IsBlockReply(const std::string& reply, int address);
// Where the reply to the 'R' frame for `address` begins: at its header (57, the address,
// 08), behind any bytes nobody asked for.
ReplyStart StartOfBlock(int address);

}  // namespace nvc
