// Finding the project's icon form.
#include "analysis/icon_form.h"

#include "analysis/session.h"
#include "platform/codepage.h"

namespace quillon {

// A last_file beyond the table is cut to FileCount, and one below 1 finds nothing.
int32_t IconFormFile(const Session& session, int32_t last_file) {
  std::string_view icon_form = Trim(session.project.IconForm);
  if (icon_form.empty()) return 0;
  for (int32_t i = 1; i <= last_file && i <= session.files.FileCount; ++i) {
    const FileRecord& f = session.files[i];
    // Case and surrounding blanks do not matter; if two forms share the name, the lower index
    // wins.
    if (f.IsForm && EqualsNoCaseTrimmed(Trim(f.FormName), icon_form)) return i;
  }
  return 0;
}

int32_t IconFormFile(const Session& session) {
  return IconFormFile(session, session.files.FileCount);
}

}  // namespace quillon
