// OdShxInterpreter: runs the program of one shape (pen commands, scale changes, the
// position stack, vectors, displacements, arcs and subshape calls) and records polylines,
// arcs and circles in shape units with their box and the pen's end position. It is also
// the checked byte cursor of font loading: every read past the end of the bytes throws
// OdError_InvalidIndex.
#pragma once
#include <vector>

#include "runtime/OdCharDrawProps.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdResult.h"

class OdShxFont;
struct OdShxGlyph;

class OdShxInterpreter
{
public:
  // Command budget of one glyph build, subshapes and companion runs included; a program
  // that spends it (subshapes fanning out level under level) ends with eKeyNotFound.
  static const OdInt64 kCommandBudget = 1 << 17;

  OdShxInterpreter(const OdUInt8* bytes, OdUInt32 count, bool includePenUps);

  // eOk, or eKeyNotFound when the code (or a subshape's) is missing, subshapes nest
  // deeper than three levels below the top, or the budget is spent.
  OdResult run(const OdShxFont* font, OdUInt16 code, OdGePoint2d& endPosition, bool skipVerticalCommands);

  OdUInt8 read8();
  OdUInt16 read16();
  OdInt32 readPos() const { return m_readPos; }
  void setReadPos(OdInt32 pos) { m_readPos = pos; }

  // Settings of a glyph build.
  double scaleX = 1.0, scaleY = 1.0;
  OdGePoint2d position;
  bool recordExtents = true;
  bool recordPoints = true;
  bool storeGeometry = false;
  OdShxGlyph* target = nullptr;
  OdInt32 fontFlags = 0;
  OdCharDrawProps props;

  // Results.
  bool drewSomething = false;
  OdGePoint2d boxMin{1e50, 1e50};
  OdGePoint2d boxMax{-1e50, -1e50};

private:
  OdResult execute(const OdShxFont* font, OdUInt8 command, bool skipVertical);
  OdResult subshape(const OdShxFont* font);
  void skipCommand();
  void vector(OdUInt8 command);

  // Recorder.
  void extendBox(double x, double y);
  void beginSegment();
  void lineTo();
  void flush();

  // Arcs.
  void octantArc(OdUInt8 startOffset, OdUInt8 endOffset, double radius, OdUInt8 spec);
  bool bulgeArc();
  void recordArc(const OdGePoint2d& center, double start, double end, double radius);

  const OdUInt8* m_bytes;
  OdUInt32 m_count;
  OdInt32 m_readPos = 0;
  bool m_includePenUps;
  bool m_penDown = true;
  OdInt32 m_depth = 0;
  std::vector<OdGePoint2d> m_positionStack;
  OdArray<OdGePoint3d> m_polyline;
  OdInt64 m_ownBudget = kCommandBudget;
  OdInt64* m_budget = &m_ownBudget;  // shared with companion runs
};
