/*
 * Maps the radio-wide setting bytes to the values the window shows, and back again. Numeric bytes
 * pass through ReadInRange, which reads anything outside 0..highest as 0. The revert channel goes
 * through the kRevertCodes table. Function and power bytes are handled bit by bit with ReadBit and
 * WriteBit.
 */
#include "core/image/radio_settings.h"

#include <array>

#include "core/image/memory_map.h"

namespace nvc {

namespace {

int ReadInRange(const std::string& image, Field field, int highest) {
    const int value = ReadByte(image, field);
    // A stored 0x0B (11) for the 0..10 timer reads as 0, as does any negative result from
    // ReadByte.
    return value >= 0 && value <= highest ? value : 0;
}

// Stored revert code of each list position.
constexpr std::array<int, 6> kRevertCodes = {5, 6, 1, 2, 3, 4};

constexpr int kBeepBit = 0, kPowerSaveBit = 1;
constexpr int kHighPowerBit = 0, kSwitchingAllowedBit = 1, kSelectableBit = 2;

}  // namespace

int ReadTotTimer(const std::string& image) { return ReadInRange(image, fields::TotTimer, 10); }
int ReadTotPreAlert(const std::string& image) { return ReadInRange(image, fields::TotPreAlert, 10); }
int ReadTotRekeyTime(const std::string& image) { return ReadInRange(image, fields::TotRekeyTime, 60); }
int ReadTotResetTime(const std::string& image) { return ReadInRange(image, fields::TotResetTime, 15); }
int ReadPriorityChannel(const std::string& image) {
    return ReadInRange(image, fields::PriorityChannel, kChannelCount);
}

void WritePriorityChannel(std::string& image, int channel) {
    // Out-of-range channels store 0 rather than being clamped, so 17 becomes none.
    WriteByte(image, fields::PriorityChannel, channel >= 1 && channel <= kChannelCount ? channel : 0);
}

int RevertListPosition(int storedCode) {
    for (size_t position = 0; position < kRevertCodes.size(); ++position)
        if (kRevertCodes[position] == storedCode) return static_cast<int>(position);
    return 0;
}

int RevertCodeOfPosition(int position) {
    // Any out-of-range position stores code 5, the code of position 0.
    if (position < 0 || position >= static_cast<int>(kRevertCodes.size())) return kRevertCodes[0];
    return kRevertCodes[static_cast<size_t>(position)];
}

int ReadRevertListPosition(const std::string& image) {
    return RevertListPosition(ReadByte(image, fields::RevertChannel));
}

void WriteRevertListPosition(std::string& image, int position) {
    WriteByte(image, fields::RevertChannel, RevertCodeOfPosition(position));
}

FunctionSettings ReadFunctionSettings(const std::string& image) {
    return {ReadBit(image, fields::FunctionBits, kBeepBit) == 1,
            ReadBit(image, fields::FunctionBits, kPowerSaveBit) == 1};
}

void WriteFunctionSettings(std::string& image, const FunctionSettings& settings) {
    WriteBit(image, fields::FunctionBits, kBeepBit, settings.beep ? 1 : 0);
    WriteBit(image, fields::FunctionBits, kPowerSaveBit, settings.powerSave ? 1 : 0);
}

PowerSettings ReadPowerSettings(const std::string& image) {
    PowerSettings settings;
    // Bit 2 is checked first, so a byte 05 reads as selectable even though bit 0 is set.
    if (ReadBit(image, fields::PowerBits, kSelectableBit) == 1)
        settings.choice = PowerChoice::Selectable;
    else if (ReadBit(image, fields::PowerBits, kHighPowerBit) == 1)
        settings.choice = PowerChoice::AllHigh;
    else
        settings.choice = PowerChoice::AllLow;
    // A set bit 1 means switching is allowed, so a clear bit reads as inhibited.
    settings.inhibitSwitching = ReadBit(image, fields::PowerBits, kSwitchingAllowedBit) == 0;
    return settings;
}

void WritePowerSettings(std::string& image, const PowerSettings& settings) {
    // Each WriteBit reads and rewrites the byte, so the three calls apply in turn and bits 3..7
    // stay as stored; only AllLow clears bit 0.
    WriteBit(image, fields::PowerBits, kHighPowerBit, settings.choice == PowerChoice::AllLow ? 0 : 1);
    WriteBit(image, fields::PowerBits, kSwitchingAllowedBit, settings.inhibitSwitching ? 0 : 1);
    WriteBit(image, fields::PowerBits, kSelectableBit, settings.choice == PowerChoice::Selectable ? 1 : 0);
}

}  // namespace nvc
