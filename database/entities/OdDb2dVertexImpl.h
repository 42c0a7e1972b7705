// The implementation of the 2D polyline vertex. Internal to database/.
#pragma once
#include "database/entities/OdDbVertexImpl.h"

class OdDb2dPolyline;
class OdDb2dVertex;
class OdGeMatrix3d;

class OdDb2dVertexImpl : public OdDbVertexImpl
{
public:
  OdResult readDxfData(OdDbDxfFiler* filer, OdDbObject* vertex) override;
  void writeDxfData(OdDbDxfFiler* filer, const OdDbObject* vertex) const override;
  // Position, widths (by the scale), bulge (its sign when mirrored) and a used tangent; the
  // owning polyline runs it with its own matrix.
  void transformBy(const OdGeMatrix3d& m);
  // Files of R14 to 2007 keep a non-zero identifier in the round-trip record
  // "ACAD_XREC_ROUNDTRIP" of the extension dictionary; a load takes it back and erases it.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int loadType, int version) override;
  // The two halves of that round trip, which the owning polyline also runs for its vertices:
  // the identifier into the record, and back out of it (the record erased either way).
  void saveVertexIdentifier(OdDbObject* vertex);
  void restoreVertexIdentifier(OdDbObject* vertex);

  double m_startWidth = 0.0;  // negative: unset (the polyline's default width)
  double m_endWidth = 0.0;
  double m_bulge = 0.0;
  double m_tangent = 0.0;     // radians in the polyline's object system
  OdInt32 m_vertexIdentifier = 0;
};
ODDB_IMPL_OF(OdDb2dVertex, OdDb2dVertexImpl);

// The 2D polyline that owns the vertex (opened for read, erased allowed): OdError eOwnerNotInDatabase for a
// vertex without an owner, 63 for an owner of another class.
OdSmartPtr<OdDb2dPolyline> odDbOwning2dPolyline(const OdDbObject* vertex);
