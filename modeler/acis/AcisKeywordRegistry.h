// ACIS::KeywordRegistry: the record keywords the model knows, each with the kind of record it
// makes. A keyword not listed is looked up again without its leading words (up to each "-"):
// the first listed rest gives the class, and the words cut off stay as the unknown prefix.
#pragma once
#include <string>
#include "modeler/acis/AcisRecordKind.h"

namespace ACIS {

class KeywordRegistry
{
public:
  struct Match
  {
    RecordKind kind = RecordKind::kUnknown;
    const char* key = "";       // the listed keyword found; empty for none
    std::string unknownPrefix;  // the part of the keyword before it (the whole for none)
  };
  // The lower-case keyword's class.
  static Match find(const std::string& lowerKeyword);
  // The number of listed keywords.
  static int size();
};

}  // namespace ACIS
