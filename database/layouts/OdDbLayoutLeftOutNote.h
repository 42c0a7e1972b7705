// The warning a save gives for each layout that the release written cannot hold (R12 to R14
// hold one paper space): the front end counts such saves as losses.
#pragma once
#include "runtime/OdString.h"

inline const char* odDbLayoutLeftOutNote() { return "holds one paper space: layout "; }

// "RELEASE holds one paper space: layout NAME (block BLOCK) left out with its N entities".
inline OdString odDbLayoutLeftOutText(const char16_t* release, const OdString& layout, const OdString& block,
                                      int entities)
{
  OdString text;
  text.format(OD_T("%ls holds one paper space: layout %ls (block %ls) left out with its %d entities"), release,
              layout.c_str(), block.c_str(), entities);
  return text;
}

// The same for a layout block without a layout (read from an R12 DWG, which keeps the further
// layouts' blocks but not their layouts): "layout block BLOCK (read without its layout)".
inline OdString odDbLayoutBlockLeftOutText(const char16_t* release, const OdString& block, int entities)
{
  OdString text;
  text.format(OD_T("%ls holds one paper space: layout block %ls (read without its layout) left out with its %d "
                   "entities"),
              release, block.c_str(), entities);
  return text;
}
