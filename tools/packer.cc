// Packer commands and their argument vectors.
#include "tools/packer.h"

#include "platform/program_starter.h"

namespace quillon {

// Supplies the default command texts and archive extensions, and turns a command text into an
// argument vector. PackerArguments has CommandWords split the command alone and appends the two
// paths afterwards, so blanks or quotes in a path cannot split it.
PackerCommands DefaultPackerCommands(ProgramStarter& starter) {
  PackerCommands commands;
  commands.arj = "arj a -jm -y";
  const bool only_7zz = starter.FindOnPath("7z").empty() && !starter.FindOnPath("7zz").empty();
  commands.zip = only_7zz ? "7zz a -tzip" : "7z a -tzip";
  return commands;
}

std::string PackerExtension(Packer packer) {
  switch (packer) {
    case Packer::kArj:
      return "arj";
    case Packer::kZip:
      return "zip";
  }
  return "zip";
}

std::vector<std::string> CommandWords(const std::string& command) {
  std::vector<std::string> words;
  std::string word;
  // in_word is kept apart from word being empty so that a pair of quotes with nothing between them
  // still yields an empty argument. Quotes may also open inside a word: a "b c"d gives the two
  // words a and b cd.
  bool in_word = false, quoted = false;
  for (char c : command) {
    if (c == '"') {
      quoted = !quoted;
      in_word = true;
    } else if ((c == ' ' || c == '\t') && !quoted) {
      if (in_word) words.push_back(word);
      word.clear();
      in_word = false;
    } else {
      word += c;
      in_word = true;
    }
  }
  if (in_word) words.push_back(word);
  return words;
}

std::vector<std::string> PackerArguments(Packer packer, const std::string& command,
                                         const std::string& archive,
                                         const std::string& list_file) {
  std::vector<std::string> argv = CommandWords(command);
  argv.push_back(archive);
  argv.push_back((packer == Packer::kArj ? "!" : "@") + list_file);
  return argv;
}

}  // namespace quillon
