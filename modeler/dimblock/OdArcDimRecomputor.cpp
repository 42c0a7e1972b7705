// OdArcDimRecomputor: arc length dimensions: their points, measurement and block.
#include "modeler/dimblock/OdArcDimRecomputor.h"
#include <cmath>
#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/OdDbArcDimension.h"
#include "database/entities/OdDbArc.h"
#include "database/entities/OdDbLine.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/text/OdDbMText.h"
#include "geometry/OdGeMatrix3d.h"
#include "modeler/dimblock/OdArcLenRecomputorEngine.h"
#include "modeler/dimblock/OdDimBlockMath.h"
#include "runtime/OdError.h"

using dimblock::flat;
using dimblock::kPi;

namespace {
OdDbArcDimensionPtr arcKind(const OdDbDimension* dim)
{
  OdDbArcDimensionPtr kind = OdDbArcDimension::castFrom(dim);
  if (kind.isNull()) throw OdError(eNotThatKindOfClass);
  return kind;
}

// Takes off one turn at most. On text turned by 350 degrees the end of a half-circle symbol
// arrives as 530 and leaves as 170; negative angles pass unchanged.
double reduced(double angle) { return angle > 2 * kPi ? angle - 2 * kPi : angle; }
}  // namespace

void OdArcDimRecomputor::getDimParams(const OdDbDimension* dim, const OdDbObjectContextData* context)
{
  OdDimRecomputor::getDimParams(dim, context);
  OdDbArcDimensionPtr arc = arcKind(dim);
  m_arcPoint = arc->arcPoint();
  m_extLine1Point = arc->xLine1Point();
  m_extLine2Point = arc->xLine2Point();
  m_centerPoint = arc->centerPoint();
  m_bPartial = arc->isPartial();
  m_dArcStartParam = arc->arcStartParam();
  m_dArcEndParam = arc->arcEndParam();
  m_bHasLeader = arc->hasLeader();
  m_arcSymbolType = dim->dimarcsym();
}

void OdArcDimRecomputor::setDimParams(OdDbDimension* dim, OdDbObjectContextData* context) const
{
  OdDimRecomputor::setDimParams(dim, context);
  OdDbArcDimensionPtr arc = arcKind(dim);
  // With a context the dimension keeps its own arc point. The origins and the centre are not
  // written here, as this class changes only m_arcPoint.
  if (!context) arc->setArcPoint(m_arcPoint);
}

// Needs no setupArc. A sweep of 1.5 radians on a measured arc of radius 10 gives 15, which
// m_dDimlfac then scales.
void OdArcDimRecomputor::updateMeasurement(OdDbDimStyleTableRecord*)
{
  OdArcLenRecomputorEngine engine;
  engine.m_vertex = m_centerPoint;
  engine.m_arcPoint = m_arcPoint;
  engine.m_xLine1Point = m_extLine1Point;
  engine.m_xLine2Point = m_extLine2Point;
  engine.transformBy(OdGeMatrix3d::worldToPlane(m_normal));
  m_dMeasurement = engine.measureAngle() * m_dDimlfac;
}

// Lays the dimension out in its own plane and turns only the arc point back to world coordinates.
// The order matters: the arc must stand before the text is placed on it, and the text must be
// measured before the symbol and the leader, which read its size and rotation.
void OdArcDimRecomputor::buildDimBlock(OdDbEntityPtrArray& entities, OdDbDimStyleTableRecord* record)
{
  const OdInt16 weight = OdInt16(dimlwd(record));
  const OdGeMatrix3d toPlane = OdGeMatrix3d::worldToPlane(m_normal);
  const OdGeMatrix3d toWorld = OdGeMatrix3d::planeToWorld(m_normal);
  OdArcLenRecomputorEngine engine;
  engine.m_vertex = m_centerPoint;
  engine.m_arcPoint = m_arcPoint;
  engine.m_xLine1Point = m_extLine1Point;
  engine.m_xLine2Point = m_extLine2Point;
  engine.transformBy(toPlane);
  horizontalAxes(engine.m_horizontalX, engine.m_horizontalY);
  engine.setTextParams(dimjust(record), dimtad(record), dimgap(record));
  OdDbMTextPtr text, label, rate;
  createDimText(text, record);
  if (m_bInspection) {
    passInspectionFrame(engine);
    createInspectionTexts(label, rate, record);
  }
  const int tmove = dimtmove(record);
  // The text position is already in plane coordinates, so it does not go through toPlane; only its
  // z is dropped.
  const OdGePoint3d userText(m_textPosition.x, m_textPosition.y, 0.0);
  const auto arcPointBack = [&]() {
    OdGePoint3d p = engine.m_arcPoint;
    p.z = m_textPosition.z;
    p.transformBy(toWorld);
    m_arcPoint = p;
  };
  // With dimtmove 0 the dimension arc follows text the user moved. The arc point must be taken
  // from the text before setupArc, which would otherwise lay the arc for the old point.
  if (m_bUserTextPosition && tmove == 0) {
    engine.m_textCenter = userText;
    engine.m_bUserText = true;
    engine.placeArcPointAtText();
    arcPointBack();
  }
  engine.m_arcSymbolType = m_arcSymbolType;
  engine.setupArc();
  engine.computeArcAngles();

  passAngularArrowParams(engine, record);

  placeAngularText(engine, text.get(), label.get(), rate.get(), record, true);
  addEngineLeader(engine, entities, record);

  if (!text.isNull()) {
    engine.calcTextExtents(text.get(), true);
    engine.textMeasured();
    engine.m_dTextRotation = text->rotation();
  } else {
    engine.m_bTextOnArc = false;
  }
  engine.computeTextCrossings(true);

  makeExtensionLine1(engine.m_xLine1Point, engine.m_dimLine1Point, entities, record, 0.0);
  makeExtensionLine2(engine.m_xLine2Point, engine.m_dimLine2Point, entities, record, 0.0);

  const bool soxd = dimsoxd(record);
  const bool skipArc = prepareAngularArcs(engine, entities, record, false, false);
  addAngularArcs(engine, entities, record, skipArc, false);
  // Arrowheads are left out only when they lie outside the sweep and dimsoxd is on.
  if (engine.m_bArrowsInside || !soxd) {
    makeArrowhead1(engine.m_arrow1Tip, engine.m_arrow1Dir, entities, record);
    makeArrowhead2(engine.m_arrow2Tip, engine.m_arrow2Dir, entities, record);
  }

  const bool symbol = (m_arcSymbolType == 0 || m_arcSymbolType == 1) && !text.isNull();
  if (!m_bInspection && symbol && m_dimtfill != 0) {
    const bool metric = m_pDb && m_pDb->getMEASUREMENT() == 1;
    text->setBackgroundScaleFactor(m_arcSymbolType == 1 ? (metric ? -2.2 : -2.5) : (metric ? -1.1 : -1.25));
  }
  appendDimTexts(engine, engine.m_textCenter, text.get(), label.get(), rate.get(), record, entities);

  if (symbol) {
    // computeSymbolArc sets the symbol for level text, so it is turned here, and only once: a
    // second call would add the rotation again.
    engine.rotateSymbolWithText(text->rotation());
    OdDbArcPtr arc = OdDbArc::createObject();
    arc->setLineWeight(weight);
    arc->setColor(text->color());
    arc->setCenter(OdGePoint3d(engine.m_symbolCenter.x, engine.m_symbolCenter.y, engine.m_center.z));
    arc->setRadius(engine.m_dSymbolRadius);
    arc->setStartAngle(reduced(engine.m_dSymbolStart));
    arc->setEndAngle(reduced(engine.m_dSymbolEnd));
    entities.append(OdDbEntityPtr(arc));
  }

  if (!text.isNull() && m_bHasLeader && engine.m_dAngle > kPi / 2 && engine.m_dOriginDistance < engine.m_dRadius) {
    engine.calcBox(false);
    const OdGePoint3d lo = engine.m_textBox.minPoint(), hi = engine.m_textBox.maxPoint();
    const OdGePoint3d c(engine.m_textCenter.x, engine.m_textCenter.y, 0.0);
    OdGePoint3d mids[4] = {OdGePoint3d(lo.x, (lo.y + hi.y) / 2, 0), OdGePoint3d((lo.x + hi.x) / 2, hi.y, 0),
                           OdGePoint3d(hi.x, (lo.y + hi.y) / 2, 0), OdGePoint3d((lo.x + hi.x) / 2, lo.y, 0)};
    OdGePoint3d attach = mids[0];
    const double rotation = text->rotation();
    // The edge midpoints turn with the text, and the one nearest the arc centre becomes the
    // leader's start; on a tie the earlier one stays.
    for (int i = 0; i < 4; ++i) {
      mids[i].rotateBy(rotation, OdGeVector3d::kZAxis, c);
      if (i == 0 || mids[i].distanceTo(engine.m_center) < attach.distanceTo(engine.m_center)) attach = mids[i];
    }
    OdGeVector3d u = engine.m_center - c;
    if (!u.isZeroLength()) u.normalize();
    const double reach = engine.m_dRadius - engine.m_dOriginDistance;
    // Text on an arc of radius 20 over a measured arc of radius 12 gives a reach of 8, so 8 from
    // the text centre towards the arc centre ends on the measured arc.
    OdGePoint3d start = attach, end = c + u * reach;
    // Here the same length is counted from the text's edge instead. A dimgap of -0.5 first moves
    // the start 0.5 closer to the arc centre.
    if (engine.m_dimLineMode == 1 && engine.m_bTextInside) {
      if (dimgap(record) < -1e-10) start -= u * dimgap(record);
      end = start + u * reach;
    }
    addDimLine(start, end, entities, record);
    OdGeVector3d back = start - end;
    if (!back.isZeroLength()) back.normalize();
    makeArrowhead1(end, back, entities, record);
  }

  // The arc point moves clear of the text only now, because the layout above depends on where it
  // was. setDimParams and the last definition point use the moved one.
  engine.placeArcPointAwayFromText();
  arcPointBack();
  if (!text.isNull() && m_attachmentPoint >= 1 && m_attachmentPoint <= 9)
    text->setAttachmentMovingLocation(OdDbMText::AttachmentPoint(m_attachmentPoint));

  addDefPoint(engine.m_vertex, entities);
  // Taken from the stored points, not the engine's, so their order does not depend on how the
  // engine arranged its sides.
  addDefPoint(flat(m_extLine1Point, toPlane), entities);
  addDefPoint(flat(m_extLine2Point, toPlane), entities);
  addDefPoint(engine.m_arcPoint, entities);
}
