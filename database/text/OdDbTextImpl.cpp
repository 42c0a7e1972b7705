// The single-line text and attribute implementations.
#include "database/text/OdDbTextImpl.h"
#include "database/blocks/OdDbAttributeImpl.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbMTextImpl.h"
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/objects/annotation/OdDbMTextObjectContextDataImpl.h"
#include "geometry/OdGeMatrix3d.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Setting a position turns a world point into a point in the text's plane and an elevation, and
// stores the point in the text, in an annotation-scale record, or in both when the record is the
// default one. An attribute does this first and then moves its multiline text to match, in the
// record's data and in its own object.
double OdDbTextImpl::thickness() const { return m_thickness; }
void OdDbTextImpl::setThickness(double thickness) { m_thickness = thickness; }

void OdDbTextImpl::setPosition(const OdGePoint3d& point, OdDbObjectContextData* context)
{
  OdGePoint3d inPlane = point;
  if (m_normal != OdGeVector3d::kZAxis) inPlane.transformBy(OdGeMatrix3d::worldToPlane(m_normal));
  const OdGePoint2d position(inPlane.x, inPlane.y);
  if (context) {
    OdDbTextObjectContextData* textData = dynamic_cast<OdDbTextObjectContextData*>(context);
    // Thrown before anything is stored, so a context of the wrong class leaves the text unchanged.
    if (!textData) throw OdError_NotThatKindOfClass(context->isA(), OdDbTextObjectContextData::desc());
    textData->setPosition(position);
    if (context->isDefaultContext()) m_position = position;
  } else {
    m_position = position;
  }
  // The elevation goes to the text itself whichever context was given, because the record receives
  // only x and y.
  m_elevation = inPlane.z;
}

OdDbAttributeImpl::OdDbAttributeImpl() = default;
OdDbAttributeImpl::~OdDbAttributeImpl() = default;

void OdDbAttributeImpl::setPosition(const OdGePoint3d& point, OdDbObjectContextData* context)
{
  OdDbTextImpl::setPosition(point, context);
  // The up direction: the plane's Y axis turned by the rotation, carried into the world.
  OdGeVector3d up = OdGeVector3d::kYAxis;
  up.rotateBy(m_rotation, OdGeVector3d::kZAxis);
  up.transformBy(OdGeMatrix3d::planeToWorld(m_normal));
  // The location lies one text height above the point: for a normal along Z, rotation of 90
  // degrees and height 2.5, the point (0,0,0) gives (-2.5,0,0).
  const OdGePoint3d location = point + up * m_height;
  if (context) {
    OdDbMTextAttributeObjectContextData* attributeData = dynamic_cast<OdDbMTextAttributeObjectContextData*>(context);
    if (!attributeData)
      throw OdError_NotThatKindOfClass(context->isA(), OdDbMTextAttributeObjectContextData::desc());
    OdDbMTextObjectContextDataPtr mtextData = attributeData->mtextContextData();
    if (!mtextData.isNull()) {
      mtextData->setLocation(location);
      implOf(mtextData.get())->m_textGeometry.m_layoutFlag = 1;
    }
  }
  // The attribute's own multiline text follows only the default values; another scale's record
  // leaves it in place.
  if (!m_pMText.isNull() && (!context || context->isDefaultContext())) {
    OdDbMTextImpl* mtext = implOf(m_pMText.get());
    mtext->m_fragmentCache.clear();
    m_pMText->setLocation(location);
    mtext->m_layoutFlag = 1;
  }
}
