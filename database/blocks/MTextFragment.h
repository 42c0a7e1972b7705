// MTextFragment: one laid-out run of a multiline text as the text hands it to its callers.
// Only the fields that the conversion to single-line text reads are here so far.
#pragma once
#include "runtime/OdString.h"

struct MTextFragment
{
  OdString text;
  bool underlined = false;
  bool overlined = false;
  bool lineBreak = false;  // the fragment ends a line of the multiline text
};
