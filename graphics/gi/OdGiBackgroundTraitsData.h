// OdGiBackgroundTraitsData: the values of one viewport background as plain records, one per
// kind (solid, gradient, image, ground plane, sky), each starting with its kind code and at
// its defaults (colours true colour black, numbers 0, flags off, no file).
#pragma once
#include "runtime/OdString.h"
#include "graphics/gi/OdGiSkyParameters.h"

// Holds the settings of a viewport background as plain values, in one record class for each kind.
// The base carries the kind code, which the derived constructor passes in, and the derived records
// add their fields with setters that store what they are given, without range checks. Code that
// has only the base can read the kind to learn which record it is.
class OdGiBackgroundTraitsData
{
public:
  // The codes are given explicitly and are not continuous: 8 is followed by 11. A new kind must
  // not shift them.
  enum BackgroundKind { kSolid = 5, kGradient = 6, kImage = 7, kGroundPlane = 8, kSky = 11 };
  // The high byte C2 marks a true colour and the three zero bytes below it are the components, so
  // black is not the value 0.
  static const OdUInt32 kBlack = 0xC2000000;   // true colour black
  OdInt32 backgroundKind() const { return m_kind; }

protected:
  // Protected, so that a record is made through a derived class, which fixes the code.
  explicit OdGiBackgroundTraitsData(OdInt32 kind) : m_kind(kind) {}

private:
  // Has no setter: a record does not change its kind by way of its fields.
  OdInt32 m_kind;
};

// The simplest record: one colour for the whole background.
class OdGiSolidBackgroundTraitsData : public OdGiBackgroundTraitsData
{
public:
  OdGiSolidBackgroundTraitsData() : OdGiBackgroundTraitsData(kSolid) {}
  OdUInt32 colorSolid() const { return m_color; }
  void setColorSolid(OdUInt32 color) { m_color = color; }

private:
  OdUInt32 m_color = kBlack;
};

// Three colours and three numbers. No relation between horizon and height is enforced here, so a
// reader must be ready for any pair of values, both being 0 in a new record.
class OdGiGradientBackgroundTraitsData : public OdGiBackgroundTraitsData
{
public:
  OdGiGradientBackgroundTraitsData() : OdGiBackgroundTraitsData(kGradient) {}
  OdUInt32 colorTop() const { return m_top; }
  void setColorTop(OdUInt32 color) { m_top = color; }
  OdUInt32 colorMiddle() const { return m_middle; }
  void setColorMiddle(OdUInt32 color) { m_middle = color; }
  OdUInt32 colorBottom() const { return m_bottom; }
  void setColorBottom(OdUInt32 color) { m_bottom = color; }
  double horizon() const { return m_horizon; }
  void setHorizon(double value) { m_horizon = value; }
  double height() const { return m_height; }
  void setHeight(double value) { m_height = value; }
  double rotation() const { return m_rotation; }
  void setRotation(double value) { m_rotation = value; }

private:
  OdUInt32 m_top = kBlack, m_middle = kBlack, m_bottom = kBlack;
  double m_horizon = 0.0, m_height = 0.0, m_rotation = 0.0;
};

// The file is kept by name alone; nothing here opens it or checks that it exists.
class OdGiImageBackgroundTraitsData : public OdGiBackgroundTraitsData
{
public:
  OdGiImageBackgroundTraitsData() : OdGiBackgroundTraitsData(kImage) {}
  // Refers to the record's own string, so it is valid as long as the record and shows a later
  // change of name.
  const OdString& imageFilename() const { return m_fileName; }
  void setImageFilename(const OdString& fileName) { m_fileName = fileName; }
  bool fitToScreen() const { return m_fitToScreen; }
  void setFitToScreen(bool on) { m_fitToScreen = on; }
  bool maintainAspectRatio() const { return m_keepAspect; }
  // Independent of fitToScreen and useTiling: the record accepts every combination of the three
  // flags.
  void setMaintainAspectRatio(bool on) { m_keepAspect = on; }
  bool useTiling() const { return m_tiling; }
  void setUseTiling(bool on) { m_tiling = on; }
  double xOffset() const { return m_xOffset; }
  void setXOffset(double value) { m_xOffset = value; }
  double yOffset() const { return m_yOffset; }
  void setYOffset(double value) { m_yOffset = value; }
  double xScale() const { return m_xScale; }
  void setXScale(double value) { m_xScale = value; }
  double yScale() const { return m_yScale; }
  void setYScale(double value) { m_yScale = value; }

private:
  OdString m_fileName;
  bool m_fitToScreen = false, m_keepAspect = false, m_tiling = false;
  // The scales start at 0.0 and not at 1.0, so a new record does not describe an image at its
  // natural size.
  double m_xOffset = 0.0, m_yOffset = 0.0, m_xScale = 0.0, m_yScale = 0.0;
};

// Six colours, two each for the sky, the underground and the ground plane. All start black, so a
// new record shows no difference between them until they are set.
class OdGiGroundPlaneBackgroundTraitsData : public OdGiBackgroundTraitsData
{
public:
  OdGiGroundPlaneBackgroundTraitsData() : OdGiBackgroundTraitsData(kGroundPlane) {}
  OdUInt32 colorSkyZenith() const { return m_skyZenith; }
  void setColorSkyZenith(OdUInt32 color) { m_skyZenith = color; }
  OdUInt32 colorSkyHorizon() const { return m_skyHorizon; }
  void setColorSkyHorizon(OdUInt32 color) { m_skyHorizon = color; }
  OdUInt32 colorUndergroundHorizon() const { return m_undergroundHorizon; }
  void setColorUndergroundHorizon(OdUInt32 color) { m_undergroundHorizon = color; }
  OdUInt32 colorUndergroundAzimuth() const { return m_undergroundAzimuth; }
  void setColorUndergroundAzimuth(OdUInt32 color) { m_undergroundAzimuth = color; }
  OdUInt32 colorGroundPlaneNear() const { return m_near; }
  void setColorGroundPlaneNear(OdUInt32 color) { m_near = color; }
  OdUInt32 colorGroundPlaneFar() const { return m_far; }
  void setColorGroundPlaneFar(OdUInt32 color) { m_far = color; }

private:
  OdUInt32 m_skyZenith = kBlack, m_skyHorizon = kBlack, m_undergroundHorizon = kBlack;
  OdUInt32 m_undergroundAzimuth = kBlack, m_near = kBlack, m_far = kBlack;
};

// The sky a sun lights; a new record has black colours and no sun direction, the rest as the
// parameters record starts.
class OdGiSkyBackgroundTraitsData : public OdGiBackgroundTraitsData
{
public:
  OdGiSkyBackgroundTraitsData() : OdGiBackgroundTraitsData(kSky)
  {
    // These three calls replace the starting values of OdGiSkyParameters; its other values stay.
    m_sky.setGroundColor(kBlack);
    m_sky.setNightColor(kBlack);
    // The zero vector stands for no direction. It has no length, so a reader must test for it
    // before normalizing.
    m_sky.setSunDirection(OdGeVector3d(0.0, 0.0, 0.0));
  }
  // Replaces the whole record, the black colours and the zero direction of the constructor
  // included.
  void setSkyParameters(const OdGiSkyParameters& parameters) { m_sky = parameters; }
  // Copies into the caller's object; later changes to that object do not reach the record.
  void skyParameters(OdGiSkyParameters& parameters) const { parameters = m_sky; }

private:
  OdGiSkyParameters m_sky;
};
