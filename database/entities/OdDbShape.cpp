// OdDbShape: run-time class, construction, accessors, the shape name and the SHAPE records.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/entities/OdDbShape.h"
#include <cmath>
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/entities/OdDbShapeImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbTextStyleTableRecord.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/filing/OdDbR12DwgFieldIo.h"
#include "database/core/audit/OdDbAuditInfo.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGePlane.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"

// Keeps a shape's placement in the object system of its normal, and converts to world coordinates
// for position, plane and drawing. The shape is identified by a style and a number, while its name
// is a cache that is looked up from those two and cleared when either is set through its setter.
// Setting a name works the other way: it searches for the number and may change the style. The DXF
// rows go through these same name methods, and the DWG functions list the fields in record order.
// Drawing, transforming and auditing work directly on the stored fields.
ODDB_DEFINE_MAP_CLASS(OdDbShape, OdDbShapeImpl)

OdDbShape::OdDbShape(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbShape::~OdDbShape() = default;

namespace
{

// A normal along z goes out as exactly (0, 0, 1) or (0, 0, -1), by the sign of its z.
OdGeVector3d fileNormal(const OdGeVector3d& normal)
{
  // The comparison is exact, so a normal with the slightest x or y part passes through unchanged.
  // (0, 0, -0.9999999) becomes (0, 0, -1), and a zero vector becomes (0, 0, 1) because its z is
  // not below zero.
  if (normal.x == 0.0 && normal.y == 0.0) return OdGeVector3d(0.0, 0.0, normal.z < 0.0 ? -1.0 : 1.0);
  return normal;
}

// One list of fields serves reading and writing, so the two directions cannot drift apart. The
// order of the calls is the layout of the record: moving, adding or dropping one changes the
// format.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbShapeImpl> fileDwg(Io& io, Self& d, const OdDbObject* shape)
{
  io.point3d(d.m_position);
  io.real(d.m_size);
  io.real(d.m_rotation);
  io.real(d.m_widthFactor);
  io.real(d.m_oblique);
  io.real(d.m_thickness);
  io.int16(d.m_shapeNumber);
  // fileNormal is passed for both directions, so a normal along z is made exact when read as well
  // as when written.
  io.converted(d.m_normal, fileNormal, fileNormal, [](auto& inner, auto& v) { inner.vector3d(v); });
  io.checkNormal(d.m_normal, shape);
  io.hardPointer(d.m_styleId);
  // The name is a cache of the style and number: reading clears it.
  io.onRead(d, [](auto& read) { read.m_shapeName.empty(); });
}

// The code and the member are template arguments, so the lambdas can use them without capturing
// anything. The angle goes through the filer's own angle calls instead of a plain real, with 0 as
// the optional value when writing.
template <int Code, double OdDbShapeImpl::*Member>
DxfRow angleRow()
{
  return DxfRows<OdDbShapeImpl>::custom(
      Code, [](OdDbDxfFiler* f, OdDbShapeImpl& d, OdDbObject*) { d.*Member = f->readAngle(); },
      [](OdDbDxfFiler* f, const OdDbShapeImpl& d, const OdDbObject*) {
        f->writeAngleOpt(Code, d.*Member, 0.0);
      });
}

// An object still being read may not belong to a database yet; the filer's database then takes the
// warning.
OdDbDatabase* shapeDatabaseOf(OdDbDxfFiler* filer, const OdDbObject* shape)
{
  return shape->database() ? shape->database() : filer->database();
}

// R12 takes the name as it is; later files warn when no shape-file style knows it (the name
// stays in the cache and goes out again).
void readNameR12(OdDbDxfFiler* filer, OdDbShapeImpl&, OdDbObject* shape)
{
  const OdString name = filer->readString();
  // The result is dropped on purpose: an unknown name leaves the number at 0 and the name in the
  // cache, and reading goes on.
  static_cast<OdDbShape*>(shape)->setShapeName(name);
}

void readName(OdDbDxfFiler* filer, OdDbShapeImpl&, OdDbObject* shape)
{
  const OdString name = filer->readString();
  // During an audit no warning is given here; a shape left with number 0 is reported by audit().
  if (static_cast<OdDbShape*>(shape)->setShapeName(name) == eOk || filer->auditInfo()) return;
  OdString text;
  text.format(OD_T("Can't resolve Shape name \"%ls\""), name.c_str());
  OdDbAccess::warning(shapeDatabaseOf(filer, shape), text);
}

// A shape given by its number takes its name from the first shape-file style whose font knows
// the number; its style stays as it is.
void readNumber(OdDbDxfFiler* filer, OdDbShapeImpl& d, OdDbObject* shape)
{
  d.m_shapeNumber = filer->readInt16();
  // empty() clears the string, while isEmpty() tests it. The old name has to go before the search,
  // since the search may end without finding a new one.
  d.m_shapeName.empty();
  OdDbDatabase* db = shape->database();
  if (!db || d.m_shapeNumber == 0) return;
  OdDbSymbolTablePtr styles = OdDbSymbolTable::castFrom(db->getTextStyleTableId().openObject().get());
  if (styles.isNull()) return;
  for (OdDbSymbolTableIteratorPtr it = styles->newIterator(); !it->done(); it->step()) {
    // Numbers are stored signed but looked up unsigned: 40000 is held as -25536, and the cast
    // gives 40000 again.
    const OdString name = shapeNameFromNumber(it->getRecordId(), OdUInt16(d.m_shapeNumber));
    if (name.isEmpty()) continue;
    // The name is put straight into the cache. Passing it to setShapeName would search again and
    // could replace the style.
    d.m_shapeName = name;
    return;
  }
}

// A shape whose name cannot be had goes out by its number, with a warning that names what is
// missing.
void writeNameOrNumber(OdDbDxfFiler* filer, const OdDbShapeImpl& d, const OdDbObject* shape)
{
  // shapeName() tries the cache first and then the font, so a name kept from an unresolved reading
  // is written back as a name and not as number 0.
  const OdString name = static_cast<const OdDbShape*>(shape)->shapeName();
  if (!name.isEmpty()) {
    filer->writeString(2, name);
    return;
  }
  // A bag filer gets the number without a warning.
  if (filer->filerKind() != OdDbFiler::kBagFiler) {
    OdDbTextStyleTableRecordPtr style =
        OdDbTextStyleTableRecord::castFrom(d.m_styleId.isNull() ? nullptr : d.m_styleId.openObject().get());
    OdString text;
    if (style.isNull())
      text = OD_T("Shape Style (font file) is not set");
    else
      text.format(OD_T("Can't get Shape name without \"%ls\""), style->fileName().c_str());
    OdDbAccess::warning(shape->database() ? shape->database() : filer->database(), text);
  }
  filer->writeInt16(70, d.m_shapeNumber);
}

using ShapeRows = DxfRows<OdDbShapeImpl>;
// R12 writes the name always (empty when the style's font does not know the number), the
// position 2D before release 12 and the normal from release 12 on.
const DxfTable<OdDbShapeImpl> kShapeDxf(
    OD_T("AcDbShape"),
    {
        ShapeRows::prop<double>(
            39, [](const OdDbShapeImpl& d) { return d.m_thickness; },
            [](OdDbShapeImpl& d, double v) { d.setThickness(v); })
            .opt(0.0)
            .r12(),
        ShapeRows::field(10, &OdDbShapeImpl::m_position).r12().flatBelow(12).elevated(),
        ShapeRows::field(40, &OdDbShapeImpl::m_size).r12(),
        // The name when it can be had, else the number.
        ShapeRows::custom(2, &readName, &writeNameOrNumber),
        ShapeRows::custom(2, &readNameR12,
                          [](OdDbDxfFiler* filer, const OdDbShapeImpl&, const OdDbObject* shape) {
                            filer->writeString(2, static_cast<const OdDbShape*>(shape)->shapeName());
                          })
            .r12Only(),
        ShapeRows::custom(70, &readNumber, [](OdDbDxfFiler*, const OdDbShapeImpl&, const OdDbObject*) {}),
        angleRow<50, &OdDbShapeImpl::m_rotation>().r12(),
        ShapeRows::field(41, &OdDbShapeImpl::m_widthFactor).opt(1.0).r12(),
        angleRow<51, &OdDbShapeImpl::m_oblique>().r12(),
        ShapeRows::normal(210, &OdDbShapeImpl::m_normal).r12().since(12).leastNormal(1e-10),
        ShapeRows::elevation(38),
    },
    [](OdDbDxfFiler* filer, OdDbShapeImpl&, OdDbObject* shape, int code) {
      odDbEntityDxfGroup(filer, shape, code);
    });
}  // namespace

OdGePoint3d OdDbShape::position() const
{
  // The point is copied first because transformBy changes the point it is called on; the stored
  // position must stay in object coordinates.
  const OdDbShapeImpl* impl = readImpl(this);
  OdGePoint3d point = impl->m_position;
  return point.transformBy(OdGeMatrix3d::planeToWorld(impl->m_normal));
}

// The conversion uses the normal held at this moment, and setNormal does not convert the position
// again. When both are to be set, set the normal first, or the world position moves with the later
// change of normal.
void OdDbShape::setPosition(const OdGePoint3d& position)
{
  OdDbShapeImpl* impl = writeImpl(this);
  OdGePoint3d point = position;
  impl->m_position = point.transformBy(OdGeMatrix3d::worldToPlane(impl->m_normal));
}

double OdDbShape::shapeSize() const { return readImpl(this)->m_size; }
void OdDbShape::setShapeSize(double size) { writeImpl(this)->m_size = size; }
double OdDbShape::shapeRotation() const { return readImpl(this)->m_rotation; }
void OdDbShape::setShapeRotation(double rotation) { writeImpl(this)->m_rotation = rotation; }
double OdDbShape::widthFactor() const { return readImpl(this)->m_widthFactor; }
void OdDbShape::setWidthFactor(double factor) { writeImpl(this)->m_widthFactor = factor; }
double OdDbShape::obliqueAngle() const { return readImpl(this)->m_oblique; }
void OdDbShape::setObliqueAngle(double angle) { writeImpl(this)->m_oblique = angle; }
double OdDbShape::thickness() const { return readImpl(this)->m_thickness; }
void OdDbShape::setThickness(double thickness) { writeImpl(this)->m_thickness = thickness; }
OdGeVector3d OdDbShape::normal() const { return readImpl(this)->m_normal; }
void OdDbShape::setNormal(const OdGeVector3d& normal) { writeImpl(this)->m_normal = odDbUnitNormal(normal); }
OdInt16 OdDbShape::shapeNumber() const { return readImpl(this)->m_shapeNumber; }

void OdDbShape::setShapeNumber(OdInt16 number)
{
  OdDbShapeImpl* impl = writeImpl(this);
  impl->m_shapeNumber = number;
  impl->m_shapeName.empty();
}

OdDbObjectId OdDbShape::shapeStyleId() const { return readImpl(this)->m_styleId; }

void OdDbShape::setShapeStyleId(const OdDbObjectId& styleId)
{
  OdDbShapeImpl* impl = writeImpl(this);
  impl->m_styleId = styleId;
  impl->m_shapeName.empty();
}

OdString OdDbShape::shapeName() const
{
  const OdDbShapeImpl* impl = readImpl(this);
  // The cache is filled from a const method. An empty answer is not remembered as such: the next
  // call asks the font again.
  if (impl->m_shapeName.isEmpty()) impl->m_shapeName = shapeNameFromNumber(impl->m_styleId, OdUInt16(impl->m_shapeNumber));
  return impl->m_shapeName;
}

// The shape's own style is asked first, and the other styles are searched when it does not know
// the name. The number is reset before the search because 0 is the mark for "not found" that the
// later steps and the result depend on. On failure the style stays as it was.
OdResult OdDbShape::setShapeName(const OdString& name)
{
  OdDbShapeImpl* impl = writeImpl(this);
  impl->m_shapeNumber = 0;
  impl->m_shapeName = name;
  if (!impl->m_styleId.isNull()) impl->m_shapeNumber = OdInt16(shapeNumberFromName(impl->m_styleId, name));
  OdDbDatabase* db = database();
  if (impl->m_shapeNumber == 0 && db) {
    OdDbSymbolTablePtr styles = OdDbSymbolTable::castFrom(db->getTextStyleTableId().openObject().get());
    for (OdDbSymbolTableIteratorPtr it = styles.isNull() ? OdDbSymbolTableIteratorPtr() : styles->newIterator();
         !it.isNull() && !it->done(); it->step()) {
      const OdUInt16 number = shapeNumberFromName(it->getRecordId(), name);
      if (number == 0) continue;
      impl->m_shapeNumber = OdInt16(number);
      // The field is assigned directly, since setShapeStyleId would clear the name that was just
      // stored.
      impl->m_styleId = it->getRecordId();
      break;
    }
  }
  return impl->m_shapeNumber ? eOk : eRecordNotInTable;
}

// ---- drawing, plane, transform and audit ------------------------------------------------------

bool OdDbShape::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbShapeImpl* impl = readImpl(this);
  OdDbTextStyleTableRecordPtr record =
      OdDbTextStyleTableRecord::castFrom(impl->m_styleId.openObject(OdDbObject::kForRead).get());
  // Having nothing to draw is not a failure, so the result is still true.
  if (record.isNull() || !record->isShapeFile() || impl->m_shapeNumber == 0) return true;
  OdGiTextStyle style;
  odDbGetGiTextStyle(impl->m_styleId, style);
  // The text style's own backward and upside-down settings are cleared, as the shape's direction
  // comes from its width factor. A factor of -0.5 gives an x scale of 0.5 with backward switched
  // on.
  style.setBackward(false);
  style.setUpsideDown(false);
  style.setTextSize(impl->m_size);
  style.setXScale(std::fabs(impl->m_widthFactor));
  if (impl->m_widthFactor < -1e-10) style.setBackward(true);
  style.setObliquingAngle(impl->m_oblique);
  OdGePoint3d world = impl->m_position;
  world.transformBy(OdGeMatrix3d::planeToWorld(impl->m_normal));
  // The matrices act from right to left: rotate about the object z axis, tilt into the plane of
  // the normal, then move to the world position. The text itself can therefore be drawn at the
  // origin along the x axis.
  const OdGeMatrix3d place = OdGeMatrix3d::translation(world.asVector()) * OdGeMatrix3d::planeToWorld(impl->m_normal) *
                             OdGeMatrix3d::rotation(impl->m_rotation, OdGeVector3d::kZAxis);
  OdGiWorldGeometry& geometry = worldDraw->geometry();
  // The push is skipped for an identity placement, and the pop below depends on the same flag so
  // that the transform stack stays balanced.
  const bool pushed = !place.isEqualTo(OdGeMatrix3d::kIdentity);
  if (pushed) geometry.pushModelTransform(place);
  // The shape file is drawn as a font whose character codes are the shape numbers; raw, so
  // that no code is taken for a control sequence.
  const OdChar code = OdChar(OdUInt16(impl->m_shapeNumber));
  // The length of 1 is needed because code is a single character with no terminator after it.
  geometry.text(OdGePoint3d::kOrigin, OdGeVector3d::kZAxis, OdGeVector3d::kXAxis, &code, 1, true, &style);
  if (pushed) geometry.popModelTransform();
  return true;
}

bool OdDbShape::isPlanar() const { return true; }

OdResult OdDbShape::getPlane(OdGePlane& plane, int& planarity) const
{
  const OdDbShapeImpl* impl = readImpl(this);
  OdGePoint3d world = impl->m_position;
  plane.set(world.transformBy(OdGeMatrix3d::planeToWorld(impl->m_normal)), impl->m_normal);
  planarity = 1;
  return eOk;
}

// The shape is turned into two edge vectors, u along its width and v along its slanted height.
// Both are transformed, and rotation, oblique angle, size and width factor are read back from the
// results. A uniform scale of 3 triples both lengths, so the size triples and the width factor
// stays. A size or width factor of 0 gives an edge without length and ends in eDegenerateGeometry.
OdResult OdDbShape::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbShapeImpl* impl = writeImpl(this);
  const OdGeVector3d oldNormal = impl->m_normal;
  const double oldThickness = impl->m_thickness;
  // The old plane must be taken before the base transform below replaces the normal. The matrix t
  // then leads from the old object system through the world into the new one.
  const OdGeMatrix3d oldPlane = OdGeMatrix3d::planeToWorld(oldNormal);
  impl->OdDb2dEntityImpl::transformBy(xform);
  const OdGeMatrix3d t = OdGeMatrix3d::worldToPlane(impl->m_normal) * xform * oldPlane;
  const double width = std::fabs(impl->m_widthFactor);
  OdGeVector3d u = OdGeVector3d::kXAxis, v = OdGeVector3d::kYAxis;
  u.rotateBy(impl->m_rotation, OdGeVector3d::kZAxis) *= width * impl->m_size;
  // The oblique angle leans the height towards the baseline, so it is subtracted here; the way
  // back below computes the rotation minus the angle of v.
  v.rotateBy(impl->m_rotation - impl->m_oblique, OdGeVector3d::kZAxis) *= impl->m_size;
  u.transformBy(t);
  v.transformBy(t);
  u.z = v.z = 0.0;
  if (u.length() <= 1e-10 || v.length() <= 1e-10) {
    // A matrix that flattens the shape to a line: nothing is changed.
    impl->m_normal = oldNormal;
    impl->m_thickness = oldThickness;
    return eDegenerateGeometry;
  }
  impl->m_position.transformBy(t);
  // u was built from the absolute width, so the sign is carried in this flag and put back at the
  // end. With t turning x to -x, rotation 0, width 1 and size 2, u becomes (-2, 0) and v stays (0,
  // 2). The cross product is -4, u is turned back to (2, 0), and the result is rotation 0 with
  // width factor -1.
  bool backward = impl->m_widthFactor < -1e-10;
  // A mirror leaves u and v the wrong way round: the shape's x axis turns about and the shape
  // is drawn backward instead.
  if (u.x * v.y - u.y * v.x < 0.0) {
    u = -u;
    backward = !backward;
  }
  const double uLength = u.length(), vLength = v.length();
  impl->m_rotation = OdGeVector3d::kXAxis.angleTo(u, OdGeVector3d::kZAxis);
  // angleTo measures from 0 up to a full turn. For rotation 0 and a slant of 10 degrees, v lies at
  // 350 degrees from the y axis, so the difference is -350 and the remainder below makes it 10.
  double oblique = impl->m_rotation - OdGeVector3d::kYAxis.angleTo(v, OdGeVector3d::kZAxis);
  // Kept within a half turn either way: the slant, not the number of whole turns.
  oblique = std::remainder(oblique, 2.0 * M_PI);
  impl->m_oblique = std::fabs(oblique) < 1e-12 ? 0.0 : oblique;
  impl->m_size = vLength;
  impl->m_widthFactor = (backward ? -1.0 : 1.0) * uLength / vLength;
  xDataTransformBy(xform);
  return eOk;
}

namespace
{
// Counts one error per call and one repair when fixing is on. It changes nothing in the object;
// the erasing is left to audit().
void shapeReport(OdDbAuditInfo* info, OdDbObject* object, const OdString& value)
{
  OdDbAccess::auditPrintError(info, object, value, OdString(OD_T("Invalid")), OdString(OD_T("Removed")));
  OdDbAccess::auditErrorsFound(info, 1);
  if (OdDbAccess::auditFixErrors(info)) OdDbAccess::auditErrorsFixed(info, 1);
}
}  // namespace

void OdDbShape::audit(OdDbAuditInfo* info)
{
  OdDbEntity::audit(info);
  // The check itself reads the data without asking for write access, which is demanded further
  // down when the shape is to be erased.
  const OdDbShapeImpl* impl = implOf(this);
  bool bad = false;
  if (impl->m_styleId.isNull() || impl->m_styleId.isErased()) {
    shapeReport(info, this, OdString(OD_T("Shape Style (font file) is not set")));
    bad = true;
  }
  if (impl->m_shapeNumber == 0) {
    shapeReport(info, this, OdString(OD_T("Shape number is not set")));
    bad = true;
  }
  // The erasure waits until both checks are done. A shape with neither style nor number is thus
  // reported twice but erased once.
  if (bad && OdDbAccess::auditFixErrors(info)) {
    assertWriteEnabled();
    erase();
  }
}

// ---- DWG and DXF -----------------------------------------------------------------------------

namespace
{
// R12 DWG: position, size, shape number, rotation, the text style's index (always written,
// announced by option 0x02 as the original release does), width factor, oblique angle and,
// from R11 on, the normal.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbShapeImpl> fileR12Dwg(Io& io, Self& d)
{
  // As in fileDwg, the order of the calls is the record layout. The fields before the first option
  // call carry no option bit here.
  io.thickness(d.m_thickness);
  io.elevationPoint(d.m_position);
  io.real(d.m_size);
  io.uint8(d.m_shapeNumber);
  io.option(0x01, d.m_rotation, 0.0, OdDbR12Real());
  io.optionWhen(0x02, true, d.m_styleId, OdDbObjectId(),
                [](auto& io, auto& id) { io.recordIndex8(kOdDbR12TextStyleTable, id); });
  io.option(0x04, d.m_widthFactor, 1.0, OdDbR12Real());
  io.option(0x08, d.m_oblique, 0.0, OdDbR12Real());
  if (io.version() >= kDbRelease10Early) io.normal(0x10, d.m_normal);
}
}  // namespace

// The filing methods declared in the class have no bodies written out in this source; these macros
// connect the class to the field lists above. A new stored field has to be added to the DWG, R12
// DWG and DXF lists separately.
ODDB_DEFINE_R12_DWG(OdDbShape)

ODDB_DEFINE_FILING_R12(OdDbShape, OdDbEntity, kShapeDxf)
