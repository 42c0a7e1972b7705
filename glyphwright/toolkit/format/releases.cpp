// Release texts of the file version codes 0 to 7.
#include "glyphwright/toolkit/format/releases.h"

#include <cstring>

namespace {
// Turns file version codes into release texts and back through one table indexed by the code, so
// the order of its entries must stay.
const char* const k_release_texts[8] = {"AC1002", "AC1003", "AC1004", "AC1006",
                                        "AC1009", "AC1012", "AC1014", "AC1015"};
}

const char* release_text_of(int16_t file_version)
{
  if (file_version < 0 || file_version > 7) return "";
  return k_release_texts[file_version];
}

int16_t release_code_of(const char* version_text)
{
  // Six characters are compared, so text that goes on after a known release still matches.
  for (int16_t i = 0; i < 8; ++i)
    if (std::strncmp(version_text, k_release_texts[i], 6) == 0) return i;
  return -1;
}
