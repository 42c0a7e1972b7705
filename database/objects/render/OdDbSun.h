// OdDbSun: the drawing's sun light: on flag, intensity, colour, shadows, a local date and time
// with a daylight-saving flag, and its position in the sky. The position is worked out from
// the date and time and the drawing's LATITUDE, LONGITUDE, TIMEZONE and NORTHDIRECTION at the
// first query after any of them changed; a position set directly holds until then.
#pragma once
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbObject.h"
#include "geometry/OdGeVector3d.h"
#include "runtime/gi/OdGiShadowParameters.h"
#include "graphics/gi/OdGiSkyParameters.h"
#include "runtime/time/OdDbDateTime.h"

class OdGiDrawableTraits;

class OdDbSun : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbSun);

  virtual bool isOn() const;
  virtual void setOn(bool on);
  virtual double intensity() const;
  virtual void setIntensity(double intensity);
  virtual OdCmColor sunColor() const;
  virtual void setSunColor(const OdCmColor& color);
  virtual OdGiShadowParameters shadowParameters() const;
  virtual void setShadowParameters(const OdGiShadowParameters& parameters);
  virtual void setDateTime(const OdDbDateTime& dateTime);
  virtual OdDbDateTime dateTime() const;
  virtual void setDaylightSavingsOn(bool on);
  virtual bool isDaylightSavingsOn() const;
  // Angles in degrees: the azimuth clockwise from north in [-180, 180), the altitude above
  // the horizon. The setters take degrees too and refuse (eInvalidInput) an azimuth outside
  // -180..180 or an altitude outside -90..90. Queries without a database raise eNoDatabase;
  // a TIMEZONE whose hours exceed 23 or minutes 59 raises OdError eOutOfRange.
  virtual OdResult setAzimuth(double azimuth);
  virtual double azimuth() const;
  virtual OdResult setAltitude(double altitude);
  virtual double altitude() const;
  // From the drawing towards the sun, in world coordinates.
  virtual OdGeVector3d sunDirection() const;
  virtual void setSunDirection(const OdGeVector3d& direction);
  // The sky, kept in the "ADSK_XREC_SKYINFO" xrecord of the extension dictionary. Setting
  // also sets the sun's direction from the record's. Reading gives the default sky with the
  // sun's direction when there is no record; a record that is cut short or out of order
  // leaves parameters as they were.
  virtual OdResult setSkyParameters(const OdGiSkyParameters& parameters);
  virtual void skyParameters(OdGiSkyParameters& parameters) const;

  // Light traits get the on flag, the packed colour, the intensity and the shadows; they must
  // then be distant-light traits (OdError_NotThatKindOfClass otherwise), which get the sunlight
  // flag and the sun's direction. Other traits get nothing. Answers 0.
  OdUInt32 setAttributes(OdGiDrawableTraits* traits) const override;

  ODDB_DECLARE_FILING;

protected:
  explicit OdDbSun(OdDbObjectImpl* impl);
  ~OdDbSun() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbSun> OdDbSunPtr;

// Marks the sun (any other object: nothing) as made by this run, not read from the input: a
// save whose release has no place for it leaves it out without counting it as a loss.
void odDbMarkSunMadeHere(OdDbObject* sun);
