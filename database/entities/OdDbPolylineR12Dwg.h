// R12 DWG polylines and their vertices: the record bodies the polyline kinds share (types 19
// and 20; the 2D polyline's vertex has its own).
#pragma once
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbR12DwgFieldIo.h"

// The polyline record's fields.
struct OdDbR12DwgPolylineFields
{
  int flags = 0;  // written as its low byte when not 0
  double startWidth = 0.0;
  double endWidth = 0.0;
  OdGeVector3d normal = OdGeVector3d::kZAxis;
  // M and N counts (a polyface mesh's vertex and face counts), M and N densities.
  OdInt16 counts[4] = {0, 0, 0, 0};
  OdInt16 curveType = 0;
};

// The flags, default widths, and from R11 on the normal, the four counts and the curve type,
// each present when not default.
template <class Io, class Fields>
void odDbFileR12DwgPolyline(Io& io, Fields& f)
{
  io.option(0x01, f.flags, 0, OdDbR12Byte());
  io.option(0x02, f.startWidth, 0.0, OdDbR12Real());
  io.option(0x04, f.endWidth, 0.0, OdDbR12Real());
  if (io.version() < kDbRelease10Early) return;
  io.normal(0x08, f.normal);
  for (unsigned i = 0; i < 4; ++i) io.option(0x10u << i, f.counts[i], OdInt16(0), OdDbR12Int16());
  io.option(0x100, f.curveType, OdInt16(0), OdDbR12Int16());
}

// The end of every vertex record, passed over: a vector of R11 and R12 (bit 0x20), from R12
// on the face record's four indexes (bits 0x20 to 0x100) or that vector.
template <class Io>
void odDbSkipR12DwgVertexEnd(Io& io)
{
  const bool faceRecord = io.version() >= kDbRelease11Early && io.hasOption(0x4000);
  if (io.version() == kDbRelease10Early || io.version() == kDbRelease10) io.skipVector(0x20);
  if (io.version() < kDbRelease11Early) return;
  if (faceRecord) {
    for (unsigned i = 0; i < 4; ++i) io.skipInt16(0x20u << i);
  } else {
    io.skipVector(0x20);
  }
}

// A vertex of a 3D polyline or mesh: the position as x and y (z the record's elevation; none in
// an R12 face record), the flags, always written with the bits of the vertex's kind (a reader
// tells the vertices of a mesh and a 3D polyline by them) and read as their five low bits with
// kind added; the widths, bulge, tangent and face indexes of other vertex kinds are passed
// over.
template <class Io, class Self>
void odDbFileR12DwgVertex(Io& io, Self& d, OdUInt8 kind)
{
  if (!(io.version() == kDbRelease12 && io.hasOption(0x4000))) io.elevationPoint(d.m_position);
  io.skipReal(0x01);
  io.skipReal(0x02);
  io.skipReal(0x04);
  OdUInt8 flags = OdUInt8((d.m_vertexFlags & 0x1F) | kind);
  io.optionWhen(0x08, true, flags, OdUInt8(0), OdDbR12Byte());
  io.readRule(d.m_vertexFlags, [&flags, kind](OdUInt8) { return OdUInt8((flags & 0x1F) | kind); });
  io.skipReal(0x10);
  odDbSkipR12DwgVertexEnd(io);
}
