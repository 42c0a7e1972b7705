// The context-data classes: run-time classes, construction and accessors.
#include "database/objects/annotation/OdDbObjectContextData.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/objects/annotation/OdDbObjectContextDataImpl.h"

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

namespace
{
template <class TImpl, class TData>
const TImpl* readImpl(const TData* data)
{
  return static_cast<const TImpl*>(data->assertReadEnabled());
}

template <class TImpl, class TData>
TImpl* writeImpl(TData* data)
{
  data->assertWriteEnabled();
  return static_cast<TImpl*>(OdDbObjectImpl::getImpl(data));
}
}  // namespace

bool OdDbObjectContextData::isDefaultContext() const
{
  return readImpl<OdDbObjectContextDataImpl>(this)->m_defaultFlag;
}
void OdDbObjectContextData::setIsDefaultContext(bool isDefault)
{
  writeImpl<OdDbObjectContextDataImpl>(this)->m_defaultFlag = isDefault;
}
OdDbObjectContext* OdDbObjectContextData::context() const
{
  return readImpl<OdDbObjectContextDataImpl>(this)->m_pContext.get();
}
void OdDbObjectContextData::setContext(OdDbObjectContext* context)
{
  writeImpl<OdDbObjectContextDataImpl>(this)->m_pContext = context;
}

OdDbObjectId OdDbAnnotScaleObjectContextData::scaleId() const
{
  return readImpl<OdDbAnnotScaleObjectContextDataImpl>(this)->m_scaleId;
}

OdGePoint2d OdDbTextObjectContextData::alignmentPoint() const
{
  return readImpl<OdDbTextObjectContextDataImpl>(this)->m_alignmentPoint;
}
OdInt16 OdDbTextObjectContextData::horizontalMode() const
{
  return readImpl<OdDbTextObjectContextDataImpl>(this)->m_horizontalMode;
}
OdGePoint2d OdDbTextObjectContextData::position() const
{
  return readImpl<OdDbTextObjectContextDataImpl>(this)->m_position;
}
double OdDbTextObjectContextData::rotation() const { return readImpl<OdDbTextObjectContextDataImpl>(this)->m_rotation; }
void OdDbTextObjectContextData::setAlignmentPoint(const OdGePoint2d& point)
{
  writeImpl<OdDbTextObjectContextDataImpl>(this)->m_alignmentPoint = point;
}
void OdDbTextObjectContextData::setHorizontalMode(OdInt16 mode)
{
  writeImpl<OdDbTextObjectContextDataImpl>(this)->m_horizontalMode = mode;
}
void OdDbTextObjectContextData::setPosition(const OdGePoint2d& point)
{
  writeImpl<OdDbTextObjectContextDataImpl>(this)->m_position = point;
}
void OdDbTextObjectContextData::setRotation(double rotation)
{
  writeImpl<OdDbTextObjectContextDataImpl>(this)->m_rotation = rotation;
}

OdGePoint3d OdDbMTextObjectContextData::location() const
{
  return readImpl<OdDbMTextObjectContextDataImpl>(this)->m_textGeometry.m_location;
}
void OdDbMTextObjectContextData::setLocation(const OdGePoint3d& location)
{
  writeImpl<OdDbMTextObjectContextDataImpl>(this)->m_textGeometry.m_location = location;
}

OdDbMTextObjectContextDataPtr OdDbMTextAttributeObjectContextData::mtextContextData() const
{
  return static_cast<const OdDbMTextAttributeObjectContextDataImpl*>(OdDbObjectImpl::getImpl(this))->m_pMTextData;
}
void OdDbMTextAttributeObjectContextData::setMTextContextData(OdDbMTextObjectContextData* data)
{
  writeImpl<OdDbMTextAttributeObjectContextDataImpl>(this)->m_pMTextData = data;
}
