#include "regedit4_parse.h"

#include "win_registry.h"

namespace tdreg_tool {

namespace {

struct Line {
  std::string text;
  size_t number;  // of its first physical line
};

std::string_view TrimRight(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r'))
    s.remove_suffix(1);
  return s;
}

std::string_view TrimLeft(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  return s;
}

struct ParseError {
  std::string what;
  size_t line = 0;  // 0: the line being read
};

// Splits into logical lines, joining those that end in a backslash with the next.
std::vector<Line> LogicalLines(std::string_view text) {
  std::vector<Line> lines;
  bool continuing = false;
  size_t number = 0;
  for (size_t start = 0; start < text.size() || continuing;) {
    if (start >= text.size())
      throw ParseError{"the line continues past the end of the file", lines.back().number};
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view physical = TrimRight(text.substr(start, end - start));
    ++number;
    start = end + 1;
    if (continuing) {
      lines.back().text += TrimLeft(physical);
    } else {
      lines.push_back({std::string(physical), number});
    }
    continuing = !lines.back().text.empty() && lines.back().text.back() == '\\';
    if (continuing) lines.back().text.pop_back();
  }
  return lines;
}

// A double-quoted text with \\ and \" escapes, starting at pos; pos ends behind the closing quote.
std::string QuotedText(std::string_view line, size_t &pos) {
  std::string out;
  for (++pos; pos < line.size(); ++pos) {
    char c = line[pos];
    if (c == '"') {
      ++pos;
      return out;
    }
    if (c == '\\') {
      if (++pos >= line.size() || (line[pos] != '\\' && line[pos] != '"'))
        throw ParseError{"a backslash in quotes must be followed by \\ or \""};
      c = line[pos];
    }
    out += c;
  }
  throw ParseError{"the closing double quote is missing"};
}

Value ValueData(std::string_view data) {
  if (data.substr(0, 6) == "dword:") {
    auto n = ParseHexNumber(data.substr(6), 8);
    if (!n) throw ParseError{"dword: needs 1 to 8 hexadecimal digits"};
    return DwordValue(*n);
  }
  DWORD type = REG_BINARY;
  std::string_view list;
  if (data.substr(0, 4) == "hex:") {
    list = data.substr(4);
  } else if (data.substr(0, 4) == "hex(") {
    size_t close = data.find("):");
    auto n = close == std::string_view::npos ? std::nullopt
                                             : ParseHexNumber(data.substr(4, close - 4), 8);
    if (!n) throw ParseError{"hex(N): needs a hexadecimal type number N"};
    type = *n;
    list = data.substr(close + 2);
  } else {
    throw ParseError{"the data must be \"text\", dword:, hex:, hex(N): or -"};
  }
  auto bytes = ParseHexList(list);
  if (!bytes)
    throw ParseError{"hex data must be bytes of two hexadecimal digits separated by commas"};
  return {type, std::move(*bytes)};
}

RegValueChange ValueLine(std::string_view text, size_t number) {
  RegValueChange change{"", false, {}, number};
  size_t pos = 0;
  if (text[0] == '@') {
    pos = 1;
  } else {
    change.name = QuotedText(text, pos);
  }
  if (pos >= text.size() || text[pos] != '=')
    throw ParseError{"the value name must be followed by ="};
  std::string_view data = text.substr(pos + 1);
  if (data == "-") {
    change.remove = true;
  } else if (!data.empty() && data[0] == '"') {
    size_t end = 0;
    std::string s = QuotedText(data, end);
    if (end != data.size()) throw ParseError{"nothing may follow the closing double quote"};
    change.value = StringValue(s);
  } else {
    change.value = ValueData(data);
  }
  return change;
}

RegKeyChange SectionLine(std::string_view text, size_t number) {
  if (text.back() != ']') throw ParseError{"a key line must end in ]"};
  std::string_view name = text.substr(1, text.size() - 2);
  bool remove = !name.empty() && name[0] == '-';
  if (remove) name.remove_prefix(1);
  auto key = ParseKeyName(name);
  if (!key) throw ParseError{"the key must start with HKEY_LOCAL_MACHINE or HKEY_CURRENT_USER"};
  if (remove && key->path.empty()) throw ParseError{"a root key cannot be deleted"};
  return {std::move(*key), remove, {}, number};
}

}  // namespace

Regedit4 ParseRegedit4(std::string_view text) {
  Regedit4 result;
  size_t current = 1;
  try {
    auto lines = LogicalLines(text);
    size_t first = 0;
    while (first < lines.size() && lines[first].text.empty()) ++first;
    // A byte order mark, as some editors write, is not part of the header.
    std::string_view header = first < lines.size() ? std::string_view(lines[first].text) : "";
    if (header.substr(0, 3) == "\xEF\xBB\xBF") header.remove_prefix(3);
    if (header != "REGEDIT4") {
      throw ParseError{"the first line must be REGEDIT4",
                       first < lines.size() ? lines[first].number : 1};
    }
    for (size_t i = first + 1; i < lines.size(); ++i) {
      const Line &line = lines[i];
      current = line.number;
      std::string_view t = TrimLeft(line.text);
      if (t.empty() || t[0] == ';') continue;
      if (t[0] == '[') {
        result.keys.push_back(SectionLine(t, line.number));
      } else if (t[0] == '"' || t[0] == '@') {
        if (result.keys.empty()) throw ParseError{"a value must follow a [KEY] line"};
        if (result.keys.back().remove) throw ParseError{"a deleted key cannot have values"};
        result.keys.back().values.push_back(ValueLine(t, line.number));
      } else {
        throw ParseError{"a line must be [KEY], a value, a comment or blank"};
      }
    }
  } catch (const ParseError &e) {
    result.keys.clear();
    result.errorLine = e.line ? e.line : current;
    result.error = e.what;
  }
  return result;
}

}  // namespace tdreg_tool
