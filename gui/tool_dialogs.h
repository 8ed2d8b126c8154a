// The two tool dialogs, `ConstantsModule` and `Archive`: thin views over
// their models in tools/, shown modally from the main window's File menu.
#pragma once

#include <cstdint>
#include <vector>

class QWidget;

namespace quillon {
struct Session;
}  // namespace quillon

namespace quillon::gui {

// Each builds its model over the main window's file list (the files'
// table indices in list order) and shows the dialog until it closes.
void RunConstantsModuleDialog(QWidget* parent, Session& session,
                              const std::vector<int32_t>& file_order);
void RunArchiveDialog(QWidget* parent, Session& session, const std::vector<int32_t>& file_order);

}  // namespace quillon::gui
