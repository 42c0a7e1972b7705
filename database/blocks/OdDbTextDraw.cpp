// Text drawing: one text primitive in the drawing style of the text's style record, with the
// "TEXT" field's display text in place of the string when fields are shown.
#include <cmath>
#include "database/blocks/OdDbText.h"
#include "database/blocks/OdDbTextImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/fields/OdDbField.h"
#include "database/filers/OdResBuf.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiContext.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiTextStyle.h"
#include "graphics/gi/OdGiViewport.h"
#include "graphics/gi/OdGiViewportDraw.h"
#include "graphics/gi/OdGiWorldDraw.h"

namespace
{
// The extended data "AcadAnnoPO" starts with a 1070 group of value 1: the text lies in the
// plane of the layout's view.
bool isOrientedToLayout(const OdDbObject* object)
{
  OdResBufPtr data = object->xData(OD_T("AcadAnnoPO"));
  if (data.isNull()) return false;
  OdResBufPtr first = data->next();
  return !first.isNull() && first->restype() == 1070 && first->getInt16() == 1;
}

// The string a text shows: the "TEXT" field's display text when fields are shown (not while
// extents are computed or a plot is made), else its own string.
OdString displayString(const OdDbText* text, const OdDbTextImpl* impl, OdGiCommonDraw* draw)
{
  if (!text->hasFields() || draw->regenType() == kOdGiForExtents) return impl->m_textString;
  OdGiContext* context = draw->context();
  if (!context || context->plotGeneration() || !context->database() || !impl->m_pDatabase) return impl->m_textString;
  OdDbHostAppServices* host = impl->m_pDatabase->appServices();
  if (host && host->getFIELDDISPLAY() == 0) return impl->m_textString;
  OdDbFieldPtr field = OdDbField::castFrom(text->getField(OD_T("TEXT")).get());
  if (field.isNull()) return impl->m_textString;
  const OdString value = field->valueText();
  return value.isEmpty() ? impl->m_textString : value;
}
}  // namespace

void OdDbTextImpl::drawText(OdGiGeometry& geometry, OdGiCommonDraw* draw, const OdString&, const OdString& display,
                            bool perViewport, const OdDbObject* object)
{
  OdGiTextStyle style;
  fillTextStyle(style, std::fabs(m_height), std::fabs(m_widthFactor), m_obliqueAngle);
  // A negative width factor draws the text mirrored.
  if (m_widthFactor < -1e-10) style.setBackward(!style.isBackward());
  OdGeVector3d direction = OdGeVector3d::kXAxis;
  if (std::fabs(m_rotation) < 1e16) direction.rotateBy(m_rotation, OdGeVector3d::kZAxis);
  direction.transformBy(OdGeMatrix3d::planeToWorld(m_normal));
  const OdGePoint3d position = worldPoint(m_position);
  OdGeVector3d normal = m_normal;
  OdGiViewportDraw* viewportDraw = perViewport ? static_cast<OdGiViewportDraw*>(draw) : nullptr;
  if (viewportDraw && isOrientedToLayout(object)) {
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
  OdDbTextImpl* impl = implOf(this);
  impl->drawText(worldDraw->geometry(), worldDraw, OdString(), displayString(this, impl, worldDraw), false, this);
  return true;
}

void OdDbText::subViewportDraw(OdGiViewportDraw* viewportDraw) const
{
  assertReadEnabled();
  OdDbTextImpl* impl = implOf(this);
  impl->drawText(viewportDraw->geometry(), viewportDraw, OdString(), displayString(this, impl, viewportDraw), true, this);
}
