// Scale objects of the tests stand in as xrecords: the scale reader knows them by their id.
#pragma once
#include <map>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/objects/OdDbObject.h"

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
