// OdTableVariant: the factories of the three table codes, type changes, access and copying.
#include "database/table/OdTableVariant.h"

#include <new>


static_assert(sizeof(OdCmColor) <= OdVariant::kStorageBytes && sizeof(OdDbObjectId) <= OdVariant::kStorageBytes &&
                  sizeof(OdTableVariant::FormatData) <= OdVariant::kStorageBytes,
              "the values of the table codes fit the variant storage");

namespace {
// The default value built in place; destroying runs the destructor in place (the colour's
// names and the format text are released, an id has nothing to release).
template <class T>
class InPlaceFactory : public OdVariant::TypeFactory
{
public:
  void construct(void* data) const override { new (data) T(); }
  void destroy(void* data) const override { static_cast<T*>(data)->~T(); }
};

const InPlaceFactory<OdCmColor> s_color;
const InPlaceFactory<OdDbObjectId> s_objectId;
const InPlaceFactory<OdTableVariant::FormatData> s_format;
}  // namespace

const OdVariant::TypeFactory* OdTableVariant::typeFactory(int type)
{
  switch (type) {
    case kCmColor: return &s_color;
    case kObjectId: return &s_objectId;
    case kFormatData: return &s_format;
    default: return OdVariant::typeFactory(type);
  }
}

void OdTableVariant::changeType(int newType, int& type, void* storage)
{
  changeTypeBy(typeFactory(type), typeFactory(newType), newType, type, storage);
}

OdTableVariant::OdTableVariant(const OdVariant& other)
{
  OdVariant::operator=(other);
}

OdTableVariant::OdTableVariant(const OdTableVariant& other) : OdVariant()
{
  *this = other;
}

OdTableVariant::~OdTableVariant()
{
  // The base destructor knows only its own codes.
  changeType(kVoid, m_type, m_data);
}

OdTableVariant& OdTableVariant::operator=(const OdTableVariant& other)
{
  if (this == &other) return *this;
  switch (other.m_type) {
    case kCmColor: return setCmColor(other.getCmColor());
    case kObjectId: return setObjectId(other.getObjectId());
    case kFormatData: return setFormatData(other.getFormatData());
    default: break;
  }
  // A value of this class's codes goes through its own factory before the base copies.
  if (m_type >= kCmColor && m_type <= kFormatData) changeType(other.m_type, m_type, m_data);
  OdVariant::operator=(other);
  return *this;
}

const OdCmColor& OdTableVariant::getCmColor() const
{
  odVariantCheckExactType(kCmColor, m_type);
  return as<OdCmColor>();
}

const OdDbObjectId& OdTableVariant::getObjectId() const
{
  odVariantCheckExactType(kObjectId, m_type);
  return as<OdDbObjectId>();
}

const OdTableVariant::FormatData& OdTableVariant::getFormatData() const
{
  odVariantCheckExactType(kFormatData, m_type);
  return as<FormatData>();
}

OdTableVariant& OdTableVariant::setCmColor(const OdCmColor& color)
{
  changeType(kCmColor, m_type, m_data);
  as<OdCmColor>() = color;
  return *this;
}

OdTableVariant& OdTableVariant::setObjectId(const OdDbObjectId& id)
{
  changeType(kObjectId, m_type, m_data);
  as<OdDbObjectId>() = id;
  return *this;
}

OdTableVariant& OdTableVariant::setFormatData(const FormatData& format)
{
  changeType(kFormatData, m_type, m_data);
  FormatData& held = as<FormatData>();
  held.m_dataType = format.m_dataType;
  held.m_unitType = format.m_unitType;
  held.m_format = format.m_format;
  return *this;
}
