// DwfW2dReader: reads a W2D stream of either form through DwfW2dParser and
// tells what it holds: its version, the counts of its drawing objects, its layer names and text
// strings. Every operand is checked against the bytes that are left before it is used; an
// opcode outside the grammar, a truncated operand or an unbalanced extended opcode is an error.
#pragma once
#include "export/dwftoolkit/DwfGraphicsStream.h"

class DwfW2dReader
{
public:
  struct Result
  {
    bool ok = false;
    std::string error;           // what was wrong, and where
    int version = 0;             // 42, 55, 600 ...
    bool package = false;        // "(W2D ...)": a stream of a package
    bool binaryOpcodes = false;  // a binary opcode was met
    bool ended = false;          // "(EndOfDWF)" was met
    DwfStreamCounts counts;
    std::vector<std::u16string> layerNames;
    std::vector<std::u16string> texts;
    std::vector<std::string> extendedNames;  // every extended ASCII opcode, in order
  };
  static Result read(const std::string& bytes);
};
