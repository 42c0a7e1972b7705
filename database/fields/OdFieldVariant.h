// OdFieldVariant: the variant under field values and table cells: OdVariant with an object id,
// a 2D point, a 3D point and a shared byte buffer.
#pragma once
#include "database/filing/OdBinaryData.h"
#include "database/objects/OdDbObjectId.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/variant/OdVariant.h"

class OdFieldVariant : public OdVariant
{
public:
  enum Type {
    kDbObjectId = 10,
    kPoint2d = 11,
    kPoint3d = 12,
    kBinaryData = 13,
  };

  // The factory of codes 10 to 13, else the one OdVariant has for the code (null when none).
  static const TypeFactory* typeFactory(int type);

  OdFieldVariant() = default;
  // Copies a value of the OdVariant codes: OdError_InvalidVariantType for any other.
  OdFieldVariant(const OdVariant& other);
  OdFieldVariant(const OdFieldVariant& other);
  // Releases a held buffer.
  ~OdFieldVariant() override;
  // A buffer is shared with the source, not copied.
  OdFieldVariant& operator=(const OdFieldVariant& other);

  // Each getter throws OdError_InvalidVariantType unless the variant holds its code.
  const OdDbObjectId& getObjectId() const;
  const OdGePoint2d& getPoint2d() const;
  const OdGePoint3d& getPoint3d() const;
  const OdBinaryData& getBinaryData() const;

  OdFieldVariant& setObjectId(const OdDbObjectId& id);
  OdFieldVariant& setPoint2d(const OdGePoint2d& point);
  OdFieldVariant& setPoint3d(const OdGePoint3d& point);
  // Takes a reference on the given buffer before the one held is dropped.
  OdFieldVariant& setBinaryData(const OdBinaryData& data);

protected:
  void changeType(int newType, int& type, void* data) override;
};
