// The polyline tests' view of DXF text: its groups as "code=value " items in one string.
#pragma once
#include <string>
#include "tests/database/entities/SampleDxfEntities.h"

// The groups of DXF text as "code=value " items, blanks trimmed.
inline std::string groupList(const std::string& text)
{
  std::string out;
  for (const DxfGroup& group : dxfGroupsOfText(text)) out += std::to_string(group.code) + "=" + group.value + " ";
  return out;
}
