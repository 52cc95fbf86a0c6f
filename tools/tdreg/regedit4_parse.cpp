// SPDX-License-Identifier: MIT
#include "regedit4_parse.h"

#include <cstring>
#include <sstream>

#include "win_registry.h"

namespace tdreg_tool {

namespace {

// What is read from the stream at a time.
constexpr size_t kPieceBytes = size_t(1) << 16;

// Carriage returns go too, so a text with CRLF line ends parses like one with LF, and blanks after
// a continuation backslash do not hide it from LogicalLine.
void TrimRight(std::string &s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.pop_back();
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

// Thrown by the helpers below and turned into Item::kMalformed by Next(), which puts in the number
// of the logical line when line is 0.
struct ParseError {
  std::string what;
  size_t line = 0;  // 0: the line being read
};

// Kept apart from ParseError because it concerns the stream and no particular line: Next() turns
// it into Item::kUnreadable and leaves problemLine_ alone.
struct ReadError {
  std::string what;
};

// A NUL would end the name where the registry takes it, and another key or value would change.
void RequireNoNul(std::string_view name) {
  if (name.find('\0') != std::string_view::npos)
    throw ParseError{"a key or value name cannot hold a NUL byte"};
}

// Appends a double-quoted text with \\ and \" escapes, starting at pos, to out; pos ends behind the
// closing quote.
template <class Bytes>
void AppendQuoted(std::string_view line, size_t &pos, Bytes &out) {
  // pos comes in on the opening quote, which the first ++pos steps over.
  for (++pos; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == '"') {
      ++pos;
      return;
    }
    if (c == '\\') {
      // The bounds test comes first, so a backslash as the last character is refused instead of
      // read past.
      if (++pos >= line.size() || (line[pos] != '\\' && line[pos] != '"'))
        throw ParseError{"a backslash in quotes must be followed by \\ or \""};
      c = line[pos];
    }
    out.push_back(static_cast<typename Bytes::value_type>(c));
  }
  throw ParseError{"the closing double quote is missing"};
}

// Takes the data forms that are not quoted. Prefixes match in lower case only, and no blank may
// stand before them.
Value ValueData(std::string_view data) {
  if (data.substr(0, 6) == "dword:") {
    // "dword:2a" gives 42, which DwordValue stores as the bytes 2a 00 00 00.
    auto n = ParseHexNumber(data.substr(6), 8);
    if (!n) throw ParseError{"dword: needs 1 to 8 hexadecimal digits"};
    return DwordValue(*n);
  }
  DWORD type = REG_BINARY;
  std::string_view list;
  if (data.substr(0, 4) == "hex:") {
    list = data.substr(4);
  } else if (data.substr(0, 4) == "hex(") {
    // In "hex(7):61,00" close is 5, so the number is the one character at 4 and the list starts at
    // 7.
    size_t close = data.find("):");
    auto n = close == std::string_view::npos ? std::nullopt
                                             : ParseHexNumber(data.substr(4, close - 4), 8);
    if (!n) throw ParseError{"hex(N): needs a hexadecimal type number N"};
    type = *n;
    list = data.substr(close + 2);
  } else {
    throw ParseError{"the data must be \"text\", dword:, hex:, hex(N): or -"};
  }
  // An empty list is valid and gives a value with no bytes.
  auto bytes = ParseHexList(list);
  if (!bytes)
    throw ParseError{"hex data must be bytes of two hexadecimal digits separated by commas"};
  return {type, std::move(*bytes)};
}

// A REG_SZ from "text": its bytes go straight into the value, which is never larger than the line.
Value StringData(std::string_view data) {
  Value value{REG_SZ, {}};
  // The line's two quotes leave more than enough room for the closing NUL, and escapes only shrink
  // the text, so the buffer does not grow while it is filled.
  value.data.reserve(data.size());
  size_t end = 0;
  AppendQuoted(data, end, value.data);
  // AppendQuoted left end behind the closing quote, so anything after it, even a comment, makes
  // the line malformed.
  if (end != data.size()) throw ParseError{"nothing may follow the closing double quote"};
  value.data.push_back(0);
  return value;
}

// Expects text to start with a double quote or @, as Read() has checked; text[0] relies on that.
RegValueChange ValueLine(std::string_view text, size_t number) {
  RegValueChange change{"", false, {}, number};
  size_t pos = 0;
  if (text[0] == '@') {
    pos = 1;
  } else {
    AppendQuoted(text, pos, change.name);
    RequireNoNul(change.name);
  }
  // The = must touch the name, and the data must touch the =, since blanks are trimmed only at the
  // ends of the line.
  if (pos >= text.size() || text[pos] != '=')
    throw ParseError{"the value name must be followed by ="};
  std::string_view data = text.substr(pos + 1);
  if (data == "-") {
    change.remove = true;
  } else if (!data.empty() && data[0] == '"') {
    change.value = StringData(data);
  } else {
    change.value = ValueData(data);
  }
  return change;
}

// Expects text to start with [, as Read() has checked. A lone [ fails the first test, so the size
// less 2 below cannot wrap around.
RegKeyChange SectionLine(std::string_view text, size_t number) {
  if (text.back() != ']') throw ParseError{"a key line must end in ]"};
  // Only the last ] closes the line, so a key name may itself contain one.
  std::string_view name = text.substr(1, text.size() - 2);
  RequireNoNul(name);
  bool remove = !name.empty() && name[0] == '-';
  if (remove) name.remove_prefix(1);
  auto key = ParseKeyName(name);
  if (!key) throw ParseError{"the key must start with HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER"};
  // [-HKEY_LOCAL_MACHINE] alone would mean the whole root, so a removal needs a path below it.
  if (remove && key->path.empty()) throw ParseError{"a root key cannot be deleted"};
  return {std::move(*key), remove, {}, number};
}

}  // namespace

Regedit4Reader::Regedit4Reader(std::istream &in, size_t maxMiB)
    : in_(in), maxMiB_(maxMiB), bytesLeft_(maxMiB << 20), piece_(kPieceBytes) {}

// Hands out lines from piece_, refilling it when pieceAt_ reaches pieceEnd_. A line longer than
// one piece is put together over several rounds of the loop.
bool Regedit4Reader::PhysicalLine(std::string &line) {
  line.clear();
  bool any = false;
  for (;;) {
    if (pieceAt_ == pieceEnd_) {
      size_t got = static_cast<size_t>(in_.read(piece_.data(), kPieceBytes).gcount());
      if (in_.bad()) throw ReadError{"a read failed"};
      // The limit is checked per piece, before its bytes are used; a text of exactly maxMiB MiB
      // still passes.
      if (got > bytesLeft_) throw ReadError{"larger than " + std::to_string(maxMiB_) + " MiB"};
      bytesLeft_ -= got;
      pieceAt_ = 0;
      pieceEnd_ = got;
      // At the end of the text, a last line without a newline is still returned because any is
      // set. After a final newline there is no extra empty line.
      if (got == 0) break;
    }
    any = true;
    const char *start = piece_.data() + pieceAt_;
    auto newline = static_cast<const char *>(std::memchr(start, '\n', pieceEnd_ - pieceAt_));
    size_t length = newline ? size_t(newline - start) : pieceEnd_ - pieceAt_;
    line.append(start, length);
    pieceAt_ += length;
    if (newline) {
      ++pieceAt_;
      break;
    }
  }
  if (any) ++lineNumber_;
  return any;
}

bool Regedit4Reader::LogicalLine(std::string &line) {
  if (!PhysicalLine(line)) return false;
  // Taken before continuations are read, so that an error names the line where the entry starts.
  logicalNumber_ = lineNumber_;
  TrimRight(line);
  std::string more;
  // The joined text is tested again, so an entry may run over many lines.
  while (!line.empty() && line.back() == '\\') {
    line.pop_back();
    if (!PhysicalLine(more))
      throw ParseError{"the line continues past the end of the file", logicalNumber_};
    TrimRight(more);
    // The indent of a continuation is dropped: "hex:01,\" followed by "  02" becomes "hex:01,02".
    line += TrimLeft(more);
  }
  return true;
}

Regedit4Reader::Item Regedit4Reader::Read() {
  // Local, so that a long line takes no memory once its change is made.
  std::string line;
  if (!headerRead_) {
    bool found;
    // Blank lines before the header are skipped, but a comment there is not.
    while ((found = LogicalLine(line)) && line.empty()) {
    }
    // A byte order mark, as some editors write, is not part of the header.
    std::string_view header = line;
    if (header.substr(0, 3) == "\xEF\xBB\xBF") header.remove_prefix(3);
    if (header != "REGEDIT4")
      throw ParseError{"the first line must be REGEDIT4", found ? logicalNumber_ : 1};
    headerRead_ = true;
  }
  while (LogicalLine(line)) {
    // t points into line and is valid only until the next LogicalLine call, so the changes made
    // from it copy what they keep.
    std::string_view t = TrimLeft(line);
    if (t.empty() || t[0] == ';') continue;
    if (t[0] == '[') {
      key_ = SectionLine(t, logicalNumber_);
      inSection_ = true;
      return Item::kKey;
    }
    if (t[0] == '"' || t[0] == '@') {
      if (!inSection_) throw ParseError{"a value must follow a [KEY] line"};
      // key_ stays the current section until the next [KEY] line, so this holds for each value
      // line under a [-KEY].
      if (key_.remove) throw ParseError{"a deleted key cannot have values"};
      value_ = ValueLine(t, logicalNumber_);
      return Item::kValue;
    }
    throw ParseError{"a line must be [KEY], a value, a comment or blank"};
  }
  return Item::kEnd;
}

// last_ starts as kKey so that the first call reads; once it is an end or an error, the stream is
// not touched again.
Regedit4Reader::Item Regedit4Reader::Next() {
  if (last_ != Item::kKey && last_ != Item::kValue) return last_;
  try {
    last_ = Read();
  } catch (const ParseError &e) {
    problem_ = e.what;
    problemLine_ = e.line ? e.line : logicalNumber_;
    last_ = Item::kMalformed;
  } catch (const ReadError &e) {
    problem_ = e.what;
    last_ = Item::kUnreadable;
  }
  return last_;
}

Regedit4 ParseRegedit4(std::string_view text) {
  std::istringstream in{std::string(text)};
  // The limit is rounded up past the text's own size, 4 MiB for a text of 3.5 MiB, so it cannot be
  // reached here.
  Regedit4Reader reader(in, (text.size() >> 20) + 1);
  Regedit4 result;
  for (;;) {
    switch (reader.Next()) {
      case Regedit4Reader::Item::kKey:
        result.keys.push_back(reader.Key());
        break;
      case Regedit4Reader::Item::kValue:
        // keys is not empty here, because Read() refuses a value before the first section. The
        // value is moved out, and the reader fills value_ anew for the next one.
        result.keys.back().values.push_back(std::move(reader.Value()));
        break;
      case Regedit4Reader::Item::kEnd:
        return result;
      case Regedit4Reader::Item::kMalformed:
      case Regedit4Reader::Item::kUnreadable:
        // A text with an error yields no keys, so a caller cannot apply the part before it.
        result.keys.clear();
        result.errorLine = reader.ProblemLine();
        result.error = reader.Problem();
        return result;
    }
  }
}

}  // namespace tdreg_tool
