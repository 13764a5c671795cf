#include "core/editor/plan_channel.h"

#include "core/image/channel_record.h"
#include "core/image/memory_map.h"
#include "core/image/tone_field.h"

namespace nvc {

PlanChannel ReadPlanChannel(const std::string& image, int channel) {
    PlanChannel plan;
    plan.location = channel;
    const ChannelRecord record = ParseChannelRecord(ReadChannelRecord(image, channel));
    if (!record.inUse || !record.rxMHz) return plan;
    plan.empty = false;
    plan.rxMHz = *record.rxMHz;
    plan.txMHz = record.txMHz;
    plan.decode = DecodeCode(record.decodeField, "");
    if (plan.txMHz) plan.encode = DecodeCode(record.encodeField, "");
    plan.wide = record.wide;
    plan.highPower = record.highPower;
    plan.scan = ReadScanMember(image, channel);
    return plan;
}

std::vector<PlanChannel> ReadUsedChannels(const std::string& image) {
    std::vector<PlanChannel> used;
    for (int n = 1; n <= kChannelCount; ++n) {
        PlanChannel channel = ReadPlanChannel(image, n);
        if (!channel.empty) used.push_back(channel);
    }
    return used;
}

}  // namespace nvc
