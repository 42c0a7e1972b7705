// OdFieldVariant: the factories of the four database codes, type changes, access and copying.
#include "database/fields/OdFieldVariant.h"

#include <new>


static_assert(sizeof(OdDbObjectId) <= OdVariant::kStorageBytes && sizeof(OdGePoint3d) <= OdVariant::kStorageBytes &&
                  sizeof(OdBinaryData) <= OdVariant::kStorageBytes,
              "the values of the field codes fit the variant storage");

namespace {
// Ids and points: the default value built in place; nothing to release.
template <class T>
class PlainFactory : public OdVariant::TypeFactory
{
public:
  void construct(void* data) const override { new (data) T(); }
  void destroy(void*) const override {}
};

// The buffer starts as the shared empty one; destroying drops the reference.
class BufferFactory : public OdVariant::TypeFactory
{
public:
  void construct(void* data) const override { new (data) OdBinaryData(); }
  void destroy(void* data) const override { static_cast<OdBinaryData*>(data)->~OdBinaryData(); }
};

const PlainFactory<OdDbObjectId> s_objectId;
const PlainFactory<OdGePoint2d> s_point2d;
const PlainFactory<OdGePoint3d> s_point3d;
const BufferFactory s_buffer;
}  // namespace

const OdVariant::TypeFactory* OdFieldVariant::typeFactory(int type)
{
  switch (type) {
    case kDbObjectId: return &s_objectId;
    case kPoint2d: return &s_point2d;
    case kPoint3d: return &s_point3d;
    case kBinaryData: return &s_buffer;
    default: return OdVariant::typeFactory(type);
  }
}

void OdFieldVariant::changeType(int newType, int& type, void* storage)
{
  changeTypeBy(typeFactory(type), typeFactory(newType), newType, type, storage);
}

OdFieldVariant::OdFieldVariant(const OdVariant& other)
{
  OdVariant::operator=(other);
}

OdFieldVariant::OdFieldVariant(const OdFieldVariant& other) : OdVariant()
{
  *this = other;
}

OdFieldVariant::~OdFieldVariant()
{
  // The base destructor knows only its own codes.
  changeType(kVoid, m_type, m_data);
}

OdFieldVariant& OdFieldVariant::operator=(const OdFieldVariant& other)
{
  if (this == &other) return *this;
  switch (other.m_type) {
    case kDbObjectId: return setObjectId(other.getObjectId());
    case kPoint2d: return setPoint2d(other.getPoint2d());
    case kPoint3d: return setPoint3d(other.getPoint3d());
    case kBinaryData: return setBinaryData(other.getBinaryData());
    default: break;
  }
  // A value of this class's codes goes through its own factory before the base copies.
  if (m_type >= kDbObjectId && m_type <= kBinaryData) changeType(other.m_type, m_type, m_data);
  OdVariant::operator=(other);
  return *this;
}

const OdDbObjectId& OdFieldVariant::getObjectId() const
{
  odVariantCheckExactType(kDbObjectId, m_type);
  return as<OdDbObjectId>();
}

const OdGePoint2d& OdFieldVariant::getPoint2d() const
{
  odVariantCheckExactType(kPoint2d, m_type);
  return as<OdGePoint2d>();
}

const OdGePoint3d& OdFieldVariant::getPoint3d() const
{
  odVariantCheckExactType(kPoint3d, m_type);
  return as<OdGePoint3d>();
}

const OdBinaryData& OdFieldVariant::getBinaryData() const
{
  odVariantCheckExactType(kBinaryData, m_type);
  return as<OdBinaryData>();
}

OdFieldVariant& OdFieldVariant::setObjectId(const OdDbObjectId& id)
{
  changeType(kDbObjectId, m_type, m_data);
  as<OdDbObjectId>() = id;
  return *this;
}

OdFieldVariant& OdFieldVariant::setPoint2d(const OdGePoint2d& point)
{
  changeType(kPoint2d, m_type, m_data);
  as<OdGePoint2d>() = point;
  return *this;
}

OdFieldVariant& OdFieldVariant::setPoint3d(const OdGePoint3d& point)
{
  changeType(kPoint3d, m_type, m_data);
  as<OdGePoint3d>() = point;
  return *this;
}

OdFieldVariant& OdFieldVariant::setBinaryData(const OdBinaryData& data)
{
  // Copy first: the source may be this variant's own buffer, or live in the storage that a
  // type change rebuilds.
  const OdBinaryData held(data);
  changeType(kBinaryData, m_type, m_data);
  as<OdBinaryData>() = held;
  return *this;
}
