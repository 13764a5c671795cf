#include "core/link/block_frames.h"

#include "core/image/hex_codec.h"

namespace nvc {

std::string ReadFrame(int address) { return "52" + ToHexField(address, 2) + "08"; }

bool IsBlockReply(const std::string& reply, int address) {
    return reply.size() == 2 * static_cast<size_t>(kReadReplyBytes) &&
           reply.compare(0, kReplyDataOffset, "57" + ToHexField(address, 2) + "08") == 0;
}

}  // namespace nvc
