#pragma once
// How a transfer ended, as the write window and the command line report it.
namespace nvc {

inline constexpr const char* kTextWritten = "written";
inline constexpr const char* kTextWrittenAndVerified = "written and verified";
inline constexpr const char* kTextNotWritten = "not written";
inline constexpr const char* kTextRead = "read";

}  // namespace nvc
