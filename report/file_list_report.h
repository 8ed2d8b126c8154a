// The file list: every file by its path (or with its full details), in the
// order of the main window's list or grouped by extension.
#pragma once

#include <cstdint>
#include <vector>

#include "report/list_dialogs.h"

namespace quillon {

struct Session;
class OutputWriter;

// `list_order` holds the file indices in the order the main window lists
// them; empty means file-table order.
void FileListReport(Session& session, OutputWriter& out, const FileListOptions& options,
                    const std::vector<int32_t>& list_order = {});

}  // namespace quillon
