#pragma once
// The memory cut into the areas a technician names: channels, test channels, the custom
// band, scan settings and list, radio settings, band identifier, test data, and the
// unnamed stretches between them. Used to say where two images differ.
#include <string>
#include <vector>

#include "core/app/core_text.h"
#include "core/image/memory_map.h"

namespace nvc {

struct MemoryArea {
    Field field;
    CoreText name;  // "channel 3", "radio settings", ...; "memory" for an unnamed stretch
};

// Every area of the memory, in address order, covering 0000-03FF without gaps.
const std::vector<MemoryArea>& MemoryAreas();

// One area that differs, with the differing bytes as address ranges ("0031-0032", "0035").
struct AreaDifference {
    MemoryArea area;
    std::vector<std::string> ranges;
    // "channel 3 (0030-003F): 0031-0032, 0035", the name in the language of `lookup`.
    std::string Describe(const MessageLookup& lookup) const;
};

// The areas within `range` whose bytes differ between the two images, in address order.
// A byte missing from either image (a short image) counts as differing.
std::vector<AreaDifference> CompareImages(const std::string& expected, const std::string& actual, Field range);

}  // namespace nvc
