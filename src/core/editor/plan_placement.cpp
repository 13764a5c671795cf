/*
 * Decides which channel each chosen row of a parsed plan goes to. A row goes by its Location
 * column, by its row number when there is no such column, or to consecutive channels from the one
 * the user picks. PlaceRows gathers placed rows and skipped rows, with their reasons, into one
 * ChannelCsv. NumberedFromZero spots plans whose Location values start at 0.
 */
#include "core/editor/plan_placement.h"

#include <map>

#include "core/app/number_text.h"
#include "core/editor/editor_messages.h"
#include "core/image/memory_map.h"

namespace nvc {

namespace {

bool AllDigits(const std::string& text) {
    return !text.empty() && text.find_first_not_of("0123456789") == std::string::npos;
}

// The channel a row names by its Location (or, without that column, by its place in the
// file), or why it names none.
int ChannelByLocation(const ChannelPlan& plan, const PlanRow& row, CoreText* reason) {
    if (!plan.hasLocation) {
        // The row number is returned even when it is past the last channel; the reason set here is
        // what makes PlaceRows skip the row.
        if (row.number > kChannelCount) *reason = Msg(kMsgRowBeyondChannels, {Lit(row.number), Lit(kChannelCount)});
        return row.number;
    }
    if (!AllDigits(row.location)) {
        *reason = Msg(kMsgBadLocation, {Lit(row.location)});
        return 0;
    }
    // A text longer than six digits is taken as -1 without being read. For example, "0000017"
    // fails the range check below.
    const int channel = row.location.size() > 6 ? -1 : ReadInteger(row.location);
    if (channel < 1 || channel > kChannelCount) {
        *reason = Msg(kMsgChannelBeyond, {Lit(row.location), Lit(kChannelCount)});
        return 0;
    }
    return channel;
}

}  // namespace

ChannelCsv PlaceRows(const ChannelPlan& plan, const PlanPlacement& placement) {
    ChannelCsv csv;
    csv.error = plan.error;
    csv.layout = plan.layout;
    std::map<int, int> taken;  // channel -> line of the row taken for it
    int next = placement.firstChannel;
    for (const PlanRow& row : plan.rows) {
        if (placement.rows && !placement.rows->count(row.number)) continue;
        CoreText reason;
        int channel = 0;
        if (placement.firstChannel > 0) {
            // next advances before the row's own read error is checked. A row skipped for that
            // error still uses up its channel, so the third chosen row from channel 5 goes to 7 or
            // is skipped.
            channel = next++;
            if (channel > kChannelCount) {
                reason = Msg(kMsgChannelBeyond, {Lit(channel), Lit(kChannelCount)});
                channel = 0;
            }
        } else {
            channel = ChannelByLocation(plan, row, &reason);
            // Repeats are checked only when placing by Location. The first row keeps the channel,
            // and each later row is skipped with the line that took it.
            if (reason.Empty() && taken.count(channel)) reason = Msg(kMsgChannelGivenAgain, {Lit(channel), Lit(taken[channel])});
        }
        const bool placed = reason.Empty();
        // A row that has a channel but does not read is skipped with that channel kept in its
        // entry; rows without a channel record 0.
        if (placed) reason = row.error;
        if (!reason.Empty()) {
            csv.skipped.push_back({row.read.line, reason, placed ? channel : 0});
            continue;
        }
        taken[channel] = row.read.line;
        csv.rows.push_back(row.read);
        csv.rows.back().channel.location = channel;
    }
    return csv;
}

bool NumberedFromZero(const ChannelPlan& plan) {
    if (!plan.hasLocation) return false;
    for (const PlanRow& row : plan.rows)
        if (AllDigits(row.location) && row.location.size() <= 6 && ReadInteger(row.location) == 0) return true;
    return false;
}

}  // namespace nvc
