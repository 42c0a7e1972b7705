// Test helper: the SAT text of a cylinder (height 4, radius 1) whose side keeps only one of its
// two loops: a tube open at one end, a face neither the isolines nor the shaded pass can lay
// out. Empty when the cylinder's text does not hold the loop looked for.
#pragma once
#include <string>
#include "modeler/acis/AcisFile.h"

inline std::string brepOpenTubeSat()
{
  ACIS::File cylinder;
  std::string text;
  if (!cylinder.buildFrustum(4, 1, 1, 1) || !cylinder.write(text, 700 | ACIS::File::kSat)) return std::string();
  const std::string twoLoops = "loop $-1 -1 $-1 $6 $7 $3 #";
  const size_t at = text.find(twoLoops);
  if (at == std::string::npos) return std::string();
  return text.replace(at, twoLoops.size(), "loop $-1 -1 $-1 $-1 $7 $3 #");
}
