// The view of the procedure list window `ProcListDialog`: the complex or
// deeply nested procedures, made for each use and shown modally.
#pragma once

#include "browse/proc_list_model.h"

class QWidget;

namespace quillon::gui {

// `ShowComplexList` / `ShowLoopList`: fills the model and shows the dialog
// over the active window until View or Close.
void RunProcListDialog(QWidget* parent, ProcListModel& model, ProcListKind kind);

}  // namespace quillon::gui
