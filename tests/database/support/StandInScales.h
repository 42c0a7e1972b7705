// Scale objects of the tests stand in as xrecords: the scale reader knows them by their id.
#pragma once
#include <map>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/core/database/OdDbCoreServiceHooks.h"
#include "database/objects/OdDbObject.h"
#include <memory>

// The stand-in scales by the stub of their object.
inline std::map<OdDbStub*, OdDbAnnotationScaleImpl>& standInScales()
{
  static std::map<OdDbStub*, OdDbAnnotationScaleImpl> scales;
  return scales;
}

// The scale reader to install with odDbSetScaleReader.
inline bool readStandInScale(const OdDbObject* object, OdDbAnnotationScaleImpl& out)
{
  auto it = standInScales().find(object->objectId().stub());
  if (it == standInScales().end()) return false;
  out = it->second;
  return true;
}

// While alive: the stand-in reader is installed and new scale lists stay empty (no default
// scales), as in a drawing without the scale class; the hooks found are put back after.
class StandInScaleHooks
{
public:
  StandInScaleHooks() : m_reader(odDbScaleReader()), m_filler(odDbScaleListFiller())
  {
    odDbSetScaleReader(readStandInScale);
    odDbSetScaleListFiller(nullptr);
  }
  ~StandInScaleHooks()
  {
    odDbSetScaleReader(m_reader);
    odDbSetScaleListFiller(m_filler);
  }
  StandInScaleHooks(const StandInScaleHooks&) = delete;
  StandInScaleHooks& operator=(const StandInScaleHooks&) = delete;

private:
  OdDbScaleReader m_reader;
  OdDbScaleListFiller m_filler;
};
