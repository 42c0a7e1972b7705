// The grips of an entity as the grip-data forms of the grip operations hand them out: each
// grip's point and the application data that a move by grip data gives back to the entity
// (the entity's own token; nothing here reads or frees it).
#pragma once
#include "geometry/OdGePoint3d.h"
#include "runtime/OdArray.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdSmartPtr.h"

class OdDbGripData : public OdRxObject
{
public:
  static OdSmartPtr<OdDbGripData> createObject() { return OdRxObjectImpl<OdDbGripData>::createObject(); }

  const OdGePoint3d& gripPoint() const { return m_gripPoint; }
  void setGripPoint(const OdGePoint3d& point) { m_gripPoint = point; }
  void* appData() const { return m_pAppData; }
  void setAppData(void* appData) { m_pAppData = appData; }

protected:
  OdDbGripData() = default;

private:
  OdGePoint3d m_gripPoint;
  void* m_pAppData = nullptr;
};
typedef OdSmartPtr<OdDbGripData> OdDbGripDataPtr;
typedef OdArray<OdDbGripDataPtr> OdDbGripDataPtrArray;
typedef OdArray<void*> OdDbVoidPtrArray;

namespace OdDb
{
// What a grip edit tells the entity about its grips.
enum GripStat
{
  kGripsDone = 0,
  kGripsToBeDeleted = 1,
  kDimDataToBeDeleted = 2
};
}  // namespace OdDb
