// OdDbMLeader: drawing (content, text frame or underline, leader lines with their arrowheads,
// doglegs), extents, explode and the subentities named by its selection markers.
#include <cmath>
#include <initializer_list>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbBlockReference.h"
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/dimensions/multileader/OdDbMLeader.h"
#include "database/dimensions/multileader/OdDbMLeaderImpl.h"
#include "database/entities/OdDbEntityDrawable.h"
#include "database/entities/OdGiDrawObjectForExplodeLeader.h"
#include "database/entities/OdDbLine.h"
#include "database/entities/OdDbSpline.h"
#include "database/entities/OdDb3dPolyline.h"
#include "database/entities/OdDb3dPolylineVertex.h"
#include "database/objects/OdDbMLeaderStyle.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "geometry/OdGeExtents3d.h"
#include "geometry/OdGeNurbCurve3d.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiViewportGeometry.h"
#include "graphics/gi/OdGiWorldDraw.h"
#include "graphics/gi/OdGiWorldGeometry.h"
#include "runtime/OdError.h"

namespace
{
using Context = OdDbMLeaderAnnotContextImpl;

// Every content marker lies above 15000. isValidMarker relies on that: it looks up values of 15000
// or less among the roots and lines, and checks higher ones against the content kind.
const OdGsMarker kTextMarker = 15001;
const OdGsMarker kFrameMarker = 15002;
const OdGsMarker kBlockMarker = 15004;

// Turns the colour held by the drawing traits into one an entity can store. Exploded parts need
// this because a ByBlock colour has to be replaced by the colour current at the time of drawing.
OdCmColor colorOf(const OdCmEntityColor& drawn)
{
  OdCmColor color;
  color.setColor(drawn.color());
  return color;
}

// The values the drawing takes from the style: the style of the multileader when it opens,
// else the multileader's own (also for an id of another class, which the audit repairs: a
// damaged reference must not stop a drawing from being drawn or saved).
struct StyleValues
{
  OdCmColor leaderColor, textColor, blockColor;
  OdDbObjectId linetype;
  OdInt32 lineWeight = -2;
  OdGeScale3d blockScale;
  double blockRotation = 0.0;
  // Set only when the style really opened. contentBlock reads it to choose between the style's
  // block scale and rotation and those kept with the content.
  bool fromStyle = false;
};

// Gathers the fallback values once per drawing, extents or subentity request. The helpers then
// pick per property: an override bit selects the multileader's own value, otherwise the one
// collected here counts.
StyleValues styleValuesOf(const OdDbMLeaderImpl& d)
{
  StyleValues v;
  OdDbObjectPtr object = d.styleId.openObject();
  OdDbMLeaderStylePtr style = OdDbMLeaderStyle::castFrom(object.get());
  // The cast gives null both for a style that did not open and for an object of another class, so
  // the two cases share this fallback.
  if (style.isNull()) {
    v.leaderColor = d.leaderLineColor;
    v.textColor = d.textColor;
    v.blockColor = d.blockColor;
    v.linetype = d.leaderLinetypeId;
    v.lineWeight = d.leaderLineWeight;
    v.blockScale = d.blockScale;
    v.blockRotation = d.blockRotation;
    return v;
  }
  v.fromStyle = true;
  v.leaderColor = style->leaderLineColor();
  v.textColor = style->textColor();
  v.blockColor = style->blockColor();
  v.linetype = style->leaderLineTypeId();
  v.lineWeight = style->leaderLineWeight();
  v.blockScale = style->blockScale();
  v.blockRotation = style->blockRotation();
  return v;
}

// The arrowhead block for a leader line from the entry list of the 2007 format.
OdDbObjectId pickArrowhead(const std::vector<MLArrowheadEntry>& entries, int index, const OdDbObjectId& byDefault)
{
  const size_t n = entries.size();
  OdDbObjectId result = byDefault;
  if (index >= 0 && size_t(index) <= n && n > 0) {
    if (index == 0) result = n == 1 ? (entries[0].isDefault ? byDefault : entries[0].arrowheadId)
                                    : (entries[0].isDefault ? entries[0].arrowheadId : entries[1].arrowheadId);
    else if (index == 1) result = n == 1 ? (entries[0].isDefault ? entries[0].arrowheadId : byDefault)
                                         : (entries[0].isDefault ? entries[1].arrowheadId : entries[0].arrowheadId);
  }
  // An id that names something other than a block becomes null, which makes drawArrowhead fall
  // back to its built-in triangle.
  if (!result.isNull() && OdDbBlockTableRecord::castFrom(result.openObject().get()).isNull()) result = OdDbObjectId();
  return result;
}

// An arrowhead that starts at the tip: the line is not shortened for it.
bool keepsTip(const OdDbObjectId& block)
{
  // The underscore is put in front so that the name can be compared, ignoring case, with the list
  // below.
  const OdString name = OdString(OD_T("_")) + odDbGetArrowheadName(block);
  for (const OdChar* small : {OD_T("_None"), OD_T("_Oblique"), OD_T("_ArchTick"), OD_T("_DotSmall"), OD_T("_Integral"),
                              OD_T("_Small")})
    if (name.compareNoCase(small) == 0) return true;
  return false;
}

// The arrowhead of one line at its first point; the point moves back when the arrowhead asks.
void drawArrowhead(const OdDbEntity* owner, const OdDbMLeaderImpl& d, const Context& c,
                   OdGiGeometry& geometry, OdGiSubEntityTraits& traits, bool exploding, double size,
                   const OdCmColor& color, OdGePoint3dArray& points, int lineIndex)
{
  if (std::fabs(size) <= 1e-10 || points.size() < 2) return;
  const OdGeVector3d normal = odMLeaderUnit(c.contentPlane.normal());
  const OdGeVector3d along = points[0] - points[1];
  // The first segment must be at least twice as long as the arrowhead. With size 0.18 a segment of
  // 0.3 is shorter than 0.36, so no arrowhead is drawn and the line keeps its full length.
  if (along.length() < 2.0 * size) return;
  OdGeVector3d reference = OdGeVector3d::kXAxis;
  // The rotation is measured from the X axis of the plane that belongs to this normal, the same
  // axis a block reference measures its rotation from. With normal Z and a line running from
  // (5,-5) up to its first point (5,0), the angle is 90 degrees.
  if (!normal.isEqualTo(OdGeVector3d::kZAxis)) reference.transformBy(OdGeMatrix3d::planeToWorld(normal));
  const double rotation = reference.angleTo(along, normal);
  const OdDbObjectId block = pickArrowhead(d.arrowheadEntries, lineIndex, d.arrowheadId);
  if (!block.isNull()) {
    OdDbBlockReferencePtr arrow = OdDbBlockReference::createObject();
    // The drawing's defaults come first, since applied later they would overwrite the colour set
    // next.
    if (owner->database()) arrow->setDatabaseDefaults(owner->database());
    arrow->setColor(color);
    if (exploding && odMLeaderIsByBlock(color)) arrow->setColor(colorOf(traits.trueColor()));
    arrow->setBlockTableRecord(block);
    arrow->setNormal(normal);
    arrow->setPosition(points[0]);
    arrow->setScaleFactors(OdGeScale3d(size, size, size));
    arrow->setRotation(rotation);
    OdDbEntityDrawable nested(arrow.get());
    geometry.draw(&nested);
    // The array belongs to the caller, who draws the line from it afterwards. Moving the first
    // point back by the arrowhead size makes the line start at the tail of the arrowhead instead
    // of running through it.
    if (!keepsTip(block)) points[0] -= odMLeaderUnit(along) * size;
    return;
  }
  // The built-in head has its tip at the origin, length 1 and width 1/3, so size 0.18 gives a
  // triangle 0.18 long and 0.06 wide. The matrix product applies from the right: rotate in the
  // plane, turn the plane into world space, scale, then move the tip to the first point.
  OdGePoint3d head[3] = {OdGePoint3d(-1.0, 1.0 / 6.0, 0.0), OdGePoint3d(0.0, 0.0, 0.0), OdGePoint3d(-1.0, -1.0 / 6.0, 0.0)};
  const OdGeMatrix3d place = OdGeMatrix3d::translation(points[0].asVector()) * OdGeMatrix3d::scaling(size) *
                             OdGeMatrix3d::planeToWorld(normal) * OdGeMatrix3d::rotation(rotation, OdGeVector3d::kZAxis);
  for (OdGePoint3d& point : head) point.transformBy(place);
  OdDbDatabase* db = owner->database();
  // The fill follows the drawing's FILLMODE, and a multileader outside a drawing is filled. It is
  // switched off again after the polygon so that later shapes do not inherit it.
  traits.setFillType(!db || db->getFILLMODE() ? kOdGiFillAlways : kOdGiFillNever);
  geometry.polygon(3, head);
  traits.setFillType(kOdGiFillNever);
  points[0] -= odMLeaderUnit(along) * size;
}

// The frame edges around a text: mask bits 2 top, 4 right, 8 bottom, 1 left; 15 one closed
// polyline.
void drawTextFrame(OdGiGeometry& geometry, const OdDbMText* text, int kind, int mask)
{
  const double h = text->textHeight();
  const double g = 0.1 * h;
  const double width = text->actualWidth();
  if (std::fabs(width) <= 1e-100 || std::fabs(text->actualHeight()) <= 1e-100) return;
  OdGePoint3dArray p;
  text->getBoundingPoints(p);
  if (p.size() < 4) return;
  const OdGeVector3d u = odMLeaderUnit(text->direction());
  // The slack is the part of the bounding box the text does not use. For a box 10 wide and text 6
  // wide it is 4: kind 1 pulls the right side in by 4, kind 2 pulls both sides in by 2, and other
  // kinds pull the left side in by 4.
  const double s = p[0].distanceTo(p[1]) - width;
  if (kind == 1) {
    p[1] -= u * s;
    p[3] -= u * s;
  } else if (kind == 2) {
    p[1] -= u * (s / 2.0);
    p[3] -= u * (s / 2.0);
    p[0] += u * (s / 2.0);
    p[2] += u * (s / 2.0);
  } else {
    p[0] += u * s;
    p[2] += u * s;
  }
  // The bounding points come row by row, top left, top right, bottom left, bottom right. Swapping
  // the last two gives an order that runs around the box, which the corner and edge loops below
  // depend on.
  std::swap(p[2], p[3]);
  const OdGeVector3d n = odMLeaderUnit(text->normal());
  // A diagonal of length g / cos 45° moves a corner outward by exactly g in both directions. With
  // text height 2.5, g is 0.25 and k about 0.354, so the frame stands 0.25 off the text on each
  // side.
  const double k = g / std::cos(3.14159265358979323846 / 4.0);
  OdGeVector3d e1 = u * k, e2 = u * k;
  e1.rotateBy(3.14159265358979323846 / 4.0, n);
  e2.rotateBy(-3.14159265358979323846 / 4.0, n);
  OdGePoint3d corners[5] = {p[0] - e2, p[1] + e1, p[2] + e2, p[3] - e1, p[0] - e2};
  if (mask == 15) {
    geometry.polyline(5, corners, &n);
    return;
  }
  // The bits are listed in the order of the edges: corner 0 to 1 is the top, 1 to 2 the right, 2
  // to 3 the bottom and 3 back to 0 the left.
  const int bits[4] = {2, 4, 8, 1};
  for (int i = 0; i < 4; ++i)
    if (mask & bits[i]) {
      OdGePoint3d edge[2] = {corners[i], corners[(i + 1) % 4]};
      geometry.polyline(2, edge, &n);
    }
}

// Consecutive equal points collapse to their first; true when none did.
bool removeRepeatedVertices(OdGePoint3dArray& points)
{
  // Each point is compared with the last one kept, so only neighbours collapse; a line that
  // returns to an earlier point later on keeps both.
  OdGePoint3dArray kept;
  for (const OdGePoint3d& point : points)
    if (kept.isEmpty() || !kept.last().isEqualTo(point)) kept.append(point);
  const bool none = kept.size() == points.size();
  points = kept;
  return none;
}

// The spline of a leader line: fitted through the points, ending along the root.
bool leaderSpline(const MLLeaderRoot& root, OdGePoint3dArray points, OdGeNurbCurve3d& curve)
{
  // A line with equal neighbouring points, or with fewer than two points, gets no spline, and the
  // callers then leave it out. A true result therefore also guarantees that the first and last
  // segments have a length, which their use as tangents needs. The points are passed by value, so
  // the caller's array stays as it was.
  if (!removeRepeatedVertices(points) || points.size() < 2) return false;
  const OdGeVector3d start = points[1] - points[0];
  // With a vertical attachment the curve ends along its own last segment; otherwise it ends along
  // the root direction, so that it runs smoothly into the dogleg.
  const OdGeVector3d end = root.attachmentDirection != 0 ? points[points.size() - 1] - points[points.size() - 2]
                                                         : root.direction;
  curve.setFitData(points, odMLeaderUnit(start), odMLeaderUnit(end), OdGeTolerance{1e-10, 1e-10});
  return true;
}

// The block reference of a block content (not database resident), with its attributes.
OdDbBlockReferencePtr contentBlock(const OdDbEntity* owner, const OdDbMLeaderImpl& d, const Context& c,
                                   const StyleValues& style, bool exploding, const OdCmEntityColor& drawColor,
                                   bool attributes)
{
  const auto* b = static_cast<const MLContent_Block*>(c.contentOfKind(kMLBlockContent));
  // A null result means there is no usable block: another content kind, a null id or an id that
  // names no block. Callers test for it and go on with the leaders.
  if (!b || b->blockId.isNull() || OdDbBlockTableRecord::castFrom(b->blockId.openObject().get()).isNull())
    return OdDbBlockReferencePtr();
  OdDbBlockReferencePtr reference = OdDbBlockReference::createObject();
  if (owner->database()) reference->setDatabaseDefaults(owner->database());
  reference->setBlockTableRecord(b->blockId);
  OdCmColor color = (d.overrideFlags & kOvBlockColor) ? b->blockColor : style.blockColor;
  // An exploded part no longer has an enclosing object to supply a ByBlock colour, so the colour
  // current when drawing began is written into it.
  if (exploding && odMLeaderIsByBlock(color)) color = colorOf(drawColor);
  reference->setColor(color);
  reference->setNormal(b->normal.isZeroLength() ? OdGeVector3d::kZAxis : odMLeaderUnit(b->normal));
  reference->setPosition(b->location);
  reference->setLayer(owner->layerId());
  OdGeScale3d scale = (d.overrideFlags & kOvBlockScale) || !style.fromStyle ? b->blockScale : style.blockScale;
  // One zero factor resets all three, so (2, 0, 2) becomes (1, 1, 1). A zero factor would flatten
  // the block and leave the block transform without an inverse.
  if (scale.sx == 0.0 || scale.sy == 0.0 || scale.sz == 0.0) scale = OdGeScale3d(1.0, 1.0, 1.0);
  reference->setScaleFactors(scale);
  reference->setRotation((d.overrideFlags & kOvBlockRotation) || !style.fromStyle ? b->rotation : style.blockRotation);
  if (!attributes) return reference;
  // Taken only after normal, position, scale and rotation are set, because the attributes are
  // placed through this matrix.
  const OdGeMatrix3d xform = reference->blockTransform();
  for (const MLBlockLabel& label : d.blockLabels) {
    OdDbObjectPtr object = label.attributeDefinitionId.openObject();
    // A label whose definition does not open is skipped, while one that opens as another class
    // raises an error and stops the whole request.
    if (object.isNull()) continue;
    OdDbAttributeDefinitionPtr definition = OdDbAttributeDefinition::castFrom(object.get());
    if (definition.isNull()) throw OdError(eNotThatKindOfClass);
    OdDbAttributePtr attribute = OdDbAttribute::createObject();
    if (owner->database()) attribute->setDatabaseDefaults(owner->database());
    attribute->setFromDefinition(definition.get(), xform);
    attribute->setTextString(label.labelText);
    reference->appendAttribute(attribute.get());
  }
  return reference;
}

OdCmColor leaderColorOf(const OdDbMLeaderImpl& d, const StyleValues& style)
{
  return (d.overrideFlags & kOvLineColor) ? d.leaderLineColor : style.leaderColor;
}

// An overridden ByBlock colour becomes the colour that was current when drawing began, not the
// traits' present one, which the content may have changed by now.
void setLeaderColor(const OdDbMLeaderImpl& d, const StyleValues& style, OdGiSubEntityTraits& traits,
                    const OdCmEntityColor& drawColor)
{
  if (d.overrideFlags & kOvLineColor) {
    traits.setTrueColor(odMLeaderIsByBlock(d.leaderLineColor) ? drawColor : OdCmEntityColor(d.leaderLineColor.color()));
    return;
  }
  const OdUInt8 method = OdUInt8(style.leaderColor.colorMethod());
  // For these three colour methods of the style the traits are left alone, so the leader is drawn
  // in whatever colour they already hold.
  if (method == 0xC0 || method == 0xC1 || method == 0xC8) return;
  traits.setTrueColor(OdCmEntityColor(style.leaderColor.color()));
}

void setLeaderLinetype(const OdDbEntity* owner, const OdDbMLeaderImpl& d, const StyleValues& style,
                       OdGiSubEntityTraits& traits, bool exploding)
{
  const OdDbObjectId linetype = (d.overrideFlags & kOvLinetype) ? d.leaderLinetypeId : style.linetype;
  OdDbDatabase* db = owner->database();
  // While drawing normally, a ByBlock linetype is not passed on, and the entity's linetype that
  // drawMLeader set for the line stays in force. When exploding it is passed on, so that the
  // resulting part carries it. The weight -2 below is handled the same way.
  if (!linetype.isNull() && (exploding || !db || linetype != db->getLinetypeByBlockId())) traits.setLineType(linetype.stub());
  const OdInt32 weight = (d.overrideFlags & kOvLineWeight) ? d.leaderLineWeight : style.lineWeight;
  if (weight != -2 || exploding) traits.setLineWeight(OdDb::LineWeight(weight));
}

// The text underline, the frame edges of vertical attachments, or the whole frame.
void drawTextDecoration(const OdDbEntity* owner, const OdDbMLeaderImpl& d, const Context& c,
                        const StyleValues& style, const OdDbMText* text, OdGiGeometry& geometry,
                        OdGiSubEntityTraits& traits, bool exploding, bool leaderVisible)
{
  const auto* t = static_cast<const MLContent_Text*>(c.contentOfKind(kMLTextContent));
  // The frame replaces the underline and the single edges: with it enabled, nothing after this
  // block is reached. Like them it is tied to the visibility of the leader.
  if (d.enableFrameText) {
    if (!leaderVisible) return;
    traits.setSelectionMarker(kFrameMarker);
    drawTextFrame(geometry, text, t->alignment, 15);
    return;
  }
  const double width = text->actualWidth();
  if (!leaderVisible || t->contents.isEmpty() || std::fabs(width) <= 1e-100 || std::fabs(text->actualHeight()) <= 1e-100)
    return;
  OdGePoint3dArray p;
  text->getBoundingPoints(p);
  if (p.size() < 4) return;
  // The two rows change places, so that p[0] and p[1] are now the left and right ends of the
  // bottom edge, the pair the underline is drawn from.
  std::swap(p[0], p[2]);
  std::swap(p[1], p[3]);
  const OdGeVector3d u = odMLeaderUnit(text->direction());
  bool zeroWidth = false;
  if (c.roots.size() == 1 && c.roots[0].attachmentDirection == 0) {
    // The bottom edge fitted to the text's actual width on the side away from the root.
    zeroWidth = std::fabs(width) <= 1e-10;
    const double slack = p[0].distanceTo(p[1]) - width;
    // A root that points the way the text reads stands at its left, so the far end is p[1]. With
    // slack 4, alignment 1 moves that end in by 4, alignment 2 by 2, and any other leaves it. A
    // root on the other side does the mirror image with p[0].
    if (c.roots[0].direction.isCodirectionalTo(t->direction)) {
      p[1] = t->alignment == 1 ? p[1] - u * slack : t->alignment == 2 ? p[1] - u * (slack / 2.0) : p[1];
    } else {
      p[0] = t->alignment == 1 ? p[0] : t->alignment == 2 ? p[0] + u * (slack / 2.0) : p[0] + u * slack;
    }
  }
  bool underline = false, topLine = false, bottomLine = false;
  for (const MLLeaderRoot& root : c.roots) {
    if (root.attachmentDirection != 0) {
      if (c.textTopAttachment == 10 || c.textBottomAttachment == 10) {
        // A vertical root is matched to the text edge whose midpoint lies nearer to its connection
        // point. Only attachment value 10 on that edge asks for a line there.
        const OdGePoint3d bottom = p[0] + (p[1] - p[0]) * 0.5, top = p[2] + (p[3] - p[2]) * 0.5;
        if (root.connectionPoint.distanceTo(top) < root.connectionPoint.distanceTo(bottom)) {
          if (c.textTopAttachment == 10) topLine = true;
        } else if (c.textBottomAttachment == 10) {
          bottomLine = true;
        }
      }
      continue;
    }
    const bool along = root.direction.isCodirectionalTo(t->direction);
    const OdInt16 attachment = along ? c.textLeftAttachment : c.textRightAttachment;
    if (attachment != 5 && attachment != 6 && attachment != 8) continue;
    // The underline runs from the landing end to the far end of the text. For a root at the right
    // the far end is the left corner, so it has to be saved in p[1] before p[0] is overwritten.
    if (!along) p[1] = p[0];
    p[0] = odMLeaderLanding(d, root).end;
    if (!zeroWidth) underline = true;
  }
  if (!underline && !topLine && !bottomLine) return;
  setLeaderLinetype(owner, d, style, traits, exploding);
  traits.setSelectionMarker(kFrameMarker);
  if (underline) {
    const OdGeVector3d n = odMLeaderUnit(text->normal());
    geometry.polyline(2, p.asArrayPtr(), &n);
  }
  if (topLine || bottomLine) drawTextFrame(geometry, text, t->alignment, (topLine ? 2 : 0) | (bottomLine ? 8 : 0));
}

// Draws the content first and the leaders after it. Since the traits keep their state between
// calls, each step sets the marker, colour and linetype it needs before it draws.
void drawMLeader(const OdDbMLeader* entity, OdGiCommonDraw* draw, OdGiGeometry& geometry)
{
  const OdDbMLeaderImpl& d = *readImpl(entity);
  // The record of the scale drawn; none: an annotative multileader not shown at this scale.
  const Context* drawn = d.drawContext(entity, draw);
  if (!drawn) return;
  const Context& c = *drawn;
  const StyleValues style = styleValuesOf(d);
  OdGiSubEntityTraits& traits = draw->subEntityTraits();
  const bool exploding = draw->regenType() == kOdGiForExplode;
  // Read before anything is drawn, because the steps below change the trait colour and ByBlock
  // still has to resolve to this one.
  const OdCmEntityColor drawColor = traits.trueColor();
  const bool leaderVisible = d.leaderLineType != 0;
  OdGeVector3d normal = odMLeaderUnit(c.contentPlane.normal());

  if (c.contentKind == kMLBlockContent) {
    OdDbBlockReferencePtr block = contentBlock(entity, d, c, style, exploding, drawColor, true);
    if (!block.isNull()) {
      traits.setSelectionMarker(kBlockMarker);
      OdDbEntityDrawable nested(block.get());
      geometry.draw(&nested);
    }
  } else if (c.contentKind == kMLTextContent && c.contentOfKind(kMLTextContent)) {
    OdDbMTextPtr text = d.buildMText(c, entity);
    if (!text.isNull()) {
      const auto* t = static_cast<const MLContent_Text*>(c.content.get());
      OdCmColor color = (d.overrideFlags & kOvTextColor) ? t->textColor : style.textColor;
      if (exploding && odMLeaderIsByBlock(color)) color = colorOf(drawColor);
      text->setColor(color);
      text->setLinetype(entity->linetypeId());
      text->setLineWeight(entity->lineWeight());
      text->setLinetypeScale(entity->linetypeScale());
      traits.setSelectionMarker(kTextMarker);
      OdDbEntityDrawable nested(text.get());
      geometry.draw(&nested);
      // The frame or underline belongs visually to the leader, so the leader colour replaces the
      // text colour before the decoration is drawn.
      if (leaderVisible) setLeaderColor(d, style, traits, drawColor);
      drawTextDecoration(entity, d, c, style, text.get(), geometry, traits, exploding, leaderVisible);
    }
  }
  // Needed here as well, since a block content or a multileader without content has not passed
  // through the text branch above.
  if (leaderVisible) setLeaderColor(d, style, traits, drawColor);
  for (const MLLeaderRoot& root : c.roots) {
    const MLLanding landing = odMLeaderLanding(d, root);
    if (!leaderVisible) continue;
    traits.setSelectionMarker(10001 + root.leaderIndex);
    for (const MLLeaderLine& line : root.lines) {
      traits.setSelectionMarker(line.lineIndex + 1);
      // A copy, because the landing point is appended and the arrowhead may move the first point;
      // the stored vertices must not change.
      OdGePoint3dArray points = line.vertices;
      if (d.leaderLineType == 1 || d.leaderLineType == 2) points.append(landing.attachment);
      // The previous line left its own linetype and weight in the traits, so the entity's are
      // restored for each arrowhead. The arrowhead has to come before the line, whose start it may
      // shift.
      traits.setLineType(entity->linetypeId().stub());
      traits.setLineWeight(OdDb::LineWeight(entity->lineWeight()));
      drawArrowhead(entity, d, c, geometry, traits, exploding, c.arrowSize, d.leaderLineColor, points, line.lineIndex);
      traits.setSelectionMarker(5001 + line.lineIndex);
      setLeaderLinetype(entity, d, style, traits, exploding);
      if (d.leaderLineType == 1) {
        if (points.size() >= 2) geometry.polyline(OdInt32(points.size()), points.asArrayPtr(), &normal);
      } else if (d.leaderLineType == 2) {
        OdGeNurbCurve3d curve;
        if (!leaderSpline(root, points, curve)) continue;
        geometry.nurbs(curve);
        OdDbDatabase* db = entity->database();
        // With SPLFRAME on, the control polygon is shown in a continuous linetype around the
        // curve. It is a display aid only, so exploding does not produce it.
        if (!exploding && db && db->getSPLFRAME() && curve.numControlPoints() > 0) {
          OdGePoint3dArray frame;
          for (int i = 0; i < curve.numControlPoints(); ++i) frame.append(curve.controlPointAt(i));
          traits.setLineType(db->getLinetypeContinuousId().stub());
          geometry.polyline(OdInt32(frame.size()), frame.asArrayPtr(), &normal);
        }
      }
    }
    if (landing.dogleg) {
      // The lines have moved the marker on to their own values, so the dogleg's is set again to
      // keep it selectable as itself.
      traits.setSelectionMarker(10001 + root.leaderIndex);
      const OdGePoint3d dogleg[2] = {landing.attachment, landing.end};
      geometry.polyline(2, dogleg, &normal);
    }
  }
}
}  // namespace

OdUInt32 OdDbMLeader::subSetAttributes(OdGiDrawableTraits* traits) const
{
  // The flag tells the graphics system that this drawable is made up of other drawables, here the
  // text, the block reference and the arrowheads.
  return OdDbEntity::subSetAttributes(traits) | kDrawableIsCompoundObject;
}

bool OdDbMLeader::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  const OdDbMLeaderImpl* d = readImpl(this);
  // An extents request is answered from the leader vertices alone, without building any content.
  // When there are no vertices no extents are set, but the request still counts as handled.
  if (worldDraw->regenType() == kOdGiForExtents) {
    OdGeExtents3d box;
    for (const MLLeaderRoot& root : d->currentContext().roots)
      for (const MLLeaderLine& line : root.lines)
        for (const OdGePoint3d& vertex : line.vertices) box.addPoint(vertex);
    if (box.isValidExtents()) {
      const OdGePoint3d corners[2] = {box.minPoint(), box.maxPoint()};
      worldDraw->geometry().setExtents(corners);
    }
    return true;
  }
  // An annotative multileader draws per viewport, at the viewport's scale.
  if (d->enableAnnotationScale && worldDraw->regenType() < kOdGiForExplode) return false;
  drawMLeader(this, worldDraw, worldDraw->geometry());
  return true;
}

void OdDbMLeader::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  // Without annotation scaling subWorldDraw has already drawn everything, and going on would draw
  // it a second time.
  if (!readImpl(this)->enableAnnotationScale) return;
  drawMLeader(this, viewportDraw, viewportDraw->geometry());
}

OdResult OdDbMLeader::subExplode(OdRxObjectPtrArray& entitySet) const
{
  assertReadEnabled();
  return OdGiDrawObjectForExplodeLeader().explode(this, entitySet);
}

OdResult OdDbMLeader::subGetGeomExtents(OdGeExtents3d& extents) const
{
  const OdDbMLeaderImpl& d = *readImpl(this);
  const Context& c = d.currentContext();
  extents = OdGeExtents3d();
  const StyleValues style = styleValuesOf(d);
  if (c.contentKind == kMLBlockContent) {
    OdDbBlockReferencePtr block = contentBlock(this, d, c, style, false, OdCmEntityColor(), false);
    OdGeExtents3d box;
    if (!block.isNull() && block->getGeomExtents(box) == eOk && box.isValidExtents()) extents.addExt(box);
  } else if (c.contentKind == kMLTextContent) {
    OdDbMTextPtr text = d.buildMText(c, this);
    OdGeExtents3d box;
    if (!text.isNull() && text->getGeomExtents(box) == eOk && box.isValidExtents()) {
      // The text box grows by the landing gap at both ends along the text direction: horizontal
      // text from 0 to 10 with gap 0.09 counts as -0.09 to 10.09.
      const OdGeVector3d gap = odMLeaderUnit(text->direction()) * c.landingGap;
      box.addPoint(box.minPoint() - gap);
      box.addPoint(box.maxPoint() + gap);
      extents.addExt(box);
    }
  }
  for (const MLLeaderRoot& root : c.roots) {
    const MLLanding landing = odMLeaderLanding(d, root);
    extents.addPoint(landing.end);
    for (const MLLeaderLine& line : root.lines)
      for (const OdGePoint3d& vertex : line.vertices) extents.addPoint(vertex);
  }
  return extents.isValidExtents() ? eOk : eInvalidExtents;
}

// ---- subentities ----------------------------------------------------------------------------

namespace
{
// Tells whether a marker names something the current context really has. Line index 3 answers to 4
// for its arrowhead and 5004 for the line itself; a root's marker counts only while its landing
// has a dogleg. With two block labels, 15005 and 15006 are valid too.
bool isValidMarker(const OdDbMLeaderImpl& d, OdInt32 marker)
{
  const Context& c = d.currentContext();
  if (marker < 1) return false;
  if (marker <= 15000) {
    for (const MLLeaderRoot& root : c.roots) {
      if (odMLeaderLanding(d, root).dogleg && root.leaderIndex + 10001 == marker) return true;
      for (const MLLeaderLine& line : root.lines)
        if (line.lineIndex + 1 == marker || line.lineIndex + 5001 == marker) return true;
    }
    return false;
  }
  if (c.contentKind == kMLBlockContent && c.contentOfKind(kMLBlockContent))
    return marker == kBlockMarker || (marker >= 15005 && size_t(marker - 15005) < d.blockLabels.size());
  if (c.contentKind == kMLTextContent && c.contentOfKind(kMLTextContent))
    return marker == kTextMarker || marker == kFrameMarker;
  return c.contentKind == 3 && marker == 15003;
}

// Gives a separate line, polyline or spline the look of the leader, with the same choice between
// override and style as in drawing. A ByBlock colour is stored as it is, since no drawing colour
// is at hand here.
void takeLeaderTraits(OdDbEntity* made, const OdDbEntity* owner, const OdDbMLeaderImpl& d,
                      const StyleValues& style)
{
  made->setLayer(owner->layerId());
  const OdDbObjectId linetype = (d.overrideFlags & kOvLinetype) ? d.leaderLinetypeId : style.linetype;
  if (!linetype.isNull()) made->setLinetype(linetype);
  made->setLineWeight(OdInt16((d.overrideFlags & kOvLineWeight) ? d.leaderLineWeight : style.lineWeight));
  made->setColor(leaderColorOf(d, style));
}
}  // namespace

OdResult OdDbMLeader::subGetSubentPathsAtGsMarker(OdDb::SubentType type, OdInt32 gsMark, const OdGePoint3d&,
                                                  const OdGeMatrix3d&, OdDbFullSubentPathArray& subentPaths,
                                                  const OdDbObjectIdArray* entAndInsertStack) const
{
  const OdDbMLeaderImpl& d = *readImpl(this);
  // The result is emptied first, so every early return leaves no stale paths. Marker 0 counts as
  // success with nothing found.
  subentPaths.clear();
  if (gsMark == 0) return eOk;
  if (type != OdDb::kClassSubentType) return eWrongSubentityType;
  if (!isValidMarker(d, gsMark)) return eInvalidInput;
  OdDbObjectIdArray ids;
  if (entAndInsertStack)
    for (unsigned i = entAndInsertStack->size(); i-- > 0;) ids.append((*entAndInsertStack)[i]);
  if (ids.isEmpty() || ids.last() != objectId()) ids.append(objectId());
  subentPaths.append(OdDbFullSubentPath(ids, OdDbSubentId(OdDb::kClassSubentType, gsMark)));
  return eOk;
}

OdDbEntityPtr OdDbMLeader::subSubentPtr(const OdDbFullSubentPath& subPath) const
{
  const OdDbMLeaderImpl& d = *readImpl(this);
  const StyleValues style = styleValuesOf(d);
  const Context& c = d.currentContext();
  const OdInt32 index = subPath.subentId().index();
  const OdGeVector3d normal = odMLeaderUnit(c.contentPlane.normal());
  // Arrowhead markers lie below 5001 and have no entity of their own, so they yield null.
  if (index < 5001) return OdDbEntityPtr();
  if (index <= 10000) {
    for (const MLLeaderRoot& root : c.roots)
      for (const MLLeaderLine& line : root.lines) {
        if (line.lineIndex + 5001 != index) continue;
        // Starts from the stored vertices, so the line made here reaches the arrow tip and is not
        // shortened as the drawn one is.
        OdGePoint3dArray points = line.vertices;
        points.append(odMLeaderLanding(d, root).attachment);
        OdDbEntityPtr made;
        if (d.leaderLineType == 1 && points.size() == 2) {
          OdDbLinePtr segment = OdDbLine::createObject();
          segment->setStartPoint(points[0]);
          segment->setEndPoint(points[1]);
          segment->setNormal(normal.isZeroLength() ? OdGeVector3d::kZAxis : normal);
          made = segment;
        } else if (d.leaderLineType == 1) {
          OdDb3dPolylinePtr path = OdDb3dPolyline::createObject();
          // When the last point meets the first it is dropped and the polyline is closed instead,
          // so that vertex is not stored twice.
          const bool closed = points.size() > 2 && points.first().isEqualTo(points.last());
          if (closed) points.removeLast();
          for (const OdGePoint3d& point : points) {
            OdDb3dPolylineVertexPtr vertex = OdDb3dPolylineVertex::createObject();
            vertex->setPosition(point);
            path->appendVertex(vertex.get());
          }
          if (closed) path->makeClosed();
          made = path;
        } else if (d.leaderLineType == 2) {
          // The curve serves only as a test that the points can carry a spline; the entity is then
          // built from the same points and tangents.
          OdGeNurbCurve3d curve;
          if (!leaderSpline(root, points, curve)) return OdDbEntityPtr();
          OdDbSplinePtr spline = OdDbSpline::createObject();
          spline->setFitData(points, 3, 1e-10, odMLeaderUnit(points[1] - points[0]),
                             odMLeaderUnit(root.attachmentDirection != 0 ? points.last() - points[points.size() - 2] : root.direction));
          made = spline;
        } else {
          return OdDbEntityPtr();
        }
        takeLeaderTraits(made.get(), this, d, style);
        return made;
      }
    return OdDbEntityPtr();
  }
  if (index <= 15000) {
    if (!d.enableDogleg) return OdDbEntityPtr();
    for (const MLLeaderRoot& root : c.roots) {
      const MLLanding landing = odMLeaderLanding(d, root);
      if (!landing.dogleg || root.leaderIndex + 10001 != index) continue;
      OdDbLinePtr segment = OdDbLine::createObject();
      segment->setStartPoint(root.connectionPoint);
      segment->setEndPoint(landing.end);
      segment->setNormal(normal.isZeroLength() ? OdGeVector3d::kZAxis : normal);
      takeLeaderTraits(segment.get(), this, d, style);
      return segment;
    }
    return OdDbEntityPtr();
  }
  if (index == kBlockMarker && c.contentKind == kMLBlockContent)
    return contentBlock(this, d, c, style, false, OdCmEntityColor(), true);
  if (index == kTextMarker && c.contentKind == kMLTextContent) {
    OdDbMTextPtr text = d.buildMText(c, this);
    if (text.isNull()) return OdDbEntityPtr();
    const auto* t = static_cast<const MLContent_Text*>(c.content.get());
    text->setColor((d.overrideFlags & kOvTextColor) ? t->textColor : style.textColor);
    if (!t->normal.isZeroLength()) text->setNormal(t->normal);
    return text;
  }
  return OdDbEntityPtr();
}

OdResult OdDbMLeader::subGetGsMarkersAtSubentPath(const OdDbFullSubentPath& subPath, OdArray<OdInt32>& gsMarkers) const
{
  assertReadEnabled();
  if (subPath.objectIds().isEmpty()) return eNotApplicable;
  // Added to whatever the caller's array already holds; the array is not cleared.
  gsMarkers.append(subPath.subentId().index());
  return eOk;
}

OdResult OdDbMLeader::subDeleteSubentPaths(const OdDbFullSubentPathArray& subPaths)
{
  assertWriteEnabled();
  for (const OdDbFullSubentPath& path : subPaths) {
    const OdInt32 index = path.subentId().index();
    if (path.objectIds().isEmpty() || path.objectIds().last() != objectId() || index < 5001 || index > 10000) continue;
    // Skips a line that no longer exists, for example when the same path is listed twice and the
    // first one has already removed it.
    if (!implOf(this)->lineByIndex(index - 5001)) continue;
    removeLeaderLine(index - 5001);
  }
  return eOk;
}
