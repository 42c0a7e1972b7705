// Explode through drawing: a world draw whose primitives become database entities, the entity's
// explode entry points that append to a block, and the anonymous-block replacement of entity
// kinds an older file cannot hold.
#include "database/entities/OdDbExplode.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbText.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbCircle.h"
#include "database/entities/OdDbEllipse.h"
#include "database/entities/OdDbEntityDrawable.h"
#include "database/entities/OdDbExplodeDrawBase.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/entities/OdDbFace.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbRay.h"
#include "database/entities/OdDbSplineImpl.h"
#include "database/entities/OdDbXline.h"
#include "database/symtab/OdDbBlockTable.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "geometry/OdGeCircArc3d.h"
#include "geometry/OdGeEllipArc3d.h"
#include "geometry/OdGeLineSeg3d.h"
#include "geometry/OdGeMatrix3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "geometry/OdGePoint2d.h"
#include "graphics/gi/OdGiPolyline.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "runtime/OdError.h"
#include "runtime/gi/OdGiDrawable.h"

namespace
{
const double kPi = 3.14159265358979323846;
const double kTol = 1e-10;

// The angle of a world vector in the object system of the normal, in [0, 2pi).
double planeAngle(const OdGeVector3d& v, const OdGeVector3d& normal)
{
  OdGeVector3d inPlane = v;
  inPlane.transformBy(OdGeMatrix3d::worldToPlane(normal));
  double angle = std::atan2(inPlane.y, inPlane.x);
  if (angle < 0.0) angle += 2.0 * kPi;
  return angle;
}

// The collector: its own geometry and traits; every primitive becomes one entity.
class ExplodeDraw : public OdDbExplodeDrawBase
{
public:
  ExplodeDraw(OdDbDatabase* database, OdDbExplodeKind kind, double deviation, const OdDbEntity* byBlockSource,
              const OdDbObjectId& textStyle, OdDbExplodeTextStyleFn textStyleFor, void* user)
      : m_database(database), m_kind(kind), m_deviation(deviation), m_byBlockSource(byBlockSource),
        m_textStyle(textStyle), m_textStyleFor(textStyleFor), m_user(user)
  {
  }
  OdRxObjectPtrArray m_made;

  void polyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d* normal, OdGsMarker) override
  {
    addPolyline(n, points, normal, false);
  }
  void polygon(OdInt32 n, const OdGePoint3d* points) override { addPolyline(n, points, nullptr, true); }
  void worldLine(const OdGePoint3d points[2]) override { addLine(points[0], points[1], false); }
  void circle(const OdGePoint3d& center, double radius, const OdGeVector3d& normal) override
  {
    addArc(center, radius, normal, normal.perpVector(), 2.0 * kPi);
  }
  void circle(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c) override
  {
    OdGePoint3d center;
    OdGeVector3d normal;
    double radius = 0.0;
    if (circleThrough(a, b, c, center, normal, radius)) addArc(center, radius, normal, a - center, 2.0 * kPi);
  }
  void circularArc(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGiArcType) override
  {
    OdGePoint3d center;
    OdGeVector3d normal;
    double radius = 0.0;
    if (!circleThrough(a, b, c, center, normal, radius)) {
      addLine(a, c, true);
      return;
    }
    addArc(center, radius, normal, a - center, (a - center).angleTo(c - center, normal));
  }
  void circularArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, const OdGeVector3d& start,
                   double sweep, OdGiArcType) override
  {
    addArc(center, radius, normal, start, sweep);
  }
  void ellipArc(const OdGeEllipArc3d& arc, const OdGePoint3d*, OdGiArcType) override
  {
    if (m_kind == kOdDbExplodeAsR12) {
      const int n = segmentsFor(arc.majorRadius(), arc.endAng() - arc.startAng());
      std::vector<OdGePoint3d> points;
      for (int i = 0; i <= n; ++i) points.push_back(arc.evalPoint(arc.startAng() + (arc.endAng() - arc.startAng()) * i / n));
      addPolyline(OdInt32(points.size()), points.data(), nullptr, false);
      return;
    }
    if (!(arc.majorRadius() > kTol)) return;
    OdDbEllipsePtr ellipse = OdDbEllipse::createObject();
    ellipse->set(arc.center(), arc.normal(), arc.majorAxis() * arc.majorRadius(), arc.minorRadius() / arc.majorRadius(),
                 arc.startAng(), arc.endAng());
    add(ellipse.get());
  }
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, const OdChar* msg,
            OdInt32 length, bool, const OdGiTextStyle* style) override
  {
    // Trailing blanks make no part of a text, and a text of blanks none at all.
    OdString string = length < 0 ? OdString(msg) : OdString(msg, length);
    string.trimRight(u' ');
    if (string.isEmpty()) return;
    // Decorations of the style become the text's own switches.
    if (style && style->isOverlined()) string = OD_T("%%o") + string;
    if (style && style->isUnderlined()) string = OD_T("%%u") + string;
    OdDbTextPtr made = OdDbText::createObject();
    OdGeVector3d unitNormal = normal;
    if (unitNormal.isZeroLength()) unitNormal = OdGeVector3d::kZAxis;
    unitNormal.normalize();
    made->setNormal(unitNormal);
    made->setPosition(position);
    made->setRotation(planeAngle(direction, unitNormal));
    made->setTextString(string);
    if (style) {
      made->setHeight(style->textSize());
      made->setWidthFactor(style->xScale());
      const double oblique = style->obliquingAngle();
      made->setOblique(oblique > kPi ? oblique - 2.0 * kPi : oblique);
      made->mirrorInX(style->isBackward());
      made->mirrorInY(style->isUpsideDown());
      if (!m_textStyle.isNull()) {
        made->setTextStyle(m_textStyle);
      } else if (m_textStyleFor) {
        const OdDbObjectId found = m_textStyleFor(*style, m_user);
        if (!found.isNull()) made->setTextStyle(found);
      } else if (m_database && !style->styleName().isEmpty()) {
        OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(m_database->getTextStyleTableId().openObject().get());
        if (!table.isNull()) made->setTextStyle(table->getAt(style->styleName()));
      }
    }
    add(made.get());
  }
  void text(const OdGePoint3d& position, const OdGeVector3d& normal, const OdGeVector3d& direction, double height,
            double width, double oblique, const OdString& msg) override
  {
    OdGiTextStyle style;
    style.setTextSize(height);
    style.setXScale(width);
    style.setObliquingAngle(oblique);
    text(position, normal, direction, msg.c_str(), -1, false, &style);
  }
  void draw(const OdGiDrawable* drawable) override
  {
    if (!drawable) return;
    if (const OdDbEntity* entity = OdDbEntityDrawable::entityOf(drawable))
      if (m_kind != kOdDbExplodeAsR12 && takeWhole(entity)) return;
    const OdGiSubEntityTraitsValues saved = m_entityTraitsData;
    drawable->dispatchSetAttributes(this);
    drawable->dispatchWorldDraw(this);
    m_entityTraitsData = saved;
  }
  // A polyline: a copy of the database polyline it shows when it is drawn whole (widths,
  // bulges and all), else its segments as lines and arcs (R12 too).
  void pline(const OdGiPolyline& polyline, OdUInt32 fromIndex, OdUInt32 numSegs) override
  {
    const unsigned n = polyline.numVerts();
    if (n == 0) return;
    if (m_kind != kOdDbExplodeAsR12 && fromIndex == 0 && numSegs == 0) {
      OdDbEntityPtr whole = OdDbEntity::castFrom(polyline.getDbPolyline().get());
      if (!whole.isNull()) {
        OdDbEntityPtr copy = OdDbEntity::castFrom(whole->clone().get());
        if (!copy.isNull()) {
          add(copy.get());
          return;
        }
      }
    }
    const unsigned segments = polyline.isClosed() ? n : n - 1;
    const unsigned last = numSegs == 0 ? segments : std::min<unsigned>(segments, fromIndex + numSegs);
    for (unsigned i = fromIndex; i < last; ++i) {
      if (polyline.segType(i) == OdGiPolyline::kLine) {
        OdGeLineSeg3d segment;
        polyline.getLineSegAt(i, segment);
        addLine(segment.startPoint(), segment.endPoint(), false);
      } else if (polyline.segType(i) == OdGiPolyline::kArc) {
        OdGeCircArc3d arc;
        polyline.getArcSegAt(i, arc);
        OdGeVector3d start = arc.refVec();
        start.rotateBy(arc.startAng(), arc.normal());
        addArc(arc.center(), arc.radius(), arc.normal(), start, arc.endAng() - arc.startAng());
      }
    }
  }
  // A mesh: one face for each cell of its rows and columns.
  void mesh(OdInt32 rows, OdInt32 columns, const OdGePoint3d* vertices, const OdGiEdgeData*, const OdGiFaceData*,
            const OdGiVertexData*) override
  {
    if (!vertices || rows < 2 || columns < 2) return;
    for (OdInt32 r = 0; r + 1 < rows; ++r)
      for (OdInt32 c = 0; c + 1 < columns; ++c) {
        const OdGePoint3d corners[4] = {vertices[r * columns + c], vertices[r * columns + c + 1],
                                        vertices[(r + 1) * columns + c + 1], vertices[(r + 1) * columns + c]};
        addFace(corners, 4);
      }
  }
  // Shells are not collected yet: the R12 stand-ins of the entities that draw shells (surfaces,
  // polyface meshes, solid hatches) are made another way, which faces from here would displace.
  void shell(OdInt32, const OdGePoint3d*, OdInt32, const OdInt32*, const OdGiEdgeData*, const OdGiFaceData*,
             const OdGiVertexData*) override
  {
  }
  // The unbounded lines themselves; R12, which holds neither, gets the line from the base point
  // through the second point.
  void xline(const OdGePoint3d& first, const OdGePoint3d& second) override
  {
    if (m_kind == kOdDbExplodeAsR12) {
      addLine(first, second, false);
      return;
    }
    OdDbXlinePtr made = OdDbXline::createObject();
    made->setOriginPoint(first);
    made->setDirection(second - first);
    add(made.get());
  }
  void ray(const OdGePoint3d& base, const OdGePoint3d& through) override
  {
    if (m_kind == kOdDbExplodeAsR12) {
      addLine(base, through, false);
      return;
    }
    OdDbRayPtr made = OdDbRay::createObject();
    made->setOriginPoint(base);
    made->setDirection(through - base);
    add(made.get());
  }
  // A spline of the same control data; for R12, lines through points along the curve (four a
  // control point, sixteen at least).
  void nurbs(const OdGeNurbCurve3d& curve) override
  {
    if (curve.numControlPoints() == 0) return;
    if (m_kind == kOdDbExplodeAsR12) {
      OdGePoint3dArray points;
      curve.getSamplePoints(std::max(16, 4 * curve.numControlPoints()), points);
      addPolyline(OdInt32(points.length()), points.getPtr(), nullptr, false);
      return;
    }
    add(odDbSplineOfCurve(curve, 1e-10).get());
  }
  void pushClipBoundary(OdGiClipBoundary*) override {}
  void popClipBoundary() override {}

private:
  // A copy of the entity under the current model transform, with its own properties; an
  // entity that cannot take the transform is exploded and its parts are taken so. False when
  // neither works (nothing is added then).
  bool takeWhole(const OdDbEntity* entity, int depth = 0)
  {
    OdDbEntityPtr copy;
    if (m_transforms.back().isEqualTo(OdGeMatrix3d::kIdentity)) {
      copy = OdDbEntity::castFrom(entity->clone().get());
    } else {
      try {
        if (entity->getTransformedCopy(m_transforms.back(), copy) != eOk) copy = nullptr;
      } catch (const OdError&) {
        copy = nullptr;
      }
    }
    if (copy.isNull()) {
      OdRxObjectPtrArray parts;
      try {
        if (depth > 8 || entity->explode(parts) != eOk || parts.isEmpty()) return false;
      } catch (const OdError&) {
        return false;
      }
      const OdUInt32 before = m_made.size();
      for (const OdRxObjectPtr& part : parts) {
        OdDbEntityPtr piece = OdDbEntity::castFrom(part.get());
        if (!piece.isNull() && takeWhole(piece.get(), depth + 1)) continue;
        if (m_made.size() > before) m_made.removeSubArray(before, m_made.size() - 1);
        return false;
      }
      return true;
    }
    if (m_byBlockSource) odDbSubstituteByBlock(copy.get(), m_byBlockSource);
    m_made.append(OdRxObjectPtr(copy.get()));
    return true;
  }

  // The entity under the current model transform, with the drawn traits.
  void add(OdDbEntity* entity)
  {
    OdDbEntityImpl* impl = OdDbEntityImpl::getImpl(entity);
    const OdGiSubEntityTraitsValues& traits = m_entityTraitsData;
    if (m_database) impl->m_pDatabase = m_database;
    impl->m_layerId = OdDbObjectId(traits.m_layer);
    impl->m_linetypeId = OdDbObjectId(traits.m_lineType);
    impl->m_color = traits.m_color.color();
    impl->m_lineWeight = OdInt16(traits.m_lineWeight);
    impl->m_linetypeScale = traits.m_lineTypeScale;
    impl->m_transparency = traits.m_transparency;
    if (!m_transforms.back().isEqualTo(OdGeMatrix3d())) entity->transformBy(m_transforms.back());
    m_made.append(OdRxObjectPtr(entity));
  }

  // A face of three or four corners (three repeat the last).
  void addFace(const OdGePoint3d* corners, int count)
  {
    OdDbFacePtr face = OdDbFace::createObject();
    for (OdUInt16 k = 0; k < 4; ++k) face->setVertexAt(k, corners[k < count ? k : count - 1]);
    add(face.get());
  }

  void addLine(const OdGePoint3d& start, const OdGePoint3d& end, bool)
  {
    OdDbLinePtr line = OdDbLine::createObject();
    line->setStartPoint(start);
    line->setEndPoint(end);
    add(line.get());
  }

  // Each segment becomes a line (the closing one too for a polygon).
  void addPolyline(OdInt32 n, const OdGePoint3d* points, const OdGeVector3d*, bool closed)
  {
    for (OdInt32 i = 0; i + 1 < n; ++i) addLine(points[i], points[i + 1], false);
    if (closed && n > 2) addLine(points[n - 1], points[0], false);
  }

  // Chords of at most the deviation from the circle (sixteen a full turn without one).
  int segmentsFor(double radius, double sweep) const
  {
    double step = 2.0 * kPi / 16.0;
    if (m_deviation > 0.0 && m_deviation < radius) step = 2.0 * std::acos(1.0 - m_deviation / radius);
    const int n = int(std::ceil(std::fabs(sweep) / step));
    return n < 1 ? 1 : n;
  }

  void addArc(const OdGePoint3d& center, double radius, const OdGeVector3d& normal, const OdGeVector3d& start,
              double sweep)
  {
    if (!(radius > kTol) || normal.isZeroLength()) return;
    OdGeVector3d unitNormal = normal;
    unitNormal.normalize();
    if (std::fabs(sweep) >= 2.0 * kPi - kTol) {
      OdDbCirclePtr made = OdDbCircle::createObject();
      made->setNormal(unitNormal);
      made->setCenter(center);
      made->setRadius(radius);
      add(made.get());
      return;
    }
    OdGeVector3d from = start;
    if (sweep < 0.0) {
      from.rotateBy(sweep, unitNormal);
      sweep = -sweep;
    }
    OdDbArcPtr made = OdDbArc::createObject();
    made->setNormal(unitNormal);
    made->setCenter(center);
    made->setRadius(radius);
    const double startAngle = planeAngle(from, unitNormal);
    made->setStartAngle(startAngle);
    made->setEndAngle(startAngle + sweep);
    add(made.get());
  }

  static bool circleThrough(const OdGePoint3d& a, const OdGePoint3d& b, const OdGePoint3d& c, OdGePoint3d& center,
                            OdGeVector3d& normal, double& radius)
  {
    const OdGeVector3d ab = b - a, ac = c - a;
    normal = ab.crossProduct(ac);
    const double n2 = normal.dotProduct(normal);
    if (!(n2 > kTol * kTol)) return false;
    const OdGeVector3d offset =
        (normal.crossProduct(ab) * ac.dotProduct(ac) + ac.crossProduct(normal) * ab.dotProduct(ab)) / (2.0 * n2);
    center = a + offset;
    radius = offset.length();
    normal.normalize();
    return true;
  }

  OdDbDatabase* m_database;
  OdDbExplodeKind m_kind;
  double m_deviation;
  const OdDbEntity* m_byBlockSource;  // borrowed; null: copies keep their by-block properties
  OdDbObjectId m_textStyle;
  OdDbExplodeTextStyleFn m_textStyleFor;
  void* m_user;
};
}  // namespace

OdResult odDbExplodeByDrawing(const OdDbEntity* entity, OdRxObjectPtrArray& entitySet, OdDbExplodeKind kind,
                              double deviation, const OdDbEntity* byBlockSource,
                              const OdDbObjectId& textStyle, OdDbExplodeTextStyleFn textStyleFor, void* user)
{
  ExplodeDraw collector(entity->database(), kind, deviation, byBlockSource, textStyle, textStyleFor, user);
  entity->setAttributes(&collector);
  entity->worldDraw(&collector);
  if (collector.m_made.isEmpty()) return eCanNotExplodeEntity;
  for (const OdRxObjectPtr& made : collector.m_made) entitySet.append(made);
  return eOk;
}

void odDbSubstituteByBlock(OdDbEntity* entity, const OdDbEntity* source)
{
  OdDbDatabase* database = entity->database() ? entity->database() : source->database();
  if (database && entity->layerId() == database->getLayerZeroId()) entity->setLayer(source->layerId(), true, true);
  if (database && entity->linetypeId() == database->getLinetypeByBlockId()) entity->setLinetype(source->linetypeId());
  if (entity->lineWeight() == -2) entity->setLineWeight(source->lineWeight());
  if (entity->color().isByBlock()) entity->setColor(source->color());
}

// ---- the entity's explode entry points ------------------------------------------------------

namespace
{
OdResult appendParts(const OdRxObjectPtrArray& parts, OdDbBlockTableRecord* block, OdDbObjectIdArray* ids)
{
  for (const OdRxObjectPtr& part : parts) {
    OdDbEntityPtr entity = OdDbEntity::castFrom(part.get());
    if (entity.isNull()) continue;
    const OdDbObjectId id = block->appendEntity(entity.get());
    if (ids) ids->append(id);
  }
  return eOk;
}
}  // namespace

OdResult OdDbEntity::explodeToBlock(OdDbBlockTableRecord* block, OdDbObjectIdArray* ids)
{
  OdRxObjectPtrArray parts;
  const OdResult result = explode(parts);
  if (result != eOk) return result;
  return appendParts(parts, block, ids);
}

OdResult OdDbEntity::explodeGeometry(OdRxObjectPtrArray& entitySet) const
{
  assertReadEnabled();
  return odDbExplodeByDrawing(this, entitySet, kOdDbExplodeGeometry);
}

OdResult OdDbEntity::explodeGeometryToBlock(OdDbBlockTableRecord* block, OdDbObjectIdArray* ids)
{
  OdRxObjectPtrArray parts;
  const OdResult result = explodeGeometry(parts);
  if (result != eOk) return result;
  return appendParts(parts, block, ids);
}

// ---- replacement for older files ------------------------------------------------------------

OdDbObjectPtr odDbExplodeToAnonymousBlock(OdDbEntity* entity, int version, bool replace, int options)
{
  OdDbDatabase* database = entity->database();
  OdRxObjectPtrArray parts;
  if (version > 16) {
    odDbExplodeByDrawing(entity, parts, kOdDbExplodeFull);
  } else {
    OdDbHostAppServices* host = database ? database->appServices() : nullptr;
    odDbExplodeByDrawing(entity, parts, kOdDbExplodeAsR12, host ? host->getR12SaveDeviation() : 0.0);
  }
  if (options & kOdDbStandInSingleLineTexts) {
    OdRxObjectPtrArray texts;
    for (const OdRxObjectPtr& part : parts) {
      OdDbMTextPtr text = OdDbMText::castFrom(part.get());
      OdRxObjectPtrArray lines;
      if (text.isNull() || text->explode(lines) != eOk) texts.append(part);
      else texts.append(lines);
    }
    parts = texts;
  }
  const bool alwaysBlock = (options & kOdDbStandInAlwaysBlock) != 0;
  if (parts.isEmpty() && !alwaysBlock) {
    if (!entity->isWriteEnabled()) entity->upgradeOpen();
    entity->erase();
    return OdDbObjectPtr();
  }
  if (parts.size() == 1 && !alwaysBlock) {
    OdDbEntityPtr part = OdDbEntity::castFrom(parts[0].get());
    if (part.isNull()) return OdDbObjectPtr();
    if (!replace && !part->isDatabaseResident()) return part;
    if (!entity->isWriteEnabled()) entity->upgradeOpen();
    if (part->isDatabaseResident()) entity->swapIdWith(part->objectId(), false, false);
    else entity->handOverTo(part.get(), true, true);
    return OdDbObjectPtr();
  }
  if (!database) throw OdError(eNoDatabase);
  OdDbBlockTablePtr table = OdDbBlockTable::castFrom(database->getBlockTableId().openObject(OdDbObject::kForWrite).get());
  if (table.isNull()) throw OdError(eNoDatabase);
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::createObject();
  block->setName(OD_T("*X"));
  const OdDbObjectId blockId = table->add(block.get());
  appendParts(parts, block.get(), nullptr);
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  reference->setPropertiesFrom(entity, true);
  reference->setBlockTableRecord(blockId);
  if (!replace) return reference;
  if (!entity->isWriteEnabled()) entity->upgradeOpen();
  entity->handOverTo(reference.get(), false, false);
  return OdDbObjectPtr();
}
