// OdTableVariant: the value of a table property override: OdVariant with a colour, an object id
// and a value format.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObjectId.h"
#include "runtime/variant/OdVariant.h"

class OdTableVariant : public OdVariant
{
public:
  enum Type {
    kCmColor = 10,
    kObjectId = 11,
    kFormatData = 12,
  };

  // A value format: what the two numbers mean is the table's business.
  struct FormatData
  {
    OdInt32 m_dataType = 0;
    OdInt32 m_unitType = 0;
    OdString m_format;
  };

  // The factory of codes 10 to 12, else the one OdVariant has for the code (null when none).
  static const TypeFactory* typeFactory(int type);

  OdTableVariant() = default;
  // Copies a value of the OdVariant codes: OdError_InvalidVariantType for any other.
  OdTableVariant(const OdVariant& other);
  OdTableVariant(const OdTableVariant& other);
  // Releases a held colour or format text.
  ~OdTableVariant() override;
  OdTableVariant& operator=(const OdTableVariant& other);

  // Each getter throws OdError_InvalidVariantType unless the variant holds its code; the
  // variant is then unchanged.
  const OdCmColor& getCmColor() const;
  const OdDbObjectId& getObjectId() const;
  const FormatData& getFormatData() const;

  // The colour's value and both names are copied.
  OdTableVariant& setCmColor(const OdCmColor& color);
  OdTableVariant& setObjectId(const OdDbObjectId& id);
  OdTableVariant& setFormatData(const FormatData& format);

  // The in-place storage of the value.
  const void* valueStorage() const { return m_data; }

protected:
  void changeType(int newType, int& type, void* data) override;
};
