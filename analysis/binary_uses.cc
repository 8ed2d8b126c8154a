// Uses from binary files: one sweep over the file's bytes, word by word.
#include "analysis/binary_uses.h"

#include <string>
#include <unordered_map>
#include <vector>

#include "analysis/line_scanner.h"
#include "analysis/resolver.h"
#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/platform.h"

namespace quillon {

namespace {

// No name is longer; a longer run of letters is data.
constexpr size_t kLongestName = 255;
constexpr size_t kChunk = 64 * 1024;

}  // namespace

struct BinaryUseNames::Index {
  struct Names {
    std::vector<int32_t> procs;
    std::vector<int32_t> idents;
    int32_t last_file = 0;  // the file that named them last: each counts once per file
  };
  // Folded record names (as cut to their width) -> what they name.
  std::unordered_map<std::string, Names> by_name;
};

BinaryUseNames::BinaryUseNames(const Session& session) : index_(std::make_unique<Index>()) {
  const AnalysisTables& t = session.tables;
  for (int32_t p = 1; p <= t.ProcCount; ++p) {
    const ProcedureRecord& r = t.Procs[p];
    // A private procedure is out of another file's sight; every Declare is
    // callable from everywhere.
    if (r.IsDeclarations || !(r.IsPublic || r.IsDll)) continue;
    index_->by_name[ToLower1252(TrimRight(r.Name))].procs.push_back(p);
  }
  for (int32_t i = 1; i <= t.IdentCount; ++i) {
    const IdentifierRecord& r = t.IdentTable[i];
    if (r.IsGlobal) index_->by_name[ToLower1252(TrimRight(r.Name))].idents.push_back(i);
  }
}

BinaryUseNames::~BinaryUseNames() = default;

void BinaryUseNames::RecordUses(Session& session, int32_t file) {
  if (file < 1 || file > session.files.FileCount || session.platform.fs == nullptr) return;
  if (index_->by_name.empty()) return;
  {
    const FileRecord& f = session.files[file];
    if (!f.IsBasic || !f.IsBinary) return;
  }
  std::string error;
  std::unique_ptr<InputFile> input = session.platform.fs->OpenRead(session.files[file].Name, &error);
  if (!input) return;

  AnalysisTables& t = session.tables;
  Resolver resolver(session, file, true);
  auto use = [&](const std::string& word) {
    if (word.size() > kLongestName) return;
    auto it = index_->by_name.find(ToLower1252(word.substr(0, kNameWidth)));
    if (it == index_->by_name.end() || it->second.last_file == file) return;
    it->second.last_file = file;
    for (int32_t p : it->second.procs) {
      t.Procs[p].UsedInBinaryFile = true;
      resolver.AddFileDependency(file, t.Procs[p].FileIndex);
    }
    for (int32_t i : it->second.idents) {
      IdentifierRecord& r = t.IdentTable[i];
      ++r.References;
      r.UsedInBinaryFile = true;
      resolver.AddFileDependency(file, r.FileIndex);
    }
  };

  // A name stored with its length in the byte (or the 16-bit number) before
  // it ends where that length says, whatever byte follows it.
  auto use_run = [&](const std::string& run_word, size_t run_length, size_t stated) {
    use(run_word);
    if (stated >= 1 && stated < run_length && stated <= run_word.size()) {
      use(run_word.substr(0, stated));
    }
  };
  std::vector<char> buffer(kChunk);
  std::string word;  // the run of identifier bytes read so far; it may go on in the next chunk
  size_t run = 0;    // its whole length, which may pass what word keeps
  unsigned char before1 = 0, before2 = 0;  // the two bytes before the current byte
  size_t stated = 0;  // the length the bytes before the run give, 0 none
  while (!session.run.UserBreak) {
    const int64_t n = input->Read(buffer.data(), static_cast<int64_t>(buffer.size()));
    if (n <= 0) break;
    for (int64_t k = 0; k < n; ++k) {
      const unsigned char c = static_cast<unsigned char>(buffer[static_cast<size_t>(k)]);
      if (IsIdentChar(c)) {
        if (run == 0) stated = before1 != 0 ? before1 : before2;
        if (run++ <= kLongestName) word.push_back(static_cast<char>(c));
      } else if (run > 0) {
        use_run(word, run, stated);
        word.clear();
        run = 0;
      }
      before2 = before1;
      before1 = c;
    }
    session.Yield();
  }
  if (run > 0) use_run(word, run, stated);
}

}  // namespace quillon
