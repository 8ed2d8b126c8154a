// The source reader and both passes of the analysis on arbitrary bytes: the
// bytes are at once a form (text or binary, as their first bytes say) with
// its picture file, a module and a class module of a tiny project, read as
// a Visual Basic 3, a Visual Basic 4 and a Visual Basic 6 project (where
// they are a user control and a designer too).
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "fuzz/fuzz_project.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillon;
  if (size > kMaxSourceFileInput) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  for (FuzzProjectKind kind :
       {FuzzProjectKind::kMak, FuzzProjectKind::kVbp, FuzzProjectKind::kVbp6}) {
    FuzzSession t;
    OpenAndAnalyse(t, AddProjectAround(t, bytes, kind));
  }
  return 0;
}
