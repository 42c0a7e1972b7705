// Text drawing: one text primitive in the drawing style of the text's style record, with the
// "TEXT" field's display text in place of the string when fields are shown, and grey boxes
// behind the field values.
#include <cmath>
#include "database/text/OdDbText.h"
#include "database/text/OdDbTextContextRecord.h"
#include "database/text/OdDbTextImpl.h"
#include "database/entities/OdDbAnnotativeData.h"
#include "database/entities/OdDbAnnotativeDraw.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbObjectContextPE.h"
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/fields/OdDbField.h"
#include "database/filing/OdResBuf.h"
#include "database/mtext/MTextRuns.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiTextExtents.h"
#include "runtime/font/OdFont.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiViewport.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiWorldDraw.h"

namespace
{
// Both draw entry points first pick the strings to show and then hand them to
// OdDbTextImpl::drawText, which builds the drawing style, takes rotation and position from the
// text or from its annotation-scale record, and sends the field boxes and then the string to the
// geometry. World drawing turns down an annotative text below kOdGiForExplode, leaving it to
// subViewportDraw, where the record and its height ratio are looked up. The marked string and the
// display string travel together, and an empty marked string means that no boxes are drawn.
const double kTextDrawPi = 3.14159265358979323846;

// The strings a text draws: while fields are shown (not while extents are computed or a plot is
// made, and FIELDDISPLAY is on), the "TEXT" field's display text, or the text's own string
// when that is empty, with the display text marked around each field value; else the own
// string and no marked text.
void fieldStrings(const OdDbText* text, const OdDbTextImpl* impl, OdGiCommonDraw* draw, OdString& marker,
                  OdString& display)
{
  // Both outputs get their fallback values before the first test, so each early return below
  // leaves a usable pair.
  marker.empty();
  display = impl->m_textString;
  if (!text->hasFields() || draw->regenType() == kOdGiForExtents) return;
  OdGiContext* context = draw->context();
  if (!context || context->plotGeneration() || !context->database() || !impl->database()) return;
  OdDbHostAppServices* host = impl->database()->appServices();
  if (host && host->getFIELDDISPLAY() == 0) return;
  OdDbFieldPtr field = OdDbField::castFrom(text->getField(OD_T("TEXT")).get());
  if (field.isNull()) return;
  marker = field->fieldCode(OdDbField::kEvaluatedText | OdDbField::kAddMarkers);
  const OdString value = field->fieldCode(OdDbField::kEvaluatedText);
  if (!value.isEmpty()) display = value;
}

}  // namespace

// Gives the lower and upper edge of a field box relative to the baseline. With font metrics, size
// 2.5, above height 10, below depth 3 and full height 14 give d = 0.75, so bottom is -0.75 and top
// is 3.5 - 0.75 = 2.75. The absolute value makes the sign of the below depth irrelevant. Without a
// usable above height, the box runs from the baseline up to the text size.
void odTextFieldMarkHeights(OdGiTextStyle& style, OdRxObject* database, double& bottom, double& top)
{
  const double size = style.textSize();
  const OdFont* font = style.getFont();
  if (style.isShxFont()) {
    OdGePoint3d min, max, end;
    // A fixed sample with a capital and a descender is measured, so the box height does not depend
    // on the letters of the field value.
    odGiTextExtents(style, database, OD_T("Ay/"), 3, min, max, end);
    bottom = min.y;
    top = max.y;
  } else if (font && std::fabs(font->aboveHeight()) > 1e-10) {
    const double above = font->aboveHeight();
    const double d = std::fabs(size * font->belowDepth() / above);
    bottom = -d;
    top = size * font->fullHeight() / above - d;
  } else {
    bottom = 0.0;
    top = size;
  }
}

namespace
{
// Grey filled boxes behind the field values of the marked string, laid along the text's
// baseline in the drawing style; the caller's colour and fill are restored afterwards.
void drawFieldBackground(OdGiGeometry& geometry, OdGiCommonDraw* draw, const OdGiTextStyle& style,
                         const OdString& marker, const OdGePoint3d& position, const OdGeVector3d& direction,
                         const OdGeVector3d& normal, OdDbDatabase* database)
{
  MTextRuns fragments;
  odMTextBuildRuns(database, marker, database ? OdInt32(database->getDWGCODEPAGE()) : 0, style, true, fragments,
                   true);
  OdGeMatrix3d frame;
  const double oblique = style.obliquingAngle();
  const double limit = 85.0 * kTextDrawPi / 180.0;
  // The shear is applied only within 85 degrees of upright, since the tangent grows without bound
  // towards 90. An angle of 345 degrees passes the second test (above 275) and shears by -0.268
  // per unit of height; 100 degrees passes neither and leaves the boxes upright.
  if (std::fabs(oblique) > 1e-10 && (oblique < limit || oblique > 2.0 * kTextDrawPi - limit)) frame[0][1] = std::tan(oblique);
  OdGeMatrix3d mirror;
  if (style.isBackward()) mirror[0][0] = -1.0;
  if (style.isUpsideDown()) mirror[1][1] = -1.0;
  // The order matters: shear, then mirror, then placement. Mirroring has to happen while the
  // origin is still the text's start point, or the boxes would be reflected about the world
  // origin.
  frame.preMultBy(mirror);
  const OdGeVector3d x = direction.normal();
  OdGeMatrix3d plane;
  plane.setCoordSystem(position, x, normal.crossProduct(x), normal);
  frame.preMultBy(plane);

  OdGiSubEntityTraits& traits = draw->subEntityTraits();
  const OdCmEntityColor color = traits.trueColor();
  const OdGiFillType fill = traits.fillType();
  traits.setTrueColor(OdCmEntityColor(192, 192, 192));
  traits.setFillType(kOdGiFillAlways);
  double pen = 0.0;
  for (const MTextRunEntry& run : fragments.runs) {
    TextProps fragment = fragments.fragment(run);
    OdGiTextStyle& own = fragment.style.edit();
    own.loadFonts(database);
    OdGePoint3d min, max, end;
    odGiTextExtents(own, database, fragment.text.c_str(), fragment.text.getLength(), min, max, end);
    // Taken before the second measurement overwrites end. Box width and pen movement both use this
    // full advance, trailing blanks included.
    const double advance = end.x;
    if (fragment.fragmentFlags & TextProps::kFieldText) {
      OdInt32 kept = fragment.text.getLength();
      while (kept > 0 && fragment.text[kept - 1] == u' ') --kept;
      odGiTextExtents(own, database, fragment.text.c_str(), kept, min, max, end);
      // The box starts at the pen, or further left where the characters reach back over it: with
      // the pen at 5, a min.x of -0.2 gives 4.8, while 0.3 gives 5.
      const double left = min.x <= 0.0 ? pen + min.x : pen;
      const double right = pen + advance;
      double bottom = 0.0, top = 0.0;
      odTextFieldMarkHeights(own, database, bottom, top);
      OdGePoint3d corners[4] = {OdGePoint3d(left, bottom, 0.0), OdGePoint3d(left, top, 0.0),
                                OdGePoint3d(right, top, 0.0), OdGePoint3d(right, bottom, 0.0)};
      for (OdGePoint3d& corner : corners) corner.transformBy(frame);
      geometry.polygon(4, corners);
    }
    // Runs outside a field advance the pen too, otherwise later boxes would slide left.
    pen += advance;
  }
  // drawText sends the string through the same draw object afterwards, so a grey left in the
  // traits would colour the text itself.
  traits.setTrueColor(color);
  traits.setFillType(fill);
}
}  // namespace

bool odTextIsOrientedToLayout(const OdDbObject* object)
{
  OdResBufPtr data = object->xData(OD_T("AcadAnnoPO"));
  if (data.isNull()) return false;
  // The first buffer holds the application name, so the flag is looked for in the one after it; a
  // missing buffer, another type or a value other than 1 counts as not oriented.
  OdResBufPtr first = data->next();
  return !first.isNull() && first->restype() == 1070 && first->getInt16() == 1;
}

namespace
{
typedef OdSmartPtr<OdDbAnnotScaleObjectContextData> OdDbAnnotScaleObjectContextDataPtr;
}  // namespace

// False means there is nothing to draw in this viewport, and drawText then returns at once. True
// with a null record means that the text's own values apply.
bool odTextContextDataForDraw(OdGiCommonDraw* draw, const OdDbObject* object, OdDbObjectContextDataPtr& record,
                              double& ratio)
{
  record = OdDbObjectContextDataPtr();
  ratio = 1.0;
  OdDbObjectContextDataPtr chosen;
  if (!odDbContextDataForDraw(draw, object, false, chosen)) return false;
  const OdDbAnnotScaleObjectContextDataPtr found = OdDbAnnotScaleObjectContextData::castFrom(chosen.get());
  if (found.isNull()) return false;
  ratio = odTextScaleRatio(object, found.get());
  // The default record's values are the object's own.
  if (!found->isDefaultContext()) record = found;
  return true;
}

// The factor that turns the text's own height into its height at the record's scale. With a
// default scale of 0.02 and a record scale of 0.01 the ratio is 2, so a height of 2.5 is drawn as
// 5. A record scale near zero is rejected before the division, and an unreadable default scale
// counts as 1.
double odTextScaleRatio(const OdDbObject* object, const OdDbObjectContextData* record)
{
  const OdDbAnnotScaleObjectContextData* found = dynamic_cast<const OdDbAnnotScaleObjectContextData*>(record);
  double recordScale = 0.0;
  if (!found || found->isDefaultContext() || found->getScale(recordScale) != eOk || std::fabs(recordScale) <= 1e-10)
    return 1.0;
  OdDbObjectContextPEPtr pe = OdDbObjectContextPE::castFrom(odDbObjectContextInterface(object).get());
  const OdDbAnnotScaleObjectContextDataPtr base = OdDbAnnotScaleObjectContextData::castFrom(
      pe->getDefaultContextData(object, OdDbTextContextRecord::collectionName()).get());
  double defaultScale = 1.0;
  if (base.isNull() || base->getScale(defaultScale) != eOk) defaultScale = 1.0;
  return defaultScale / recordScale;
}

void OdDbTextImpl::drawText(OdGiGeometry& geometry, OdGiCommonDraw* draw, const OdString& marker, const OdString& display,
                            bool perViewport, const OdDbObject* object)
{
  OdDbObjectContextDataPtr chosen;
  double ratio = 1.0;
  // Only an annotative object has per-scale records; a plain one drawn per viewport (an
  // attribute of an annotative block) shows its own values.
  if (perViewport && odDbIsAnnotative(object) && !odTextContextDataForDraw(draw, object, chosen, ratio)) return;
  const OdDbTextObjectContextDataPtr record = OdDbTextObjectContextData::castFrom(chosen.get());
  OdGiTextStyle style;
  // The style receives the width factor without its sign; the sign toggles the backward flag
  // instead, so a text that is already backward and has a negative factor reads forwards again.
  fillTextStyle(style, perViewport ? m_height * ratio : std::fabs(m_height), std::fabs(m_widthFactor), m_obliqueAngle);
  // A negative width factor draws the text mirrored.
  if (m_widthFactor < -1e-10) style.setBackward(!style.isBackward());
  const double rotation = record.isNull() ? m_rotation : record->rotation();
  OdGeVector3d direction = OdGeVector3d::kXAxis;
  // A rotation of 1e16 or more is ignored and the text runs along the plane's X axis.
  if (std::fabs(rotation) < 1e16) direction.rotateBy(rotation, OdGeVector3d::kZAxis);
  direction.transformBy(OdGeMatrix3d::planeToWorld(m_normal));
  const OdGePoint3d position = worldPoint(record.isNull() ? m_position : record->position());
  if (!marker.isEmpty()) {
    OdGiContext* context = draw->context();
    OdDbDatabase* database = context ? dynamic_cast<OdDbDatabase*>(context->database()) : nullptr;
    drawFieldBackground(geometry, draw, style, marker, position, direction, m_normal, database ? database : this->database());
  }
  OdGeVector3d normal = m_normal;
  // The cast relies on perViewport being true only when the caller passes a viewport draw, as
  // subViewportDraw does.
  OdGiViewportDraw* viewportDraw = perViewport ? static_cast<OdGiViewportDraw*>(draw) : nullptr;
  if (viewportDraw && odTextIsOrientedToLayout(object)) {
    // The eye's X and Z axes, carried into model space, replace the text's direction and normal,
    // so the text faces the viewer and its own rotation has no effect. The position stays as
    // computed.
    const OdGeMatrix3d eyeToModel = viewportDraw->viewport().getEyeToModelTransform();
    normal = OdGeVector3d::kZAxis;
    direction = OdGeVector3d::kXAxis;
    normal.transformBy(eyeToModel);
    direction.transformBy(eyeToModel);
  }
  geometry.text(position, normal, direction, display.c_str(), display.getLength(), false, &style);
}

bool OdDbText::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  // An annotative text is drawn per viewport, at the viewport's scale, except when exploded,
  // recorded or measured.
  if (worldDraw->regenType() < kOdGiForExplode && odDbIsAnnotative(this)) return false;
  OdDbTextImpl* impl = implOf(this);
  OdString marker, display;
  fieldStrings(this, impl, worldDraw, marker, display);
  // With perViewport false no record is looked up, so the text's own height, rotation and position
  // are drawn.
  impl->drawText(worldDraw->geometry(), worldDraw, marker, display, false, this);
  return true;
}

void OdDbText::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  assertReadEnabled();
  OdDbTextImpl* impl = implOf(this);
  OdString marker, display;
  fieldStrings(this, impl, viewportDraw, marker, display);
  impl->drawText(viewportDraw->geometry(), viewportDraw, marker, display, true, this);
}
