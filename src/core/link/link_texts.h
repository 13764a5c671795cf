#pragma once
// Texts of the link's own, for what the message catalogue has no message for: a pulled
// cable, a verification or a copy of the radio that failed, and how a write ended.
namespace nvc {

inline constexpr const char* kTextLineLost =
    "The connection to the radio was lost: the cable or adapter was disconnected. "
    "The transfer has stopped. Connect it again and start anew.";
// Followed by the names of the areas that differ and kTextVerifyFailedEnd.
inline constexpr const char* kTextVerifyFailed = "The radio does not hold what was written. It differs in: ";
inline constexpr const char* kTextVerifyFailedEnd = ". The frame log lists the addresses. Write again.";
// Followed by the reason and kTextBackupFailedEnd.
inline constexpr const char* kTextBackupFailed = "The copy of the radio could not be kept (";
inline constexpr const char* kTextBackupFailedEnd = "). Nothing was written.";
// The end of a good write, as the write window and the command line report it.
inline constexpr const char* kTextWritten = "written";
inline constexpr const char* kTextWrittenAndVerified = "written and verified";
inline constexpr const char* kTextNotWritten = "not written";
inline constexpr const char* kTextRead = "read";

}  // namespace nvc
