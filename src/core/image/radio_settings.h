#pragma once
// The radio-wide settings at 0260..0264 and 03C0..03C7 with their read-back rules: a
// stored value outside its range reads as the "off" / "none" choice, and bit fields keep
// the bits no setting names.
#include <string>

namespace nvc {

// Time-out timer steps of 30 s (0 off, 1..10); other values read as 0.
int ReadTotTimer(const std::string& image);
// Seconds before time-out (0 off, 1..10); other values read as 0.
int ReadTotPreAlert(const std::string& image);
// Seconds (0 off, 1..60); other values read as 0.
int ReadTotRekeyTime(const std::string& image);
// Seconds (0 off, 1..15); other values read as 0.
int ReadTotResetTime(const std::string& image);
// Channel 1..16, or 0 for none (also for any other stored value).
int ReadPriorityChannel(const std::string& image);
// Channel 1..16 or 0 for none; other numbers store 0.
void WritePriorityChannel(std::string& image, int channel);

// The revert channel list shows the stored codes 5, 6, 1, 2, 3, 4 at positions 0..5.
// An unknown code is position 0; an unknown position is code 5.
int RevertListPosition(int storedCode);
int RevertCodeOfPosition(int position);
int ReadRevertListPosition(const std::string& image);
void WriteRevertListPosition(std::string& image, int position);

// Key beep (bit 0) and power save (bit 1) of the function byte.
struct FunctionSettings {
    bool beep = false;
    bool powerSave = false;
};
FunctionSettings ReadFunctionSettings(const std::string& image);
void WriteFunctionSettings(std::string& image, const FunctionSettings& settings);

// The power list positions of the main form.
enum class PowerChoice { AllHigh = 0, AllLow = 1, Selectable = 2 };
struct PowerSettings {
    PowerChoice choice = PowerChoice::AllHigh;
    bool inhibitSwitching = false;  // shown inverted from bit 1
};
// Bit 2 set: selectable; otherwise bit 0 decides all high or all low.
PowerSettings ReadPowerSettings(const std::string& image);
// Bit 0 = not all low, bit 1 = switching allowed, bit 2 = selectable; bits 3..7 kept.
void WritePowerSettings(std::string& image, const PowerSettings& settings);

}  // namespace nvc
