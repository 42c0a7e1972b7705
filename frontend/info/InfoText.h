// The value texts of the drawing information report: one family of conversions, one member
// per value kind, and the names of the enumerations the report shows. Every conversion
// returns a new text and never fails on an unexpected value ("???" for a value outside its
// table); only the object-name text opens an object, and its open errors pass through.
#pragma once
#include "runtime/OdString.h"

class OdCmColor;
class OdDbDatabase;
class OdDbDateTime;
class OdDbObjectId;
class OdGePoint2d;
class OdGePoint3d;
class OdGeVector2d;
class OdGeVector3d;
class OdRxClass;

// True when the value lies within [-tolerance, tolerance].
bool odIsZero(double value, double tolerance);
// True when the value is below -tolerance.
bool odIsNegative(double value, double tolerance);
// The value, or 0.0 when it lies within the tolerance of zero (a NaN stays).
double snapToZero(double tolerance, double value);
// A text of at most maxLength characters: the front of a path, "..." and its last part from the
// last backslash on (or the first maxLength - 3 characters and "...").
OdString shortenPath(const OdString& path, int maxLength);

// Real numbers: "%.4f" with trailing zeros dropped down to one decimal; "%.4E" with a
// three-digit exponent from a magnitude of 1000000 on (and for NaN and the infinities).
OdString infoReal(double value);
// "%.4E" with a three-digit exponent: 1.5000E+006.
OdString infoExponent(double value);
// Radians shown as degrees followed by "d".
OdString infoAngle(double radians);
OdString infoInt(int value);
// "%#x": 0x1a, but 0 for zero.
OdString infoHex(int value);
OdString infoBool(bool value);
// "[x y z]" with one decimal, coordinates within 0.051 of zero shown as 0.0.
OdString infoPoint(const OdGePoint3d& point);
OdString infoVector(const OdGeVector3d& vector);
OdString infoPoint2d(const OdGePoint2d& point);
OdString infoVector2d(const OdGeVector2d& vector);
OdString infoRow(const double row[4]);
// ByLayer, ByBlock, Foreground, None, "ACI n", "ByColor rR:gG:bB" or "???".
OdString infoColor(OdUInt32 entityColor);
OdString infoColor(const OdCmColor& color);
// ByLayer, ByBlock, Clear, Solid, "ByAlpha n" or "???".
OdString infoTransparency(OdUInt32 transparency);
// "[" upper-case hexadecimal "]".
OdString infoHandle(OdUInt64 handle);
// "<" class name ">".
OdString infoClass(const OdRxClass* cls);
// Null, Erased, the name of a record, style or material, the plot style name of a placeholder,
// else the class text of the object. Opens the object for read (errors pass).
OdString infoObjectName(const OdDbObjectId& id);
// The 24-character C library form ("Wed Jan 02 03:04:05 2008"); empty for a date outside
// 1970 to 3000.
OdString infoDate(const OdDbDateTime& date);
// The text itself, or two double quotes for an empty text.
OdString infoString(const OdString& text);
// A printf format with one number in it ("Vertex %d").
OdString infoFormat(const char* format, int value);
OdString infoFormat(const char* format, double value);

// The enumerations the report shows by name.
enum InfoEnum {
  kInfoLineWeight, kInfoInsUnits, kInfoResolutionUnits, kInfoXrefStatus, kInfoBlockScaling, kInfoVisibility,
  kInfoGiVisibility, kInfoPlanarity, kInfoPlotStyleNameType, kInfoFillType, kInfoArcType, kInfoOrientation,
  kInfoShadowFlags, kInfoMapperProjection, kInfoMapperTiling, kInfoMapperAutoTransform, kInfoRenderMode,
  kInfoShadePlot, kInfoTextHorzMode, kInfoTextVertMode, kInfoAttachment, kInfoFlowDirection, kInfoArcTextAlignment,
  kInfo2dVertexType, kInfo3dVertexType, kInfoSegmentType, kInfoLeaderAnnoType, kInfoArcSymbol, kInfoRotatedDimType,
  kInfoDimAssocPoint, kInfoOsnapMode, kInfoSubentType, kInfoHatchPatternType, kInfoHatchObjectType, kInfoHatchStyle,
  kInfoOleType, kInfoClipBoundaryType
};
// The enumerator's name, "???" for a value outside the table (the visibility of shell and
// mesh data looks at the lowest byte only).
OdString infoEnum(InfoEnum kind, int value);
// The flag names of a hatch loop joined by " | ", "kDefault" for none.
OdString infoHatchLoopType(int flags);
