// OdGiBackgroundTraitsImpl: the background traits objects the graphics system makes by class
// and hands to a background to fill; each holds one record of its kind and answers from it.
#pragma once
#include "graphics/gi/OdGiBackgroundTraitsData.h"
#include "graphics/gi/OdGiGradientBackgroundTraits.h"
#include "graphics/gi/OdGiGroundPlaneBackgroundTraits.h"
#include "graphics/gi/OdGiImageBackgroundTraits.h"
#include "graphics/gi/OdGiSkyBackgroundTraits.h"
#include "graphics/gi/OdGiSolidBackgroundTraits.h"

// Joins each background traits interface to the plain record of its kind. The template derives
// from the interface and owns the record; the five classes below add the interface's setters and
// getters, which pass straight through to it. A background fills an object by way of the
// interface, and the code that made the object then reads the result as a whole through data().
template <class Interface, class Data>
class OdGiBackgroundTraitsImpl : public Interface
{
public:
  const Data& data() const { return m_data; }
  // Gives direct access to the record inside the object, so the reference must not outlive the
  // object. A change made through it is seen by the getters at once, as no other copy is held.
  Data& data() { return m_data; }

protected:
  // Starts with the defaults of the record's own constructor, which also sets the kind code.
  Data m_data;
};

// One field: the interface's setter and getter over the record's.
#define ODGI_BACKGROUND_FIELD(Type, Arg, Name, setName)                   \
  void setName(Arg value) override { this->m_data.setName(value); }    \
  Type Name() const override { return this->m_data.Name(); }

class OdGiSolidBackgroundTraitsImpl
  : public OdGiBackgroundTraitsImpl<OdGiSolidBackgroundTraits, OdGiSolidBackgroundTraitsData>
{
public:
  KIT_RX_DECLARE(OdGiSolidBackgroundTraitsImpl);
  // Expands to the overrides setColorSolid and colorSolid. The names must be the same in interface
  // and record, or the class does not compile.
  ODGI_BACKGROUND_FIELD(OdUInt32, OdUInt32, colorSolid, setColorSolid)
};

// Values pass through unchanged: setHorizon(0.5) stores 0.5 in the record, and horizon() returns
// it.
class OdGiGradientBackgroundTraitsImpl
  : public OdGiBackgroundTraitsImpl<OdGiGradientBackgroundTraits, OdGiGradientBackgroundTraitsData>
{
public:
  KIT_RX_DECLARE(OdGiGradientBackgroundTraitsImpl);
  ODGI_BACKGROUND_FIELD(OdUInt32, OdUInt32, colorTop, setColorTop)
  ODGI_BACKGROUND_FIELD(OdUInt32, OdUInt32, colorMiddle, setColorMiddle)
  ODGI_BACKGROUND_FIELD(OdUInt32, OdUInt32, colorBottom, setColorBottom)
  ODGI_BACKGROUND_FIELD(double, double, horizon, setHorizon)
  ODGI_BACKGROUND_FIELD(double, double, height, setHeight)
  ODGI_BACKGROUND_FIELD(double, double, rotation, setRotation)
};

class OdGiImageBackgroundTraitsImpl
  : public OdGiBackgroundTraitsImpl<OdGiImageBackgroundTraits, OdGiImageBackgroundTraitsData>
{
public:
  KIT_RX_DECLARE(OdGiImageBackgroundTraitsImpl);
  // The argument and result types are separate macro parameters; here both are references. The
  // getter's result refers to the string in the record and lives no longer than this object.
  ODGI_BACKGROUND_FIELD(const OdString&, const OdString&, imageFilename, setImageFilename)
  ODGI_BACKGROUND_FIELD(bool, bool, fitToScreen, setFitToScreen)
  ODGI_BACKGROUND_FIELD(bool, bool, maintainAspectRatio, setMaintainAspectRatio)
  ODGI_BACKGROUND_FIELD(bool, bool, useTiling, setUseTiling)
  ODGI_BACKGROUND_FIELD(double, double, xOffset, setXOffset)
  ODGI_BACKGROUND_FIELD(double, double, yOffset, setYOffset)
  ODGI_BACKGROUND_FIELD(double, double, xScale, setXScale)
  ODGI_BACKGROUND_FIELD(double, double, yScale, setYScale)
};

// The six colours are independent fields; setting one leaves the others as they were.
class OdGiGroundPlaneBackgroundTraitsImpl
  : public OdGiBackgroundTraitsImpl<OdGiGroundPlaneBackgroundTraits, OdGiGroundPlaneBackgroundTraitsData>
{
public:
  KIT_RX_DECLARE(OdGiGroundPlaneBackgroundTraitsImpl);
  ODGI_BACKGROUND_FIELD(OdUInt32, OdUInt32, colorSkyZenith, setColorSkyZenith)
  ODGI_BACKGROUND_FIELD(OdUInt32, OdUInt32, colorSkyHorizon, setColorSkyHorizon)
  ODGI_BACKGROUND_FIELD(OdUInt32, OdUInt32, colorUndergroundHorizon, setColorUndergroundHorizon)
  ODGI_BACKGROUND_FIELD(OdUInt32, OdUInt32, colorUndergroundAzimuth, setColorUndergroundAzimuth)
  ODGI_BACKGROUND_FIELD(OdUInt32, OdUInt32, colorGroundPlaneNear, setColorGroundPlaneNear)
  ODGI_BACKGROUND_FIELD(OdUInt32, OdUInt32, colorGroundPlaneFar, setColorGroundPlaneFar)
};

class OdGiSkyBackgroundTraitsImpl
  : public OdGiBackgroundTraitsImpl<OdGiSkyBackgroundTraits, OdGiSkyBackgroundTraitsData>
{
public:
  KIT_RX_DECLARE(OdGiSkyBackgroundTraitsImpl);
  // Written out because the pair does not fit the field macro: the getter fills an argument of the
  // caller and returns nothing.
  void setSkyParameters(const OdGiSkyParameters& parameters) override { m_data.setSkyParameters(parameters); }
  void skyParameters(OdGiSkyParameters& parameters) const override { m_data.skyParameters(parameters); }
};
#undef ODGI_BACKGROUND_FIELD

// These pointers name the implementation and not the interface, so that their holder can reach
// data() without a cast.
typedef OdSmartPtr<OdGiSolidBackgroundTraitsImpl> OdGiSolidBackgroundTraitsImplPtr;
typedef OdSmartPtr<OdGiGradientBackgroundTraitsImpl> OdGiGradientBackgroundTraitsImplPtr;
typedef OdSmartPtr<OdGiImageBackgroundTraitsImpl> OdGiImageBackgroundTraitsImplPtr;
typedef OdSmartPtr<OdGiGroundPlaneBackgroundTraitsImpl> OdGiGroundPlaneBackgroundTraitsImplPtr;
typedef OdSmartPtr<OdGiSkyBackgroundTraitsImpl> OdGiSkyBackgroundTraitsImplPtr;
