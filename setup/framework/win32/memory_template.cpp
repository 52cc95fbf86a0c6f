// SPDX-License-Identifier: MIT
#include "memory_template.h"

#include <cstring>

namespace {

// The predefined classes of the dialog manager, by atom.
WORD ClassAtom(ControlClass controlClass) {
  switch (controlClass) {
    case ControlClass::kButton:
      return 0x0080;
    case ControlClass::kEdit:
      return 0x0081;
    case ControlClass::kStatic:
      return 0x0082;
    case ControlClass::kListBox:
      return 0x0083;
    case ControlClass::kComboBox:
      return 0x0085;
  }
  return 0x0082;
}

// Collects the template in 16-bit words, so a DWORD boundary is simply an even number of words.
class TemplateWriter {
 public:
  void Word(WORD value) { m_words.push_back(value); }
  // Low word first, as in memory: 0x12345678 becomes 0x5678, 0x1234.
  void Dword(DWORD value) {
    Word(LOWORD(value));
    Word(HIWORD(value));
  }
  // A UTF-8 text as a NUL-terminated UTF-16 string.
  void Text(const char *text) {
    int length = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    size_t start = m_words.size();
    // The length counts the NUL. A failed conversion still leaves one zero word, an empty string,
    // so the fields after it keep their places.
    m_words.resize(start + (length > 0 ? length : 1), 0);
    if (length > 0)
      MultiByteToWideChar(CP_UTF8, 0, text, -1, reinterpret_cast<LPWSTR>(&m_words[start]), length);
  }
  void AlignDword() {
    if (m_words.size() % 2) Word(0);
  }
  std::vector<DWORD> Dwords() {
    // Padding keeps the last word: 7 words become 8, then 4 DWORDs.
    AlignDword();
    std::vector<DWORD> dwords(m_words.size() / 2);
    std::memcpy(dwords.data(), m_words.data(), m_words.size() * sizeof(WORD));
    return dwords;
  }

 private:
  std::vector<WORD> m_words;
};

}  // namespace

std::vector<DWORD> MakeMemoryTemplate(const DialogTemplate &dialogTemplate, const char *fontFace) {
  TemplateWriter writer;
  writer.Dword(dialogTemplate.style);
  writer.Dword(0);  // no extended styles
  writer.Word(static_cast<WORD>(dialogTemplate.controls.size()));
  writer.Word(dialogTemplate.x);
  writer.Word(dialogTemplate.y);
  writer.Word(dialogTemplate.cx);
  writer.Word(dialogTemplate.cy);
  writer.Word(0);  // no menu
  writer.Word(0);  // the dialog manager's own class
  writer.Text(dialogTemplate.caption);
  // The dialog manager expects size and face only with DS_SETFONT; without it they would be read
  // as the first control.
  if (dialogTemplate.style & DS_SETFONT) {
    writer.Word(static_cast<WORD>(dialogTemplate.pointSize));
    writer.Text(fontFace);
  }
  for (const DialogControl &control : dialogTemplate.controls) {
    // Each control must start on a DWORD boundary, and the texts before it can end on an odd word.
    writer.AlignDword();
    writer.Dword(control.style);
    writer.Dword(0);
    writer.Word(control.x);
    writer.Word(control.y);
    writer.Word(control.cx);
    writer.Word(control.cy);
    writer.Word(static_cast<WORD>(control.id));
    // 0xFFFF announces that an atom follows instead of a class name.
    writer.Word(0xFFFF);
    writer.Word(ClassAtom(control.controlClass));
    // The type is a number within the style, not a flag, so it is masked and compared whole. An
    // icon control has an icon resource's id for its title, again marked by 0xFFFF.
    if (control.controlClass == ControlClass::kStatic && (control.style & SS_TYPEMASK) == SS_ICON) {
      writer.Word(0xFFFF);
      writer.Word(static_cast<WORD>(control.icon));
    } else {
      writer.Text(control.text);
    }
    writer.Word(0);  // no creation data
  }
  return writer.Dwords();
}

const char *DialogFace(const DialogTemplate &dialogTemplate, LANGID language) {
  return PRIMARYLANGID(language) == LANG_JAPANESE ? dialogTemplate.fontName : "MS Shell Dlg";
}
