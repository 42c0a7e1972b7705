// The stored form of SAT text in DWG and DXF.
#include "modeler/acis/AcisDwgSatText.h"

namespace ACIS {

namespace {

// Maps SAT text to its stored form and back, byte by byte, through one function that serves both
// ways: 'A' (65) becomes '^' (94), and 159 - 94 is 65 again.
inline char flip(unsigned char c) { return c > 32 && c != 127 ? char(static_cast<unsigned char>(159 - c)) : char(c); }

}  // namespace

std::string DwgSatText::decode(const std::string& stored)
{
  std::string text(stored.size(), '\0');
  for (std::size_t i = 0; i < stored.size(); ++i) text[i] = flip(static_cast<unsigned char>(stored[i]));
  return text;
}

bool DwgSatText::encode(const std::string& text, std::string& stored)
{
  std::string out(text.size(), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    // Byte 130 would become 29, a control byte that decode leaves at 29.
    if (c >= 128 && c <= 159) return false;
    out[i] = flip(c);
  }
  stored.swap(out);
  return true;
}

}  // namespace ACIS
