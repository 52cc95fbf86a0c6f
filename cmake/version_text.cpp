#include "version_text.h"

#include <cctype>

std::string TDVersionText() {
  std::string program = TANDREL_INTERNAL_NAME;
  for (char &c : program) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return program + " " TANDREL_FILE_VERSION " (Tandrel " TANDREL_PRODUCT_VERSION ")";
}
