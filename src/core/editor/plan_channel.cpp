/*
 * Turns the raw channel records of an image into PlanChannel values. ReadPlanChannel parses one
 * record, adds its scan membership and stamps its number. ReadUsedChannels walks channels 1 to
 * kChannelCount and keeps those in use. UncarriedSettingsNotes parses the same records again to
 * name the channels whose busy lockout or beat shift a plan cannot hold.
 */
#include "core/editor/plan_channel.h"

#include "core/app/settings_store.h"
#include "core/app/text_helpers.h"
#include "core/image/channel_record.h"
#include "core/image/memory_map.h"

namespace nvc {

namespace {

constexpr int kMsgBusyLockoutNotCarried = 8150;
constexpr int kMsgBeatShiftNotCarried = 8151;

}  // namespace

PlanChannel PlanOfRecord(const ChannelRecord& record, bool scan) {
    PlanChannel plan;
    // A record that is not in use, or is in use but has no receive frequency, gives the default
    // plan, still marked empty.
    if (!record.inUse || !record.rx) return plan;
    plan.empty = false;
    plan.rx = *record.rx;
    plan.tx = record.tx;
    plan.decode = record.decode;
    // Without a transmit frequency the encode code stays at its default.
    if (plan.tx) plan.encode = record.encode;
    plan.wide = record.wide;
    plan.highPower = record.highPower;
    plan.scan = scan;
    plan.busyLockout = record.busyLockout;
    plan.beatShift = record.beatShift;
    return plan;
}

PlanChannel ReadPlanChannel(const std::string& image, int channel) {
    // The location is set after PlanOfRecord, so an empty channel still reports its number.
    PlanChannel plan = PlanOfRecord(ParseChannelRecord(ReadChannelRecord(image, channel)), ReadScanMember(image, channel));
    plan.location = channel;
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

std::vector<std::string> UncarriedSettingsNotes(const AppState& state, const std::string& image) {
    std::string lockout, beatShift;
    // Builds a comma-separated list; for example, channels 2 and 5 give "2, 5".
    const auto add = [](std::string& list, int channel) { list += (list.empty() ? "" : ", ") + std::to_string(channel); };
    for (int n = 1; n <= kChannelCount; ++n) {
        const ChannelRecord record = ParseChannelRecord(ReadChannelRecord(image, n));
        if (!record.inUse) continue;
        if (record.busyLockout) add(lockout, n);
        if (record.beatShift) add(beatShift, n);
    }
    std::vector<std::string> notes;
    const MessageLookup catalogue = CatalogueLookup(state);
    if (!lockout.empty()) notes.push_back(FormatText(Msg(kMsgBusyLockoutNotCarried, {Lit(lockout)}), catalogue));
    if (!beatShift.empty()) notes.push_back(FormatText(Msg(kMsgBeatShiftNotCarried, {Lit(beatShift)}), catalogue));
    return notes;
}

}  // namespace nvc
