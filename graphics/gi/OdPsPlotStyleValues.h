// OdPsPlotStyleValues: the values of one plot style as the plot generator applies them: its
// colour, its own linetype (0 solid, 1 to 30 a built-in pattern, 31 the object's linetype), its
// fill style (65 to 72 a built-in fill pattern), its line-end and line-join styles and its
// lineweight in millimetres (negative: the object's own).
#pragma once
#include "platform/PlatformTypes.h"

class OdPsPlotStyleValues
{
public:
  // Line-end styles.
  enum EndStyle : OdUInt16 { kEndButt = 0, kEndSquare = 1, kEndRound = 2, kEndDiamond = 3, kEndUseObject = 4 };
  // Line-join styles.
  enum JoinStyle : OdUInt16 { kJoinMiter = 0, kJoinBevel = 1, kJoinRound = 2, kJoinDiamond = 3, kJoinUseObject = 5 };
  enum { kLinetypeSolid = 0, kLinetypeUseObject = 31, kFillUseObject = 73, kFirstFillPattern = 65, kLastFillPattern = 72 };

  OdUInt32 color = 0xC2FFFFFF;   // RGB white with the true-colour method: the object's colour
  OdUInt16 colorPolicy = 0;
  OdUInt16 physicalPenNumber = 0;
  OdUInt16 screening = 100;      // percent
  OdInt16 virtualPenNumber = -1;
  OdInt16 adaptiveLinetypeFlag = -1;
  OdUInt16 linetype = kLinetypeUseObject;
  OdUInt16 fillStyle = kFillUseObject;
  OdUInt16 lineEndStyle = kEndUseObject;
  OdUInt16 lineJoinStyle = kJoinUseObject;
  double linePatternSize = 0.0;
  double lineweight = -1.0;      // millimetres
};
