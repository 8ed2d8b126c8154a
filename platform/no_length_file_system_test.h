// An in-memory disk whose files cannot tell their length, as fstat failing
// on an open file would leave them: Length() is -1, reading still works.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/memory_file_system.h"

namespace quillon {

class NoLengthFileSystem : public MemoryFileSystem {
 public:
  std::unique_ptr<InputFile> OpenRead(std::string_view name, std::string* error) override {
    struct NoLength : InputFile {
      std::unique_ptr<InputFile> inner;
      int64_t Read(char* b, int64_t n) override { return inner->Read(b, n); }
      bool Seek(int64_t p) override { return inner->Seek(p); }
      int64_t Length() override { return -1; }
    };
    auto inner = MemoryFileSystem::OpenRead(name, error);
    if (!inner) return nullptr;
    auto file = std::make_unique<NoLength>();
    file->inner = std::move(inner);
    return file;
  }
};

}  // namespace quillon
