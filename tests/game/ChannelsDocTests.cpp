/*
 * Builds a Markdown page about channels by scanning C++ sources as text, then compares it with the
 * committed page or writes it. Each file is first blanked of comments and literals without
 * changing any offset; declarations are collected from all files before any use is read, because a
 * use is recognised by looking its name up among them. Uses are attached to their channel by file,
 * and whatever the scanner cannot interpret becomes a problem with a file and line. The page test
 * refuses to go on while there are problems, and a fixture runs the same scanner over a small
 * temporary tree.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/FileBytes.h"
#include "tests/support/TempDir.h"

// docs/channels.md, written from the sources: every static channel declared in game/, its owner,
// its arguments, and the files in game/ and app/ that raise it and that hear it. The suite fails
// when the committed file differs from what the sources say; scripts/channels-doc (which runs it
// with HEXHOLD_WRITE_CHANNELS_DOC=1) writes it again.
//
// The sources are read as the code spells them: declarations `static inline engine::Channel<...>
// Name;` inside their owner class; uses `Owner::Name.Raise(...)`, `Name.Subscribe<...>(this)`
// (also broken over lines, and with a HandlerRank as second argument, spelled out or through a
// constant of the file), a reference `auto& flight = Owner::Name;` used as `flight.Raise(...)`,
// and a channel handed to a raising helper, `RaiseIfHeard(Name, ...)`. Any other use of a
// channel's name is reported, so a new spelling never drops out of the page unnoticed.
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kDocPath = "docs/channels.md";
constexpr const char* kWriteVariable = "HEXHOLD_WRITE_CHANNELS_DOC";
// The trailing slash keeps a path such as "gameplay/x.h" from passing the prefix test.
constexpr std::string_view kDeclaringFolder = "game/";
constexpr std::string_view kUsingFolders[] = {"game/", "app/"};

// The cast matters: std::isalnum is undefined for negative values, which a plain char can hold for
// bytes outside ASCII.
bool IsWordChar(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_';
}

// The code with comments and the contents of string and character literals turned into spaces;
// line breaks stay, so positions keep their lines.
std::string Blanked(std::string_view text) {
  // The copy is overwritten in place and never changes length, so an offset into it is also an
  // offset into the source text.
  std::string code(text);
  size_t i = 0;
  // Advances the shared i up to `end`. The bound on code.size() lets callers pass an end beyond
  // the text, as an escape in the last character can produce.
  auto blankTo = [&](size_t end) {
    for (; i < end && i < code.size(); ++i) {
      if (code[i] != '\n') {
        code[i] = ' ';
      }
    }
  };
  while (i < code.size()) {
    const char c = code[i];
    const char next = i + 1 < code.size() ? code[i + 1] : '\0';
    if (c == '/' && next == '/') {
      blankTo(code.find('\n', i) == std::string::npos ? code.size() : code.find('\n', i));
    } else if (c == '/' && next == '*') {
      const size_t end = code.find("*/", i + 2);
      // A comment that is never closed blanks the rest of the file.
      blankTo(end == std::string::npos ? code.size() : end + 2);
    } else if (c == 'R' && next == '"' &&
               (i == 0 || !IsWordChar(code[i - 1]) || code[i - 1] == '8' || code[i - 1] == 'u' ||
                code[i - 1] == 'U' || code[i - 1] == 'L')) {
      // A raw string ends at its own delimiter, not at the first quote. For R"x(a)x" the close is
      // )x", found at offset 5; blanking runs from 2 up to 5 + 3 - 1 = 7, the closing quote, which
      // the last step passes over. Both quotes remain in the code.
      const size_t open = code.find('(', i + 2);
      const std::string close = ")" + code.substr(i + 2, open - (i + 2)) + "\"";
      const size_t end = open == std::string::npos ? std::string::npos : code.find(close, open);
      i += 2;
      blankTo(end == std::string::npos ? code.size() : end + close.size() - 1);
      ++i;
    } else if (c == '"' || (c == '\'' && (i == 0 || !IsWordChar(code[i - 1])))) {
      // A quote mark straight after a word character, as in 1'000, is a digit separator and does
      // not come here.
      size_t end = i + 1;
      while (end < code.size() && code[end] != c && code[end] != '\n') {
        // An escape takes two characters, so \" does not end the string. A line break does end it,
        // which limits how far an unmatched quote can blank.
        end += code[end] == '\\' ? 2 : 1;
      }
      ++i;
      blankTo(end);
      ++i;
    } else {
      ++i;
    }
  }
  return code;
}

// Returns code.size() when only space is left, so a caller has to check the result before indexing
// with it.
size_t SkipSpace(std::string_view code, size_t at) {
  while (at < code.size() && std::isspace(static_cast<unsigned char>(code[at])) != 0) {
    ++at;
  }
  return at;
}

// The position just after the bracket that closes the one at `open` ('<', '(' or '{').
size_t Closing(std::string_view code, size_t open) {
  const char first = code[open];
  const char last = first == '<' ? '>' : first == '(' ? ')' : '}';
  int depth = 0;
  for (size_t at = open; at < code.size(); ++at) {
    // Counts only brackets of the opening kind. In <A<int>, float> the depth goes 1, 2, 1, 0 and
    // the position after the last '>' is returned; two closers in a row, >>, close two levels.
    depth += code[at] == first ? 1 : code[at] == last ? -1 : 0;
    if (depth == 0) {
      return at + 1;
    }
  }
  return code.size();
}

// Empty when there is no word at `at`. The position may equal code.size() but not exceed it, or
// substr throws.
std::string WordAt(std::string_view code, size_t at) {
  size_t end = at;
  while (end < code.size() && IsWordChar(code[end])) {
    ++end;
  }
  return std::string(code.substr(at, end - at));
}

// The word that ends just before `end` (spaces skipped); empty when there is none.
std::string WordBefore(std::string_view code, size_t end, size_t* start = nullptr) {
  while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1])) != 0) {
    --end;
  }
  size_t begin = end;
  while (begin > 0 && IsWordChar(code[begin - 1])) {
    --begin;
  }
  // Lets a caller hop backwards word by word. When no word is found, this is the position where
  // the skipped spaces began.
  if (start != nullptr) {
    *start = begin;
  }
  return std::string(code.substr(begin, end - begin));
}

// The last character before `end` that is not a space, or '\0' at the start of the text, which
// matches none of the characters callers compare it with.
char CharBefore(std::string_view code, size_t end) {
  while (end > 0 && std::isspace(static_cast<unsigned char>(code[end - 1])) != 0) {
    --end;
  }
  return end > 0 ? code[end - 1] : '\0';
}

// Brings a type list that may be broken over lines onto one line for a table cell. Runs of space
// become one, and space at either end, after '<' and before '>' or ',' is dropped: "A,\n    B<int
// >" becomes "A, B<int>".
std::string Squeezed(std::string_view text) {
  std::string out;
  for (char c : text) {
    const bool space = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (space && (out.empty() || out.back() == ' ' || out.back() == '<')) {
      continue;
    }
    // One pop is enough, since a run of spaces was already reduced to a single one.
    if ((c == '>' || c == ',') && !out.empty() && out.back() == ' ') {
      out.pop_back();
    }
    out += space ? ' ' : c;
  }
  while (!out.empty() && out.back() == ' ') {
    out.pop_back();
  }
  return out;
}

// Counts from 1. It is right for blanked code because blanking leaves line breaks in place.
int LineOf(std::string_view code, size_t at) {
  return 1 + static_cast<int>(std::count(code.begin(), code.begin() + at, '\n'));
}

// The ranks other than Normal, in the order their handlers run, and how the page writes them.
struct RankName {
  std::string_view code;
  std::string_view shown;
};
// Use::ranks stores positions in this array, so moving an entry changes what a stored number
// means, including the expected numbers in the tests below.
constexpr RankName kRankNames[] = {
    {"WatchBefore", "watch before"}, {"First", "first"}, {"WatchAfter", "watch after"}};

struct SourceFile {
  std::string path;  // from the repository root, with forward slashes
  std::string code;  // Blanked()
};

// What one file does with one channel.
struct Use {
  bool raises = false;
  bool hears = false;
  std::set<int> ranks;  // of its subscriptions other than Normal: indices into kRankNames
};

// One declared channel and what the scanned files do with it.
struct ChannelEntry {
  std::string name;
  std::string owner;  // qualified: "Common::GameManager"
  // The innermost class alone, without its scopes: this is what a qualifier in front of a use is
  // compared with.
  std::string ownerClass;
  std::string header;
  // Empty for Channel<>, which the page shows as "none".
  std::string arguments;
  // Offset of the name in its header; it keeps the page in declaration order within a header.
  size_t position = 0;
  std::map<std::string, Use> uses;  // by file
};

// A named range of the code: a namespace or a class body.
struct Scope {
  // The range runs from the opening brace to just after the closing one.
  std::string name;
  size_t begin;
  size_t end;
  bool isClass;
};

// Works through the words from front to back and goes on into the bodies it finds, so an outer
// scope always comes before the scopes inside it. ReadDeclarations relies on that order to build
// qualified names.
std::vector<Scope> ScopesOf(std::string_view code) {
  std::vector<Scope> scopes;
  for (size_t at = 0; at < code.size(); ++at) {
    if (!IsWordChar(code[at]) || (at > 0 && IsWordChar(code[at - 1]))) {
      continue;
    }
    const std::string word = WordAt(code, at);
    const bool isClass = word == "class" || word == "struct";
    // An enum class has a body too, but it is not a scope that can own a channel.
    if ((isClass || word == "namespace") && WordBefore(code, at) != "enum") {
      const size_t nameAt = SkipSpace(code, at + word.size());
      const std::string name = WordAt(code, nameAt);
      const size_t afterName = SkipSpace(code, nameAt + name.size());
      // Tells the parameter in template <class T> from a class definition, which would otherwise
      // take the following brace as the body of T.
      const bool templateParameter =
          afterName < code.size() && (code[afterName] == '>' || code[afterName] == ',');
      // The first of these characters decides: '{' opens a body, while ';' marks a forward
      // declaration, '=' a namespace alias, and a parenthesis a class name used inside some other
      // declaration. An unnamed namespace has no name and adds no scope.
      const size_t body = code.find_first_of(isClass ? "{;()" : "{;=", nameAt);
      if (!name.empty() && !templateParameter && body != std::string_view::npos &&
          code[body] == '{') {
        scopes.push_back({name, body, Closing(code, body), isClass});
      }
    }
    at += word.size() - 1;
  }
  return scopes;
}

// Read fills the index; Markdown, Find and the accessors only look at it. The pointers and
// references they give out point into the index, so it has to outlive them.
class ChannelIndex {
 public:
  void Read(const fs::path& root) {
    std::vector<SourceFile> files;
    for (std::string_view folder : kUsingFolders) {
      // A folder may be absent: the fixture's tree has app/ only in the test that writes a file
      // there.
      if (!fs::is_directory(root / folder)) {
        continue;
      }
      for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root / folder)) {
        const std::string extension = entry.path().extension().string();
        if (entry.is_regular_file() && (extension == ".h" || extension == ".cpp")) {
          // Relative paths with forward slashes make the page the same on each platform and let
          // the folder prefixes match.
          files.push_back({entry.path().lexically_relative(root).generic_string(),
                           Blanked(testsupport::ReadBytes(entry.path()))});
        }
      }
    }
    // Directory iteration has no set order. Sorting keeps the order of channels and problems the
    // same from run to run.
    std::sort(files.begin(), files.end(),
              [](const SourceFile& a, const SourceFile& b) { return a.path < b.path; });
    // Two passes are needed: files in app/ sort ahead of those in game/, so in a single pass their
    // uses would come before the channels were known.
    for (const SourceFile& file : files) {
      if (file.path.starts_with(kDeclaringFolder)) {
        ReadDeclarations(file);
      }
    }
    for (const SourceFile& file : files) {
      ReadUses(file);
    }
  }

  const std::vector<ChannelEntry>& Channels() const { return channels_; }
  const std::vector<std::string>& Problems() const { return problems_; }
  // Gives the first match when several owners declare the same name.
  const ChannelEntry* Find(std::string_view name) const {
    for (const ChannelEntry& entry : channels_) {
      if (entry.name == name) {
        return &entry;
      }
    }
    return nullptr;
  }

  std::string Markdown() const;

 private:
  void ReadDeclarations(const SourceFile& file);
  void ReadUses(const SourceFile& file);
  // The channels a use of `name` at `at` can mean, by the qualifier written before it.
  std::vector<size_t> Meant(const SourceFile& file, const std::string& name, size_t at) const;
  // What the code after a channel (or a reference to one) that ends at `end` does with it.
  void ReadMember(const SourceFile& file, size_t channel, size_t end,
                  const std::map<std::string, std::string>& rankConstants);
  void Problem(const SourceFile& file, size_t at, const std::string& what) {
    problems_.push_back(file.path + ":" + std::to_string(LineOf(file.code, at)) + ": " + what);
  }

  // Referred to by index from byName_ and from the aliases in ReadUses, so entries are only
  // appended, never moved or removed.
  std::vector<ChannelEntry> channels_;
  // Several owners may use one name, hence a list of indices for each.
  std::map<std::string, std::vector<size_t>> byName_;
  // Keeps the declaration itself from being read as a use of the channel.
  std::set<std::pair<std::string, size_t>> declaredAt_;  // file, position of the name
  std::vector<std::string> problems_;
};

void ChannelIndex::ReadDeclarations(const SourceFile& file) {
  const std::string_view code = file.code;
  const std::vector<Scope> scopes = ScopesOf(code);
  for (size_t at = code.find("Channel"); at != std::string_view::npos;
       at = code.find("Channel", at + 1)) {
    // Takes the whole word only: neither ChannelIndex nor a name that merely ends in Channel
    // counts.
    if ((at > 0 && IsWordChar(code[at - 1])) || WordAt(code, at) != "Channel") {
      continue;
    }
    size_t start = at;
    // Steps back over the 8 characters of "engine::" so that the word before the type is the
    // keyword.
    if (code.substr(0, at).ends_with("engine::")) {
      start = at - 8;
    }
    size_t wordStart = start;
    std::string before = WordBefore(code, start, &wordStart);
    if (before == "inline" || before == "constinit") {
      before = WordBefore(code, wordStart, &wordStart);
    }
    const size_t open = SkipSpace(code, at + 7);
    // Anything but a static with template arguments is passed over silently, such as a parameter
    // or a local reference of type Channel.
    if (before != "static" || open >= code.size() || code[open] != '<') {
      continue;
    }
    const size_t close = Closing(code, open);
    const size_t nameAt = SkipSpace(code, close);
    const std::string name = WordAt(code, nameAt);
    // The name has to be followed directly by ';'. A static function returning a channel, or a
    // channel with an initializer, is reported instead of being left out of the page.
    if (name.empty() || SkipSpace(code, nameAt + name.size()) >= code.size() ||
        code[SkipSpace(code, nameAt + name.size())] != ';') {
      Problem(file, at, "a static Channel whose name cannot be read");
      continue;
    }
    ChannelEntry entry;
    entry.name = name;
    entry.header = file.path;
    entry.position = nameAt;
    // Closing gives the position after '>', hence the 2: for <int> with open = 10 and close = 15
    // the length is 15 - 10 - 2 = 3.
    entry.arguments = Squeezed(code.substr(open + 1, close - open - 2));
    // Scopes come outermost first, so Space, Owner and Inner join up as Space::Owner::Inner and
    // the last class seen, Inner, stays as the owner class. A namespace adds to the name but
    // leaves the class alone.
    for (const Scope& scope : scopes) {
      if (scope.begin < nameAt && nameAt < scope.end) {
        entry.owner += (entry.owner.empty() ? "" : "::") + scope.name;
        entry.ownerClass = scope.isClass ? scope.name : entry.ownerClass;
      }
    }
    if (entry.ownerClass.empty()) {
      Problem(file, nameAt, "the channel " + name + " is declared outside a class");
    }
    // The size is taken before the entry is appended, which makes it the entry's own index.
    byName_[name].push_back(channels_.size());
    declaredAt_.insert({file.path, nameAt});
    channels_.push_back(std::move(entry));
  }
}

std::vector<size_t> ChannelIndex::Meant(const SourceFile& file, const std::string& name,
                                        size_t at) const {
  // The name has to be a known channel, since at() throws otherwise; ReadUses checks that first.
  const std::vector<size_t>& all = byName_.at(name);
  size_t end = at;
  while (end > 0 && std::isspace(static_cast<unsigned char>(file.code[end - 1])) != 0) {
    --end;
  }
  // Without a qualifier any owner could be meant, so all are returned and the caller reports a
  // name that stays ambiguous.
  if (end < 2 || file.code.substr(end - 2, 2) != "::") {
    return all;
  }
  // Only the nearest qualifier is compared: Space::Owner::LongAction and Owner::LongAction both
  // match on Owner. An empty result means the name belongs to some other class.
  const std::string qualifier = WordBefore(file.code, end - 2);
  std::vector<size_t> meant;
  for (size_t index : all) {
    if (channels_[index].ownerClass == qualifier) {
      meant.push_back(index);
    }
  }
  return meant;
}

void ChannelIndex::ReadMember(const SourceFile& file, size_t channel, size_t end,
                              const std::map<std::string, std::string>& rankConstants) {
  const std::string_view code = file.code;
  const size_t dot = SkipSpace(code, end);
  // Stays empty when no '.' follows, and then ends up as a problem below. Space around the dot is
  // skipped, so a call may start on the next line.
  const std::string member = dot < code.size() && code[dot] == '.'
                                 ? WordAt(code, SkipSpace(code, dot + 1))
                                 : std::string();
  ChannelEntry& entry = channels_[channel];
  if (member == "Raise") {
    entry.uses[file.path].raises = true;
    return;
  }
  // These calls neither raise nor hear, and they return before an entry for the file is created; a
  // file that only unsubscribes does not appear on the page.
  if (member == "Unsubscribe" || member == "HasSubscribers" || member == "Count" ||
      member == "Clear") {
    return;
  }
  if (member != "Subscribe") {
    Problem(file, end, "cannot tell what is done with " + entry.name);
    return;
  }
  Use& use = entry.uses[file.path];
  use.hears = true;
  size_t at = SkipSpace(code, SkipSpace(code, dot + 1) + member.size());
  // Steps over the template arguments, such as <&Listener::React>, to reach the call's
  // parenthesis.
  at = at < code.size() && code[at] == '<' ? SkipSpace(code, Closing(code, at)) : at;
  if (at >= code.size() || code[at] != '(') {
    return;
  }
  // The text between the parentheses; Closing points after the ')', so the length is 2 less than
  // the distance.
  const std::string_view arguments = code.substr(at + 1, Closing(code, at) - at - 2);
  int depth = 0;
  size_t comma = std::string_view::npos;
  for (size_t i = 0; i < arguments.size() && comma == std::string_view::npos; ++i) {
    // Finds the first comma outside nested brackets, so one inside a braced or parenthesised first
    // argument does not split it. Without such a comma no rank was written, and the handler goes
    // unmarked.
    depth += arguments[i] == '(' || arguments[i] == '{' ? 1 : 0;
    depth -= arguments[i] == ')' || arguments[i] == '}' ? 1 : 0;
    comma = depth == 0 && arguments[i] == ',' ? i : comma;
  }
  if (comma == std::string_view::npos) {
    return;
  }
  const std::string rankText = Squeezed(arguments.substr(comma + 1));
  const size_t qualified = rankText.rfind("HandlerRank::");
  // 13 is the length of "HandlerRank::". engine::HandlerRank::First becomes First, while a bare
  // kEarly stays as it is and is looked up among the file's constants.
  std::string rank = qualified != std::string::npos ? rankText.substr(qualified + 13) : rankText;
  if (auto constant = rankConstants.find(rank); constant != rankConstants.end()) {
    rank = constant->second;
  }
  const auto* named = std::find_if(std::begin(kRankNames), std::end(kRankNames),
                                   [&](const RankName& r) { return r.code == rank; });
  // Normal is accepted but not stored, so it gets no mark on the page; an unknown word is
  // reported.
  if (named != std::end(kRankNames)) {
    use.ranks.insert(static_cast<int>(named - std::begin(kRankNames)));
  } else if (rank != "Normal") {
    Problem(file, at, "cannot read the rank " + rankText + " of a handler of " + entry.name);
  }
}

void ChannelIndex::ReadUses(const SourceFile& file) {
  const std::string_view code = file.code;
  // Constants of the file that name a rank: `constexpr engine::HandlerRank kFirst = ...::First;`
  std::map<std::string, std::string> rankConstants;
  for (size_t at = code.find("HandlerRank"); at != std::string_view::npos;
       at = code.find("HandlerRank", at + 1)) {
    // 11 is the length of "HandlerRank". In HandlerRank::First a colon follows, the name comes out
    // empty and the match is ignored; only a name followed by '=' counts as a constant.
    const size_t nameAt = SkipSpace(code, at + 11);
    const std::string name = WordAt(code, nameAt);
    const size_t equals = SkipSpace(code, nameAt + name.size());
    const size_t value = code.find("HandlerRank::", equals);
    if (!name.empty() && equals < code.size() && code[equals] == '=' &&
        value != std::string_view::npos) {
      rankConstants[name] = WordAt(code, value + 13);
    }
  }
  // A local reference to a channel, valid from the end of its declaration to the end of its block.
  struct Alias {
    std::string name;
    size_t channel;
    size_t begin;
    size_t end;
  };
  std::vector<Alias> aliases;
  for (size_t at = 0; at < code.size(); ++at) {
    if (!IsWordChar(code[at]) || (at > 0 && IsWordChar(code[at - 1]))) {
      continue;
    }
    const std::string word = WordAt(code, at);
    const size_t end = at + word.size();
    auto named = byName_.find(word);
    if (named == byName_.end() || declaredAt_.contains({file.path, at})) {
      at = end - 1;
      continue;
    }
    // A '.' or the '>' of an arrow in front means a member of some object, as in
    // other.PlainAction.
    const char before = CharBefore(code, at);
    const std::vector<size_t> meant = Meant(file, word, at);
    if (before == '.' || before == '>' || meant.empty()) {
      at = end - 1;
      continue;  // a member of something else, or another class's name
    }
    if (meant.size() > 1) {
      Problem(file, at, word + " is declared by more than one owner: qualify it");
      at = end - 1;
      continue;
    }
    size_t qualifiedStart = at;
    // Walks back over the whole qualifier: from PlainAction in Space::Owner::PlainAction to Owner,
    // then to Space. The checks below need the character in front of all of it; only the start is
    // wanted from WordBefore, not the word.
    while (qualifiedStart >= 2 && code.substr(qualifiedStart - 2, 2) == "::") {
      WordBefore(code, qualifiedStart - 2, &qualifiedStart);
    }
    const size_t after = SkipSpace(code, end);
    size_t aliasStart = 0;
    // The channel is the entire right side of an initialisation, as in auto& flight = LongAction;
    if (after < code.size() && code[after] == ';' && CharBefore(code, qualifiedStart) == '=') {
      const size_t equals = code.rfind('=', qualifiedStart);
      const std::string alias = WordBefore(code, equals, &aliasStart);
      // The reference lives to the end of its block: the first '}' that closes more than opens.
      size_t blockEnd = code.size();
      int depth = 0;
      for (size_t i = after; i < code.size() && blockEnd == code.size(); ++i) {
        depth += code[i] == '{' ? 1 : code[i] == '}' ? -1 : 0;
        blockEnd = depth < 0 ? i : blockEnd;
      }
      // Calls on a copy would not be followed by the scan below, so anything but a reference is
      // reported.
      if (alias.empty() || CharBefore(code, aliasStart) != '&') {
        Problem(file, at, "a copy of " + word + " (take a reference: auto& x = ...)");
      } else {
        aliases.push_back({alias, meant[0], after, blockEnd});
      }
    } else if (after < code.size() && (code[after] == ',' || code[after] == ')') &&
               CharBefore(code, qualifiedStart) == '(') {
      const size_t paren = code.rfind('(', qualifiedStart);
      // Goes by the helper's name alone: any function whose name starts with Raise counts as
      // raising the channel.
      if (WordBefore(code, paren).starts_with("Raise")) {
        channels_[meant[0]].uses[file.path].raises = true;
      } else {
        Problem(file, at, word + " is handed to " + WordBefore(code, paren) + "()");
      }
    } else {
      // Takes what is left, including a channel passed as a later argument; ReadMember reports it
      // unless a known member call follows.
      ReadMember(file, meant[0], end, rankConstants);
    }
    at = end - 1;
  }
  for (const Alias& alias : aliases) {
    // The search starts at the ';' of the declaration, so at - 1 is a valid index. When nothing
    // more is found, npos is not below alias.end and the loop stops.
    for (size_t at = code.find(alias.name, alias.begin); at < alias.end;
         at = code.find(alias.name, at + 1)) {
      const size_t end = at + alias.name.size();
      if (!IsWordChar(code[at - 1]) && (end == code.size() || !IsWordChar(code[end])) &&
          CharBefore(code, at) != '.') {
        ReadMember(file, alias.channel, end, rankConstants);
      }
    }
  }
}

std::string FileList(const std::vector<std::string>& files) {
  if (files.empty()) {
    return "nobody";
  }
  std::string out;
  for (const std::string& file : files) {
    out += (out.empty() ? "" : ", ") + file;
  }
  return out;
}

std::string ChannelIndex::Markdown() const {
  // Sorts pointers so that the stored entries keep their indices.
  std::vector<const ChannelEntry*> order;
  for (const ChannelEntry& entry : channels_) {
    order.push_back(&entry);
  }
  // Paths first, then places in the header, so the channels of a header stay together in the order
  // they are declared.
  std::stable_sort(order.begin(), order.end(), [](const ChannelEntry* a, const ChannelEntry* b) {
    return a->header != b->header ? a->header < b->header : a->position < b->position;
  });
  std::set<std::string> owners;
  for (const ChannelEntry* entry : order) {
    owners.insert(entry->owner);
  }
  std::ostringstream out;
  out << "# Channels\n\n"
      << "<!-- Written by tests/game/ChannelsDocTests.cpp from the sources: scripts/channels-doc "
         "writes it again. -->\n\n"
      << "Every static channel the game declares (" << channels_.size() << ", on " << owners.size()
      << " owners), with the files in game/ and app/\n"
      << "that raise it and those that hear it (subscribe a handler). Handlers run by rank, then\n"
      << "in the order they subscribed (`engine::HandlerRank`); a file whose handler has a rank\n"
      << "of its own is marked with it: (watch before), (first) or (watch after).\n";
  std::string owner;
  for (const ChannelEntry* entry : order) {
    // A new heading and table start whenever the owner changes from one channel to the next.
    if (entry->owner != owner) {
      owner = entry->owner;
      out << "\n## `" << owner << "` (" << entry->header << ")\n\n"
          << "| Channel | Arguments | Raised in | Heard in |\n"
          << "|---|---|---|---|\n";
    }
    std::vector<std::string> raisers;
    std::vector<std::string> hearers;
    for (const auto& [file, use] : entry->uses) {
      if (use.raises) {
        raisers.push_back(file);
      }
      if (use.hears) {
        std::string ranks;
        for (int rank : use.ranks) {
          // The set yields the ranks in the order of kRankNames: 0 and 1 give " (watch before,
          // first", and the bracket is closed below only if a rank was added.
          ranks += (ranks.empty() ? " (" : ", ") + std::string(kRankNames[rank].shown);
        }
        hearers.push_back(file + (ranks.empty() ? "" : ranks + ")"));
      }
    }
    out << "| `" << entry->name << "` | "
        << (entry->arguments.empty() ? "none" : "`" + entry->arguments + "`") << " | "
        << FileList(raisers) << " | " << FileList(hearers) << " |\n";
  }
  return out.str();
}

fs::path RepositoryRoot() {
  // The asset directory has to be given without a trailing slash, since parent_path would then
  // only remove the slash.
  return fs::path(HEXHOLD_TEST_ASSET_DIR).parent_path();
}

TEST(ChannelsDoc, TheCommittedPageSaysWhatTheSourcesDo) {
  const fs::path root = RepositoryRoot();
  // Read skips absent folders without a word, so a wrong root would produce an empty page and, in
  // a writing run, put it over the real one.
  ASSERT_TRUE(fs::is_directory(root / "game" / "core")) << root;
  ChannelIndex index;
  index.Read(root);
  std::string problems;
  for (const std::string& problem : index.Problems()) {
    problems += "\n  " + problem;
  }
  // Stops before both writing and comparing, so a page with gaps is never committed by a writing
  // run.
  ASSERT_TRUE(index.Problems().empty()) << "uses of channels the page cannot read:" << problems;
  const std::string page = index.Markdown();
  const fs::path path = root / kDocPath;
  // The variable has to be set and not empty.
  if (const char* write = std::getenv(kWriteVariable); write != nullptr && *write != '\0') {
    testsupport::WriteBytes(path, page);
    return;
  }
  const std::string committed = testsupport::ReadBytes(path);
  if (committed == page) {
    return;
  }
  std::istringstream want(page);
  std::istringstream have(committed);
  std::string wanted;
  std::string had;
  int line = 1;
  // Reads both texts in step to find the first line that differs, counting from 1.
  while (std::getline(want, wanted) && std::getline(have, had) && wanted == had) {
    ++line;
  }
  ADD_FAILURE() << kDocPath << " is stale (first difference at line " << line
                << "); write it again with scripts/channels-doc (or run this test with "
                << kWriteVariable << "=1) and commit it.\n  the sources say: " << wanted
                << "\n  the page says:    " << had;
}

// A small tree of sources spelled every way the game spells them.
class ChannelsDocReading : public testing::Test {
 protected:
  // A fatal failure here keeps the test body from running on a folder that was not made.
  void SetUp() override {
    ASSERT_TRUE(dir.Made());
    // Covers a declaration in a comment, which must not count, an argument list broken over lines,
    // and a channel in a nested class.
    Write("game/a/Owner.h", R"(#pragma once
namespace Space {
// static inline engine::Channel<int> Commented;
class Owner : public engine::Component {
 public:
  static inline engine::Channel<> PlainAction;
  static inline engine::Channel<glm::vec3, engine::SceneObject&,
                                std::function<void(int)>, float>
      LongAction;
  struct Inner {
    static inline engine::Channel<bool> InnerAction;
  };
  void React();
};
}  // namespace Space
)");
    // Covers a raise by bare name inside the owner, a raise through a reference, and a use inside
    // a string, which must not make this file a listener.
    Write("game/a/Owner.cpp", R"(#include "game/a/Owner.h"
namespace Space {
void Owner::React() {
  PlainAction.Raise();
  auto& flight = LongAction;
  if (flight.HasSubscribers()) {
    flight.Raise({}, *this, {}, 1.0f);
  }
  const char* text = "Owner::PlainAction.Subscribe";
}
}  // namespace Space
)");
    // Covers a rank spelled out, a rank through a constant and none at all, a call that starts on
    // the next line, a raising helper, an unrelated member with a channel's name, and an
    // unsubscription.
    Write("game/b/Listener.cpp", R"(#include "game/a/Owner.h"
using Space::Owner;
constexpr engine::HandlerRank kEarly = engine::HandlerRank::WatchBefore;
void Listener::OnEnable() {
  Owner::PlainAction.Subscribe<&Listener::React>(this, engine::HandlerRank::First);
  Space::Owner::LongAction
      .Subscribe<&Listener::Fly>(this, kEarly);
  Owner::Inner::InnerAction.Subscribe<&Listener::Flag>(this);
  RaiseIfHeard(Owner::Inner::InnerAction, true);
  other.PlainAction = 3;  // a member of something else
}
void Listener::OnDisable() {
  Owner::PlainAction.Unsubscribe<&Listener::React>(this);
}
)");
  }

  void Write(const std::string& relative, const std::string& text) {
    fs::create_directories((dir.Path() / relative).parent_path());
    testsupport::WriteBytes(dir.Path() / relative, text);
  }

  // Scans the tree as it is at the moment, so a test has to write its extra files first.
  ChannelIndex Read() {
    ChannelIndex index;
    index.Read(dir.Path());
    return index;
  }

  testsupport::TempDir dir{"channels-doc"};
};

TEST_F(ChannelsDocReading, FindsEachDeclarationWithItsOwnerAndArgumentsAndNoCommentedOne) {
  const ChannelIndex index = Read();
  // The streamed part runs only if the check fails, so [0] is not evaluated on an empty list.
  EXPECT_TRUE(index.Problems().empty()) << index.Problems()[0];
  ASSERT_EQ(index.Channels().size(), 3u);
  EXPECT_EQ(index.Find("Commented"), nullptr);
  const ChannelEntry* plain = index.Find("PlainAction");
  ASSERT_NE(plain, nullptr);
  EXPECT_EQ(plain->owner, "Space::Owner");
  EXPECT_EQ(plain->arguments, "");
  const ChannelEntry* flight = index.Find("LongAction");
  ASSERT_NE(flight, nullptr);
  EXPECT_EQ(flight->arguments, "glm::vec3, engine::SceneObject&, std::function<void(int)>, float");
  ASSERT_NE(index.Find("InnerAction"), nullptr);
  EXPECT_EQ(index.Find("InnerAction")->owner, "Space::Owner::Inner");
}

TEST_F(ChannelsDocReading, TellsRaisesFromSubscriptionsHoweverTheyAreSpelled) {
  const ChannelIndex index = Read();
  struct Expected {
    const char* channel;
    const char* file;
    bool raises;
    bool hears;
    std::set<int> ranks;  // indices into kRankNames
  };
  // Rank 1 is First, written out at the call; rank 0 is WatchBefore, reached through kEarly.
  const Expected cases[] = {
      {"PlainAction", "game/a/Owner.cpp", true, false, {}},
      {"PlainAction", "game/b/Listener.cpp", false, true, {1}},
      {"LongAction", "game/a/Owner.cpp", true, false, {}},
      {"LongAction", "game/b/Listener.cpp", false, true, {0}},
      {"InnerAction", "game/b/Listener.cpp", true, true, {}},
  };
  for (const Expected& expected : cases) {
    const ChannelEntry* entry = index.Find(expected.channel);
    ASSERT_NE(entry, nullptr) << expected.channel;
    const auto use = entry->uses.find(expected.file);
    ASSERT_NE(use, entry->uses.end()) << expected.channel << " in " << expected.file;
    EXPECT_EQ(use->second.raises, expected.raises) << expected.channel << " in " << expected.file;
    EXPECT_EQ(use->second.hears, expected.hears) << expected.channel << " in " << expected.file;
    EXPECT_EQ(use->second.ranks, expected.ranks) << expected.channel << " in " << expected.file;
  }
  // The two files that raise or hear it, and not the header, whose declaration is no use.
  EXPECT_EQ(index.Find("PlainAction")->uses.size(), 2u);
}

TEST_F(ChannelsDocReading, AUseItCannotReadIsReportedWithItsPlace) {
  Write("app/c/Odd.cpp", R"(void Odd() {
  Space::Owner::PlainAction.Forward();
  Keep(Space::Owner::PlainAction);
  auto copy = Space::Owner::PlainAction;
}
)");
  const ChannelIndex index = Read();
  ASSERT_EQ(index.Problems().size(), 3u);
  EXPECT_EQ(index.Problems()[0], "app/c/Odd.cpp:2: cannot tell what is done with PlainAction");
  EXPECT_EQ(index.Problems()[1], "app/c/Odd.cpp:3: PlainAction is handed to Keep()");
  EXPECT_EQ(index.Problems()[2],
            "app/c/Odd.cpp:4: a copy of PlainAction (take a reference: auto& x = ...)");
}

// Covers a channel without arguments, a rank mark, and a file listed as both raiser and hearer.
TEST_F(ChannelsDocReading, ThePageListsEachChannelUnderItsOwnerWithRanksMarked) {
  const std::string page = Read().Markdown();
  EXPECT_NE(page.find("## `Space::Owner` (game/a/Owner.h)"), std::string::npos) << page;
  EXPECT_NE(page.find("| `PlainAction` | none | game/a/Owner.cpp | game/b/Listener.cpp (first) |"),
            std::string::npos)
      << page;
  EXPECT_NE(page.find("| `InnerAction` | `bool` | game/b/Listener.cpp | game/b/Listener.cpp |"),
            std::string::npos)
      << page;
}

}  // namespace
