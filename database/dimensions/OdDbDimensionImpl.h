// The implementation of the dimension base. Each dimension answers its dimension type code, which
// the dimension base puts into the low bits of its group-70 value. Internal to database/.
#pragma once
#include <type_traits>
#include "database/dimensions/OdDbDimStyleRef.h"
#include "database/entities/OdDbEntityImpl.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "geometry/OdGeScale3d.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/OdString.h"

class OdDbDxfFiler;
class OdGeMatrix3d;

class OdDbDimensionImpl : public DimStyleRef<OdDbEntityImpl>
{
public:
  // Every dimension is annotative: the context-data map is built last.
  OdDbDimensionImpl() { makeContextDataMapOnDemand(); }

  virtual OdUInt8 dimTypeCode() const { return 0; }

  // The type code with the flag bits of group 70: 32 owns its block, 64 an ordinate along X,
  // 128 the text at a user position.
  OdUInt8 typeAndFlags() const
  {
    return OdUInt8(dimTypeCode() | (m_ownsBlock ? 0x20 : 0) | (m_ordinateUsesXAxis ? 0x40 : 0) |
                   (m_userTextPosition ? 0x80 : 0));
  }
  void setFlags(int flags)
  {
    m_ownsBlock = (flags & 0x20) != 0;
    m_ordinateUsesXAxis = (flags & 0x40) != 0;
    m_userTextPosition = (flags & 0x80) != 0;
  }

  // The common part of a transform: the normal, the definition point and the text position
  // (taken from the old plane to the new); for a dimension not in a database also the block
  // placement, which a dimension in one gets from its block's rebuild. Each kind transforms
  // its own points after it. copy is true while a transformed copy is made.
  virtual OdResult transformBy(const OdGeMatrix3d& xform, bool copy);
  // The definition point into the plane at the elevation, which the dimension takes; each
  // kind moves its own points after it.
  virtual void moveToElevation(double elevation, const OdGeMatrix3d& worldToPlane,
                               const OdGeMatrix3d& planeToWorld);
  // The point's z in the plane replaced by the elevation.
  static void movePointToElevation(OdGePoint3d& point, double elevation, const OdGeMatrix3d& worldToPlane,
                                   const OdGeMatrix3d& planeToWorld);
  // An angle in the old plane (0 past 1e10) carried through the matrix from the old plane to
  // the new: the angle of the direction (cos, sin, 0) so transformed.
  static double transformedAngle(double angle, const OdGeMatrix3d& planeToPlane);
  // The horizontal rotation carried into the new plane (it turns the other way from the
  // plane's x axis), once the common part has taken the normal there.
  void carryHorizontalRotation(const OdGeMatrix3d& xform, const OdGeVector3d& oldNormal);
  // The matrix from plane coordinates of the old normal to those of the current one.
  OdGeMatrix3d planeToPlane(const OdGeMatrix3d& xform, const OdGeVector3d& oldNormal) const;

  // R12 DXF: the DIMENSION record holds the common groups, then the kind's own, which come
  // from the R12 rows of the kind's table (ODDB_DIMENSION_R12_ROWS): a group of the record
  // that the kind reads (true, its value read) and the kind's groups written.
  virtual bool readR12Group(OdDbDxfFiler*, OdDbObject*, int) { return false; }
  virtual void writeR12Groups(OdDbDxfFiler*, const OdDbObject*) const {}
  // After the R12 record's groups (the normal and the elevation in place).
  virtual void endR12Read() {}
  // The end of an R12 record's reading: the elevation group's value as the z of the points,
  // the block position into the plane, the kind's step and, for a file without group 3, the
  // drawing's current style.
  void finishR12Read(OdDbDxfFiler* filer, OdDbObject* dimension);

  OdDbObjectId m_blockId;                                 // the block of the drawn geometry, DXF 2
  OdGePoint3d m_defPoint;                                 // world; its meaning depends on the kind, DXF 10
  OdGePoint2d m_blockPosition;                            // the block origin in the dimension plane, DXF 12
  OdString m_dimText;                                     // empty: the measured text, DXF 1
  bool m_textRecoded = false;  // the text as read was decoded by its font (a load's completion runs once)
  double m_horizontalRotation = 0.0;                      // radians, DXF 51
  double m_textRotation = 0.0;                            // radians, DXF 53
  OdGeVector3d m_normal = OdGeVector3d::kZAxis;           // of the dimension plane, DXF 210
  double m_blockRotation = 0.0;                           // radians, DXF 54
  double m_obliqueAngle = 0.0;                            // radians, of the extension lines, DXF 52
  bool m_userTextPosition = false;                        // DXF 70 bit 128
  bool m_ownsBlock = true;                                // DXF 70 bit 32
  bool m_ordinateUsesXAxis = false;                       // DXF 70 bit 64
  OdGePoint2d m_textPosition;                             // in the dimension plane, x and y of DXF 11
  double m_elevation = 0.0;                               // of the dimension plane, z of DXF 11
  OdGeScale3d m_blockScale = OdGeScale3d(1.0, 1.0, 1.0);  // of the block, DWG only
  double m_measurement = -1.0;                            // negative: not computed yet, DXF 42
  OdInt32 m_lineSpacingStyle = 1;                         // DXF 72
  double m_lineSpacingFactor = 1.0;                       // DXF 41
  OdInt32 m_textAttachment = 5;                           // DXF 71
  bool m_dwgFlagBit6 = false;                             // bit 6 of the DWG flags byte, kept as read
  bool m_firstArrowFlipped = false;                       // DXF 74
  bool m_secondArrowFlipped = false;                      // DXF 75
  bool m_transientFlag = true;                            // run-time only, never filed
  bool m_rebuildOnClose = false;                          // run-time only: a style change asks for a new block
  OdUInt8 m_classVersion = 0;                             // DXF 280, DWG from 2010 on

  // What a DXF record's reading keeps aside until its end (never filed): the block position
  // in world coordinates (group 12, placed once the normal is known), a set group 73 (the
  // second arrow's flag then reads inverted) and, in R12, the elevation group and whether
  // group 3 came.
  struct DxfReading
  {
    bool flipInverted = false;
    bool styleRead = false;
    double elevation = 0.0;
  } m_dxfReading;
  OdGePoint3d m_readBlockPosition;  // see DxfReading; a member of its own for the R12 rows

  // The block position in world coordinates: (x, y, elevation) of the plane of the normal.
  OdGePoint3d worldBlockPosition() const;
  // Stores the x and y of the world point in the plane of the normal.
  void setWorldBlockPosition(const OdGePoint3d& point);
  // The text as releases before 2007 store it (characters outside the code page escaped).
  OdString textForOlderFormat(const OdDbObject* dimension) const;

  // Before a save in an older release (save type 0 DWG, 1 text DXF, 2 binary DXF): the entity
  // part, then what the release lacks into its older variables (R14 and older), into extended
  // data (2000 and 2004) and, for a constraint dimension, into the round-trip record (2007 and
  // older); then the association object's own step. After a load from such a release the
  // forms are taken back and removed.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int loadType, int version) override;
  // The text fill (DIMTFILL, DIMTFILLCLR) as extended data of "ACAD_DSTYLE_DIMTEXT_FILL" when
  // it differs from the style's, and back.
  void storeDimtfillAsXData(OdDbObject* object);
  void restoreDimtfillFromXData(OdDbObject* object);
  // The text read from an older release (the narrow form in the drawing's code page) decoded
  // again by the code page of the font of the dimension's text style (DIMTXSTY, else the
  // drawing's first style), each font code's run by its own character set.
  void recodeText(const OdDbDimension* dimension);
  // The end of a load: the block gets the stub mark of an object that a hard pointer refers to.
  void markBlockReferenced();
  static const OdUInt32 kHardReferenceMark = 0x40;
};
ODDB_IMPL_OF(OdDbDimension, OdDbDimensionImpl);

// Adds the dimension to (on) or removes it from the persistent reactors of the style; a style
// id that does not open for write as a dimension style is passed over.
void odDimLinkToStyle(const OdDbObjectId& styleId, const OdDbObjectId& dimensionId, bool on);
// A style user's modified notification (the user open for notification): a change of its
// style's variables, outside loading, conversion and undo, goes to the user's watcher.
void odDimNotifyStyleChange(OdDbObject* user, const OdDbObjectId& styleId, const OdDbObject* object);

// How a kind's setter takes a value: a point by reference, a number or a flag by value.
template <class T>
using OdDbDimensionParam = typename std::conditional<std::is_arithmetic<T>::value, T, const T&>::type;

// A getter and setter pair of a kind over a field of its implementation (read access for the
// getter, write access for the setter; the value is stored as given).
#define ODDB_DIMENSION_ACCESSORS(Class, Type, get, set, member) \
  Type Class::get() const { return readImpl(this)->member; }    \
  void Class::set(OdDbDimensionParam<Type> value) { writeImpl(this)->member = value; }

// Files the kind's points in their order, each as three reals.
template <class Io, class... Points>
void fileDimensionPoints(Io& io, Points&... points)
{
  (io.point3d(points), ...);
}

// The kind's transform over its points: the common part first (its failure returned as it is).
#define ODDB_DIMENSION_TRANSFORM_POINTS(Impl, Base, ...)                 \
  OdResult Impl::transformBy(const OdGeMatrix3d& xform, bool copy)       \
  {                                                                      \
    const OdResult result = Base::transformBy(xform, copy);              \
    if (result != eOk) return result;                                    \
    for (OdGePoint3d * point : {__VA_ARGS__}) point->transformBy(xform); \
    return eOk;                                                          \
  }

// The kind's move to an elevation over its points, after the common part.
#define ODDB_DIMENSION_ELEVATE_POINTS(Impl, Base, ...)                           \
  void Impl::moveToElevation(double elevation, const OdGeMatrix3d& worldToPlane, \
                             const OdGeMatrix3d& planeToWorld)                   \
  {                                                                              \
    Base::moveToElevation(elevation, worldToPlane, planeToWorld);                \
    for (OdGePoint3d * point : {__VA_ARGS__})                                    \
      movePointToElevation(*point, elevation, worldToPlane, planeToWorld);       \
  }

// The declarations of a kind's transform and elevation move (in its implementation).
#define ODDB_DIMENSION_GEOMETRY_DECLARE                                                                      \
  OdResult transformBy(const OdGeMatrix3d& xform, bool copy) override;                                       \
  void moveToElevation(double elevation, const OdGeMatrix3d& worldToPlane, const OdGeMatrix3d& planeToWorld) \
      override

// The kind's R12 groups as the R12 rows of its DXF table: a group read through the row that
// reads its code (an R12 point coordinate by coordinate), the rows written after the common
// groups. (For a .cpp that includes database/filing/OdDbDxfFieldIo.h.)
#define ODDB_DIMENSION_R12_ROWS(Impl, Table)                                                      \
  bool Impl::readR12Group(OdDbDxfFiler* filer, OdDbObject* object, int code)                      \
  {                                                                                               \
    const DxfRow* row = Table.find(code, true);                                                   \
    if (!row) return false;                                                                       \
    row->m_read(*row, filer, this, object, row->m_components ? (code - row->m_code) / 10 : -1);   \
    return true;                                                                                  \
  }                                                                                               \
  void Impl::writeR12Groups(OdDbDxfFiler* filer, const OdDbObject* object) const                  \
  {                                                                                               \
    Table.writeR12(filer, *this, object);                                                         \
  }

// The declarations of a kind's R12 groups (in its implementation).
#define ODDB_DIMENSION_R12_DECLARE                                          \
  bool readR12Group(OdDbDxfFiler* filer, OdDbObject* object, int code) override; \
  void writeR12Groups(OdDbDxfFiler* filer, const OdDbObject* object) const override
