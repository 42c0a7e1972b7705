// The implementation part that polylines and meshes share: a curve owning its vertices,
// ended by a sequence end. Internal to database/.
#pragma once
#include "database/blocks/OdEntitySeqEndContainer.h"
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGeArrays.h"
#include "runtime/OdArray.h"

class OdDbEntity;

class OdPolylineBaseImpl : public OdDbCurveImpl, public OdEntitySeqEndContainer
{
public:
  OdEntityContainer* entityContainer() override;
  OdDbObjectImpl* ownerImpl() override;
  OdEntitySeqEndContainer* subEntityList(bool) override { return this; }
  // The owner's reactors hear of a modified vertex.
  void subObjModified(OdDbObject* owner, const OdDbObject* subObject) override;

  OdUInt16 m_polyFlags = 0;  // DXF 70; the meaning of the bits is the class's
  OdInt16 m_curveType = 0;   // DXF 75: 5 quadratic, 6 cubic B-spline (a mesh's surface type)
};

class OdDbDatabase;
class OdGiCommonDraw;
class OdGiSubEntityTraits;

// The database a polyline, mesh or face draws with: its own, else the draw context's (null
// when neither has one).
OdDbDatabase* odDbDrawingDatabase(const OdDbObjectImpl* impl, const OdGiCommonDraw* draw);
// With a database: the traits take its "Continuous" linetype; answers its SPLFRAME (false
// without a database).
bool odDbDrawContinuous(OdDbDatabase* db, OdGiSubEntityTraits& traits);
// In a shaded view the faces of a mesh or face are filled (a shaded view fills only faces
// whose fill type is always); other views keep the traits' fill.
void odDbFillFacesWhenShaded(OdGiCommonDraw* draw);

// The points of a spline fit of the frame (degree 2 or 3, at least three points): a closed
// frame repeats its first degree points over uniform knots and asks for segments x points
// samples; an open one is clamped (a cubic of three points doubles the second) and asks for
// segments x (points - degree) + 1. The samples of the NURBS curve at equal parameter steps
// (a closed curve leaves its end out); asked is the number requested.
OdGePoint3dArray odDbSplineFitSamples(OdGePoint3dArray frame, int degree, bool closed, int segments, int& asked);

class OdDbAuditInfo;

// The close step of the polylines and meshes: a modified owner closed outside a file read
// gets its missing sequence end.
void odDbCloseOwnedList(OdPolylineBaseImpl& impl, const OdDbObject* owner);
// The audit of a polyline with fewer than two vertices (count): reported; true when the
// missing vertices are to be added (the caller adds them and counts the fix).
bool odDbAuditTooFewVertices(OdDbAuditInfo* info, const OdDbObject* owner, OdDbDatabase* db, int count);

// The audit the polylines and meshes share, after the entity's: the owned list's audit (a
// sequence end is needed even for an empty list), then each live sub-entity other than a face
// record must have the owner's layer, linetype and colour (a mismatch is reported on it and,
// when fixing, it takes the owner's), and the curve or surface type must be 0, 5, 6 or 8 (when
// fixing it becomes 0).
void odDbAuditPolylineFamily(OdDbAuditInfo* info, OdPolylineBaseImpl& impl, OdDbEntity* owner);
