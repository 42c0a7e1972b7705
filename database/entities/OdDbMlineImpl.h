// The implementation of the multiline entity: its fields, the geometry it derives from its
// vertices and style (directions, miters, default element parameters, the justification
// offset), its audit and its save to R12. Internal to database/.
#pragma once
#include <cfloat>
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbMline.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdArray.h"

class OdDbMlineStyle;
class OdDbMlineStyleImpl;

struct MlineVertex
{
  OdGePoint3d m_point;
  OdGeVector3d m_direction;  // unit direction of the segment starting here
  OdGeVector3d m_miter;      // unit miter direction
  OdArray<MlineElementParams> m_elementParams;  // one per style element
};

class OdDbMlineImpl : public OdDbEntityImpl
{
public:
  // Flag bits; kTransientNoCaps is never filed.
  enum Flags : OdInt16
  {
    kHasVertices = 0x1,
    kClosed = 0x2,
    kStartCapsSuppressed = 0x4,
    kEndCapsSuppressed = 0x8,
    kTransientNoCaps = OdInt16(0x8000),
  };

  // The justification offset, computed on demand; the largest double means not computed.
  double m_cachedJustificationOffset = DBL_MAX;
  double m_scale = 1.0;                           // DXF 40
  OdGePoint3d m_basePoint;                        // DXF 10
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;   // DXF 210
  OdInt16 m_flags = 0;                            // DXF 71
  OdUInt8 m_justification = 1;                    // DXF 70: 0 top, 1 zero, 2 bottom
  OdUInt8 m_lineCount = 0;                        // DXF 73: the style's element count
  OdArray<MlineVertex> m_vertices;                // DXF 72 counts them
  OdDbObjectId m_styleId;                         // DXF 340
  // While DXF is read: the vertex whose entry the last 74 group made (-1 none).
  int m_dxfEntryVertex = -1;

  bool closed() const { return (m_flags & kClosed) != 0; }
  void invalidateOffset() { m_cachedJustificationOffset = DBL_MAX; }
  // The flags as files hold them: the three filed bits, and 1 when there is a vertex.
  OdInt16 filedFlags() const;

  // The drawing's "Standard" style (made when missing), else the first style of the
  // dictionary.
  void resolveDefaultStyle();
  // The element count of the style (OdError 63 when it is not a multiline style).
  void refreshLineCount();
  // The style, resolved first when the id is null; raises the open error or 63.
  OdSmartPtr<OdDbMlineStyle> openStyle();
  // The offset of the justification line: 0 for zero, the largest element offset for top,
  // the smallest for bottom.
  double justificationOffset();
  // The geometry after vertex a changed (4 with no vertices, 28 for an index outside the
  // list), and of every vertex; then default parameters where a vertex has none.
  void recomputeAround(int a);
  void recomputeAll();
  // Whether the style opens as a multiline style (or a null one can be resolved): what the
  // close hook and the transform need before they recompute.
  bool styleUsable() const;
  // The element point S(k, e): the vertex moved along its miter by the first parameter.
  OdGePoint3d elementPoint(int k, int e) const;

  void audit(OdDbMline* mline, OdDbAuditInfo* info);
  // R12 and older hold no multilines: the multiline becomes an anonymous block of its parts.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;

private:
  bool updateGeometryAll(const OdDbMlineStyleImpl& style);
  bool updateGeometryAround(const OdDbMlineStyleImpl& style, int a);
  void fillDefaultParams(const OdDbMlineStyleImpl& style);
  OdGeVector3d endMiter(const OdDbMlineStyleImpl& style, bool start) const;
};
ODDB_IMPL_OF(OdDbMline, OdDbMlineImpl);

// The unit miter between the incoming and outgoing directions about the normal: to the side
// of the outgoing direction that a positive turn about the normal reaches.
OdGeVector3d odDbMlineMiterBetween(const OdGeVector3d& in, const OdGeVector3d& normal, const OdGeVector3d& out);
