// The fields of OdDbSun, with its position cache. Internal to database/.
#pragma once
#include "database/objects/OdDbObjectImpl.h"
#include "database/objects/render/OdDbSun.h"

// The sun's position and the inputs it was worked out from; never filed.
struct OdDbSunPosition
{
  double azimuth = 0.0;   // degrees, clockwise from north, in [-180, 180)
  double altitude = 0.0;  // degrees
  OdGeVector3d direction{0.0, 0.0, 0.0};
  bool computed = false;
  OdDbDateTime dateTime;
  bool daylightSaving = false;
  double longitude = 0.0;
  double latitude = 0.0;
  OdInt32 timeZone = 0;
  double northDirection = 0.0;  // radians
};

class OdDbSunImpl : public OdDbObjectImpl
{
public:
  // A view, a sun or plot settings: no entity measures through it.
  bool changesMeasures() const override { return false; }
  OdDbSunImpl()
  {
    m_color.setRGB(255, 255, 255);
    m_dateTime.setJulianDate(2455826, 54000000);  // 21 September 2011, 15:00
  }
  bool m_on = false;
  double m_intensity = 1.0;
  OdCmColor m_color;
  OdGiShadowParameters m_shadows;
  OdDbDateTime m_dateTime;
  bool m_daylightSaving = false;
  OdDbSunPosition m_position;
  bool m_madeHere = false;  // made by this run (odDbMarkSunMadeHere), not read from a file

  // Saves to R12 erase the sun, text DXF saves before 2007 too; other saves before 2007 mark
  // its extended data, which the load of such a file takes out again. A sun this run made
  // itself is erased by every save before 2007 (whose viewports do not refer to it) and is
  // not counted as left out.
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  void completeLoad(OdDbObject* object, int loadType, int version) override;

  // Stores the current inputs; true when they differ from those of the last computation
  // (or there was none). eNoDatabase without a database.
  bool checkPositionInputs(const OdDbSun* sun);
  // Works the position out of the stored inputs.
  void computePosition();
  // Refreshes the position when its inputs changed.
  void refreshPosition(const OdDbSun* sun)
  {
    if (checkPositionInputs(sun)) computePosition();
  }
};
ODDB_IMPL_OF(OdDbSun, OdDbSunImpl);
