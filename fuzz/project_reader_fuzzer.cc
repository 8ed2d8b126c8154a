// The project file readers (.MAK, .VBP and .VBG) on arbitrary bytes. The reader
// picks the format from the text, so one target covers both; the disk holds
// files the project may name, so found and missing files both occur.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/fuzz_project.h"
#include "project/project_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace quillon;
  if (size > kMaxProjectFileInput) return 0;
  FuzzSession t;
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  for (const char* name : {"/P/FORM1.FRM", "/P/FORM1.FRX", "/P/MODULE1.BAS", "/P/CLASS1.CLS",
                           "/P/SUB/UTIL.BAS", "/COMMON/SHARED.BAS", "/P/LOCAL.OCX",
                           "/P/UCDIAL.CTL", "/P/UCDIAL.CTX", "/P/DEDATA.DSR", "/P/DEDATA.DCA"}) {
    t.fs.AddFile(name, "");
  }
  t.fs.AddFile(kFuzzMak, bytes);
  t.session.project.FileName = kFuzzMak;
  ReadProjectFile(t.session.Context(), kFuzzMak);
  // The same bytes as a project group name its members.
  std::vector<std::string> members;
  ReadProjectGroup(t.platform, kFuzzMak, &members);
  return 0;
}
