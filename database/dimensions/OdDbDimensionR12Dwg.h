// R12 DWG dimensions: the record body the seven kinds share (type 23).
#pragma once
#include <type_traits>
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbR12DwgFieldIo.h"

// The kind's own points and values, by the members that hold them (const when writing): a
// kind names those it has; the others are left out when writing and dropped when read.
template <class Self>
struct OdDbR12DwgDimensionParts
{
  using Point = std::conditional_t<std::is_const<Self>::value, const OdGePoint3d, OdGePoint3d>;
  using Real = std::conditional_t<std::is_const<Self>::value, const double, double>;
  Point* p13 = nullptr;
  Point* p14 = nullptr;
  Point* p15 = nullptr;
  Real* leader = nullptr;
  Real* angle = nullptr;
  Real* oblique = nullptr;
  // Point 16 (the arc point) in the dimension's plane, x and y: set before, taken after.
  OdGePoint3d p16;
};

// A point as x, y and from R11 on z (before, z stays as it is).
template <class Io, class Point>
void odDbFileR12DwgDimPoint(Io& io, Point& p)
{
  io.real(p.x);
  io.real(p.y);
  if (io.version() >= kDbRelease10Early) io.real(p.z);
}

// The block's 16-bit index (-1 for none), the definition point, the text position (x and y,
// the elevation as the record's), then present when not default: the block position, the kind
// and flags (always written), the text, the points 13, 14 and 15 (when off the origin) and 16
// (x and y, z the elevation from R11 on), leader length and angle; R11 adds the horizontal
// rotation and the normal; R12 the oblique angle, text and block rotations, horizontal
// rotation, normal and the style (read, a dimension without one takes the drawing's DIMSTYLE).
template <class Io, class Self>
void odDbFileR12DwgDimension(Io& io, Self& d, OdDbR12DwgDimensionParts<Self>& parts)
{
  OdGePoint3d dropped[3];
  double droppedReal[3] = {0.0, 0.0, 0.0};
  auto& p13 = parts.p13 ? *parts.p13 : dropped[0];
  auto& p14 = parts.p14 ? *parts.p14 : dropped[1];
  auto& p15 = parts.p15 ? *parts.p15 : dropped[2];
  auto& leader = parts.leader ? *parts.leader : droppedReal[0];
  auto& angle = parts.angle ? *parts.angle : droppedReal[1];
  auto& oblique = parts.oblique ? *parts.oblique : droppedReal[2];
  OdInt16 block = OdInt16(io.context().r12RecordIndex(kOdDbR12BlockTable, d.m_blockId));
  io.int16(block);
  io.onRead(d, [&io, block](auto& self) {
    self.m_blockId = OdDbObjectId();
    if (block >= 0) io.context().r12RecordId(kOdDbR12BlockTable, block, self.m_blockId);
  });
  odDbFileR12DwgDimPoint(io, d.m_defPoint);
  io.elevation(d.m_elevation);
  io.real(d.m_textPosition.x);
  io.real(d.m_textPosition.y);
  io.optionWhen(0x01, d.m_blockPosition.x != 0.0 || d.m_blockPosition.y != 0.0, d.m_blockPosition, OdGePoint2d(),
                [](auto& io, auto& p) {
                  io.real(p.x);
                  io.real(p.y);
                });
  int flags = d.typeAndFlags();
  io.optionWhen(0x02, true, flags, 0, OdDbR12Byte());
  io.onRead(d, [flags](auto& self) { self.setFlags(flags); });
  io.option(0x04, d.m_dimText, OdString(), [](auto& io, auto& v) { io.string(v); });
  const auto offOrigin = [](const OdGePoint3d& p) { return p.x != 0.0 || p.y != 0.0 || p.z != 0.0; };
  const auto point = [](auto& io, auto& p) { odDbFileR12DwgDimPoint(io, p); };
  io.optionWhen(0x08, offOrigin(p13), p13, OdGePoint3d(), point);
  io.optionWhen(0x10, offOrigin(p14), p14, OdGePoint3d(), point);
  io.optionWhen(0x20, offOrigin(p15), p15, OdGePoint3d(), point);
  const double elevation = io.version() >= kDbRelease10Early ? d.m_elevation : 0.0;
  io.optionWhen(0x40, parts.p16.x != 0.0 || parts.p16.y != 0.0, parts.p16, OdGePoint3d(), [elevation](auto& io, auto& p) {
    io.real(p.x);
    io.real(p.y);
    io.readRule(p.z, [elevation](double) { return elevation; });
  });
  io.option(0x80, leader, 0.0, OdDbR12Real());
  io.option(0x100, angle, 0.0, OdDbR12Real());
  OdDbObjectId style = d.m_dimStyleId;
  if (io.version() == kDbRelease10Early || io.version() == kDbRelease10) {
    io.option(0x2000, d.m_horizontalRotation, 0.0, OdDbR12Real());
    io.normal(0x4000, d.m_normal);
  } else if (io.version() >= kDbRelease11Early) {
    io.option(0x200, oblique, 0.0, OdDbR12Real());
    io.option(0x400, d.m_textRotation, 0.0, OdDbR12Real());
    io.skipReal(0x800);
    io.option(0x1000, d.m_blockRotation, 0.0, OdDbR12Real());
    io.option(0x2000, d.m_horizontalRotation, 0.0, OdDbR12Real());
    io.normal(0x4000, d.m_normal);
    io.optionWhen(0x8000, io.context().r12RecordIndex(kOdDbR12DimStyleTable, style) >= 0, style, OdDbObjectId(),
                  [](auto& io, auto& id) { io.recordIndex16(kOdDbR12DimStyleTable, id); });
  } else {
    style = OdDbObjectId();
  }
  io.onRead(d, [&io, &style](auto& self) {
    self.m_dimStyleId = style.isNull() ? OdDbDatabaseImpl::getImpl(io.database())->getDIMSTYLE() : style;
  });
}

// The radial kinds (radial and diametric): the chord point (the far one of a diametric
// dimension) as 15, the leader length.
template <class Io, class Self>
void odDbFileR12DwgRadialDimension(Io& io, Self& d)
{
  OdDbR12DwgDimensionParts<Self> parts;
  parts.p15 = &d.m_chordPoint, parts.leader = &d.m_leaderLength;
  odDbFileR12DwgDimension(io, d, parts);
}
