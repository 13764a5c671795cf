// The libFuzzer program fuzz_<input>: hands every input to the entry of NVC_FUZZ_INPUT.
#include <cstdlib>
#include <cstring>
#include <iostream>

#include "fuzz_entries.h"

namespace {

nvc::fuzz::FuzzEntry Entry() {
    for (const nvc::fuzz::NamedEntry& named : nvc::fuzz::FuzzEntries())
        if (std::strcmp(named.input, NVC_FUZZ_INPUT) == 0) return named.entry;
    std::cerr << "no fuzz entry for " << NVC_FUZZ_INPUT << '\n';
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const nvc::fuzz::FuzzEntry entry = Entry();
    try {
        return entry(data, size);
    } catch (const nvc::fuzz::FuzzFailure& failure) {
        // An invariant that does not hold is a finding like a crash: libFuzzer keeps the input.
        std::cerr << "invariant broken: " << failure.what() << '\n';
        std::abort();
    }
}
