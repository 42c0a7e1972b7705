// The context-data classes: run-time classes, construction and accessors.
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/objects/annotation/OdDbAnnotScaleObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbTextObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbMTextObjectContextDataImpl.h"
#include "database/objects/annotation/OdDbMTextAttributeObjectContextDataImpl.h"

#define ODDB_CONTEXT_DATA_CLASS(Class, Impl)                                  \
  ODDB_DEFINE_JOINED_CONSTRUCTION(Class, Impl)                                \
  ODDB_DEFINE_LISTED_CLASS(Class, Class##_pseudoConstructor)                  \
  Class::Class(OdDbObjectImpl* impl) : OdDbClassRow<Class>::Parent(impl) {}   \
  Class::~Class() = default;

ODDB_DEFINE_ABSTRACT_CLASS(OdDbObjectContextData)
OdDbObjectContextData::OdDbObjectContextData(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbObjectContextData::~OdDbObjectContextData() = default;

ODDB_CONTEXT_DATA_CLASS(OdDbAnnotScaleObjectContextData, OdDbAnnotScaleObjectContextDataImpl)
ODDB_CONTEXT_DATA_CLASS(OdDbTextObjectContextData, OdDbTextObjectContextDataImpl)
ODDB_CONTEXT_DATA_CLASS(OdDbMTextObjectContextData, OdDbMTextObjectContextDataImpl)
ODDB_CONTEXT_DATA_CLASS(OdDbMTextAttributeObjectContextData, OdDbMTextAttributeObjectContextDataImpl)
#undef ODDB_CONTEXT_DATA_CLASS

bool OdDbObjectContextData::isDefaultContext() const
{
  return readImpl(this)->m_defaultFlag;
}
void OdDbObjectContextData::setIsDefaultContext(bool isDefault)
{
  writeImpl(this)->m_defaultFlag = isDefault;
}
OdDbObjectContext* OdDbObjectContextData::context() const
{
  return readImpl(this)->m_pContext.get();
}
void OdDbObjectContextData::setContext(OdDbObjectContext* context)
{
  writeImpl(this)->m_pContext = context;
}

OdDbObjectId OdDbAnnotScaleObjectContextData::scaleId() const
{
  return readImpl(this)->m_scaleId;
}

OdGePoint2d OdDbTextObjectContextData::alignmentPoint() const
{
  return readImpl(this)->m_alignmentPoint;
}
OdInt16 OdDbTextObjectContextData::horizontalMode() const
{
  return readImpl(this)->m_horizontalMode;
}
OdGePoint2d OdDbTextObjectContextData::position() const
{
  return readImpl(this)->m_position;
}
double OdDbTextObjectContextData::rotation() const { return readImpl(this)->m_rotation; }
void OdDbTextObjectContextData::setAlignmentPoint(const OdGePoint2d& point)
{
  writeImpl(this)->m_alignmentPoint = point;
}
void OdDbTextObjectContextData::setHorizontalMode(OdInt16 mode)
{
  writeImpl(this)->m_horizontalMode = mode;
}
void OdDbTextObjectContextData::setPosition(const OdGePoint2d& point)
{
  writeImpl(this)->m_position = point;
}
void OdDbTextObjectContextData::setRotation(double rotation)
{
  writeImpl(this)->m_rotation = rotation;
}

OdGePoint3d OdDbMTextObjectContextData::location() const
{
  return readImpl(this)->m_textGeometry.m_location;
}
void OdDbMTextObjectContextData::setLocation(const OdGePoint3d& location)
{
  writeImpl(this)->m_textGeometry.m_location = location;
}

OdDbMTextObjectContextDataPtr OdDbMTextAttributeObjectContextData::mtextContextData() const
{
  return implOf(this)->m_pMTextData;
}
void OdDbMTextAttributeObjectContextData::setMTextContextData(OdDbMTextObjectContextData* data)
{
  writeImpl(this)->m_pMTextData = data;
}
