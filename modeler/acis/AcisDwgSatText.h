// ACIS::DwgSatText: the character transform under which DWG files of R13 to 2000 (and DXF
// groups of every release) store SAT text: every byte above the blank but DEL (127) becomes
// 159 minus it; blanks, control bytes and DEL stay. The transform is its own inverse.
#pragma once
#include <string>

namespace ACIS {

class DwgSatText
{
public:
  // The plain SAT text of stored bytes.
  static std::string decode(const std::string& stored);
  // The stored form of SAT text; false (out untouched) when the text holds a byte from 128 to
  // 159, which the transform would turn into a blank or control byte and so not give back.
  static bool encode(const std::string& text, std::string& stored);
};

}  // namespace ACIS
