/*
 * Builds the block-read frame and checks or locates its reply by comparing received hex text
 * against one header: 57, the address field, then 08.
 */
#include "core/link/block_frames.h"

#include "core/image/hex_codec.h"

namespace nvc {

std::string ReadFrame(int address) { return "52" + ToHexField(address, 2) + "08"; }

namespace {
std::string BlockHeader(int address) { return "57" + ToHexField(address, 2) + "08"; }
}  // namespace

bool IsBlockReply(const std::string& reply, int address) {
    // A 12-byte reply is 24 hex digits, and only its first kReplyDataOffset characters, the
    // header, are compared; the eight data bytes are not checked.
    return reply.size() == 2 * static_cast<size_t>(kReadReplyBytes) &&
           reply.compare(0, kReplyDataOffset, BlockHeader(address)) == 0;
}

ReplyStart StartOfBlock(int address) { return StartOfText(BlockHeader(address)); }

}  // namespace nvc
