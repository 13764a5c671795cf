#pragma once
// Lays the channel sheet out on one page of a paged device (a PDF writer or a printer),
// scaled down as far as it needs to fit.
#include <string>

#include "core/editor/channel_sheet.h"

class QPagedPaintDevice;

namespace nvc {

// False when the device cannot be painted on (for a PDF: the file cannot be created).
bool PaintChannelSheet(const ChannelSheet& sheet, QPagedPaintDevice& device);
// One A4 page; false when the file cannot be written.
bool WriteChannelSheetPdf(const ChannelSheet& sheet, const std::string& path);

}  // namespace nvc
