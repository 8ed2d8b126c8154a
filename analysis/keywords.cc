// The frequent-keyword table: words the reference pass need not resolve,
// read from "freqkeyw.txt" among the files the program ships.
#include <algorithm>
#include <string>

#include "analysis/session.h"
#include "analysis/tables.h"
#include "platform/codepage.h"
#include "platform/file_system.h"
#include "platform/platform.h"
#include "platform/ui.h"

namespace quillon {

namespace {

// A keyword file is a few hundred bytes; anything this large is not one, and
// reading it whole would only waste memory.
constexpr int64_t kMaxKeywordFileBytes = 1 << 20;

// Appends the trimmed, non-blank lines to words in file order. A false return can leave words
// partly filled, so the caller must not use them.
bool ReadKeywords(Session& session, std::vector<std::string>* words) {
  FileSystem* fs = session.platform.fs;
  if (fs == nullptr) return false;
  std::string dir = DataDir(session.platform.env);
  if (!dir.empty() && dir.back() != '/' && dir.back() != '\\') dir += '/';
  const std::string name = dir + "freqkeyw.txt";
  FileFacts facts = fs->Stat(name);
  if (!facts.exists || facts.is_directory || facts.length > kMaxKeywordFileBytes) return false;
  std::string contents, error;
  if (!ReadWholeFile(*fs, name, &contents, &error)) return false;
  size_t pos = 0;
  while (pos < contents.size()) {
    size_t end = contents.find_first_of("\r\n", pos);
    if (end == std::string::npos) end = contents.size();
    std::string_view line = Trim(std::string_view(contents).substr(pos, end - pos));
    if (!line.empty()) {
      // Tested before adding: with a limit of 3, three words load and a fourth fails the whole
      // read rather than being dropped.
      if (static_cast<int32_t>(words->size()) >= session.tables.limits.keywords) return false;
      words->emplace_back(line);
    }
    pos = end;
    // "\r\n" counts as one break, a lone "\r" or "\n" as well.
    if (pos < contents.size() && contents[pos] == '\r') ++pos;
    if (pos < contents.size() && contents[pos] == '\n') ++pos;
  }
  return true;
}

}  // namespace

bool LoadKeywordTable(Session& session) {
  AnalysisTables& t = session.tables;
  // Slot 0 stays blank so that words count from 1 and an index answer of 0 means absent. Resetting
  // before the read leaves a count of 0 after a failure, and lookups then answer false.
  t.KeywordTable.assign(1, std::string());
  t.KeywordCount = 0;
  std::vector<std::string> words;
  if (!ReadKeywords(session, &words)) {
    session.Observer().ShowMessage(*session.platform.ui, "Cannot use frequent keyword table", "",
                               Icon::kExclamation,
                                 Buttons::kOk);
    return false;
  }
  // The binary search in IsFrequentKeyword relies on this same case-blind order.
  std::sort(words.begin(), words.end(),
            [](const std::string& a, const std::string& b) { return CompareNoCase(a, b) < 0; });
  for (std::string& w : words) t.KeywordTable.push_back(std::move(w));
  t.KeywordCount = static_cast<int32_t>(t.KeywordTable.size()) - 1;
  t.keyword_index.Clear();
  for (int32_t i = 1; i <= t.KeywordCount; ++i) t.keyword_index.Add(t.KeywordTable[i], i);
  // Noted once the table is full, since growing it can move its storage.
  t.keyword_index.built_count = t.KeywordCount;
  t.keyword_index.built_data = t.KeywordTable.data();
  return true;
}

bool IsFrequentKeyword(const AnalysisTables& tables, std::string_view name) {
  return IsFrequentKeyword(tables, NameKey(name));
}

bool IsFrequentKeyword(const AnalysisTables& tables, const NameKey& name) {
  if (tables.KeywordCount <= 0) return false;
  const NameIndex& index = tables.keyword_index;
  // Another count or storage address means the index does not match the table as it stands; the
  // binary search then answers.
  if (index.built_count == tables.KeywordCount && index.built_data == tables.KeywordTable.data()) {
    return index.Find(name) != 0;
  }
  auto first = tables.KeywordTable.begin() + 1;
  auto last = first + tables.KeywordCount;
  std::string_view key = name.trimmed();
  auto it = std::lower_bound(first, last, key, [](const std::string& e, std::string_view k) {
    return CompareNoCase(e, k) < 0;
  });
  // The search stops at the first word not less than the key, so "Fo" may land on "For"; equality
  // decides.
  return it != last && CompareNoCase(*it, key) == 0;
}

}  // namespace quillon
