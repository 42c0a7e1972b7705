// OdGiLightTraitsImpl: the light traits objects the graphics system makes by class and hands
// to a light (or the sun) to fill. Templates over an interface and a data record give the
// operations in layers (every light, the kind, the photometric values); each final class only
// names an instantiation and holds one record.
#pragma once
#include "graphics/gi/OdGiDistantLightTraits2.h"
#include "graphics/gi/OdGiLightTraitsData.h"
#include "graphics/gi/OdGiPointLightTraits2.h"
#include "graphics/gi/OdGiSpotLightTraits2.h"
#include "graphics/gi/OdGiWebLightTraits.h"

// The four basic fields of a shadow record.
OdGiShadowParameters odGiBasicShadowParameters(const OdGiShadowParameters& from);
// stored with the four basic fields of given.
void odGiSetBasicShadowParameters(OdGiShadowParameters& stored, const OdGiShadowParameters& given);

// Holds the one record and gives the operations common to every light. Interface is the abstract
// traits class that callers see, and Data is the record of the light's kind, whose default
// constructor sets the kind code and the starting values. Calls go straight to the record, except
// that the two shadow calls pass on just the basic fields. The kind layers derive from this
// template and reach the same record through m_data.
template <class Interface, class Data>
class OdGiLightTraitsImpl : public Interface
{
public:
  const Data& data() const { return m_data; }
  // Gives the live record, not a copy, so the reference lasts no longer than the traits object.
  // Writing shadow parameters through it replaces the whole record, extended fields included,
  // unlike setShadowParameters below.
  Data& data() { return m_data; }

  void setOn(bool on) override { m_data.setOn(on); }
  bool isOn() const override { return m_data.isOn(); }
  void setIntensity(double intensity) override { m_data.setIntensity(intensity); }
  double intensity() const override { return m_data.intensity(); }
  void setLightColor(OdUInt32 packedColor) override { m_data.setLightColor(packedColor); }
  OdUInt32 lightColor() const override { return m_data.lightColor(); }
  // Merges instead of assigning: a copy of the stored record takes the basic fields of the
  // argument, keeps its own extended fields and goes back. If the stored extended count is 4 and
  // the argument carries 1, the count stays 4 while the shadow type becomes the argument's.
  void setShadowParameters(const OdGiShadowParameters& parameters) override
  {
    OdGiShadowParameters stored = m_data.shadowParameters();
    odGiSetBasicShadowParameters(stored, parameters);
    m_data.setShadowParameters(stored);
  }
  // The result starts as a fresh record, so its extended fields hold their defaults and not the
  // stored ones. Passing it back to setShadowParameters loses nothing, because that call ignores
  // them.
  OdGiShadowParameters shadowParameters() const override { return odGiBasicShadowParameters(m_data.shadowParameters()); }

protected:
  // Layers that are themselves templates must write this->m_data, since the name lives in a base
  // that depends on their parameter and plain lookup would not find it.
  Data m_data;
};

// The photometric values of the "2" kinds and the web light: candela, lamp colour and the
// whole shadow record.
template <class Base>
class OdGiPhotometricLightTraitsImpl : public Base
{
public:
  // Kept apart from intensity(): setting one leaves the other alone. A new record has 1500 candela
  // here and 0.0 there.
  void setPhysicalIntensity(double candela) override { this->m_data.setPhysicalIntensity(candela); }
  double physicalIntensity() const override { return this->m_data.physicalIntensity(); }
  void setLampColor(const OdGiColorRGB& color) override { this->m_data.setLampColor(color); }
  OdGiColorRGB lampColor() const override { return this->m_data.lampColor(); }
  // Replaces the same record that setShadowParameters merges into, so the order of the two calls
  // matters. A basic call made afterwards keeps these extended fields, while this call overwrites
  // everything a basic call set before.
  void setExtendedShadowParameters(const OdGiShadowParameters& parameters) override
  {
    this->m_data.setShadowParameters(parameters);
  }
  OdGiShadowParameters extendedShadowParameters() const override { return this->m_data.shadowParameters(); }
};

// Data can be replaced by a record derived from the point record, which is how the web light
// reuses these calls.
template <class Interface, class Data = OdGiPointLightTraitsData>
class OdGiPointLightTraitsBaseImpl : public OdGiLightTraitsImpl<Interface, Data>
{
public:
  void setPosition(const OdGePoint3d& position) override { this->m_data.setPosition(position); }
  OdGePoint3d position() const override { return this->m_data.position(); }
  OdGiLightAttenuation attenuation() const override { return this->m_data.attenuation(); }
  void setAttenuation(const OdGiLightAttenuation& attenuation) override { this->m_data.setAttenuation(attenuation); }
};

template <class Interface>
class OdGiSpotLightTraitsBaseImpl : public OdGiLightTraitsImpl<Interface, OdGiSpotLightTraitsData>
{
public:
  void setPosition(const OdGePoint3d& position) override { this->m_data.setPosition(position); }
  OdGePoint3d position() const override { return this->m_data.position(); }
  void setTargetLocation(const OdGePoint3d& target) override { this->m_data.setTargetLocation(target); }
  OdGePoint3d targetLocation() const override { return this->m_data.targetLocation(); }
  // Both angles come in one call because the check compares them: moving from 0.2 and 0.3 to 0.5
  // and 0.6 one at a time could pass through a hotspot wider than its falloff. A falloff of 3.0
  // radians, about 171.9 degrees, is refused, so callers need to look at the result.
  bool setHotspotAndFalloff(double hotspot, double falloff) override
  {
    return this->m_data.setHotspotAndFalloff(hotspot, falloff);
  }
  double hotspot() const override { return this->m_data.hotspot(); }
  double falloff() const override { return this->m_data.falloff(); }
  OdGiLightAttenuation attenuation() const override { return this->m_data.attenuation(); }
  void setAttenuation(const OdGiLightAttenuation& attenuation) override { this->m_data.setAttenuation(attenuation); }
};

template <class Interface>
class OdGiDistantLightTraitsBaseImpl : public OdGiLightTraitsImpl<Interface, OdGiDistantLightTraitsData>
{
public:
  // The vector is stored as given, without being normalized, so its length comes back unchanged
  // from lightDirection().
  void setLightDirection(const OdGeVector3d& direction) override { this->m_data.setLightDirection(direction); }
  OdGeVector3d lightDirection() const override { return this->m_data.lightDirection(); }
  void setIsSunlight(bool on) override { this->m_data.setIsSunlight(on); }
  bool isSunlight() const override { return this->m_data.isSunlight(); }
};

// Point 2 operations, shared by the point 2 and web classes.
template <class Interface, class Data = OdGiPointLightTraitsData>
class OdGiPointLightTraits2BaseImpl : public OdGiPhotometricLightTraitsImpl<OdGiPointLightTraitsBaseImpl<Interface, Data>>
{
public:
  void setHasTarget(bool hasTarget) override { this->m_data.setHasTarget(hasTarget); }
  bool hasTarget() const override { return this->m_data.hasTarget(); }
  // Does not turn hasTarget on, and clearing that flag does not reset the location. A caller that
  // wants a targeted light makes both calls.
  void setTargetLocation(const OdGePoint3d& target) override { this->m_data.setTargetLocation(target); }
  OdGePoint3d targetLocation() const override { return this->m_data.targetLocation(); }
};

// Its record is the same type as the point 2 record, so the candela, lamp colour and target are
// there too, but this class reaches them through data() alone.
class OdGiPointLightTraitsImpl : public OdGiPointLightTraitsBaseImpl<OdGiPointLightTraits>
{
public:
  KIT_RX_DECLARE(OdGiPointLightTraitsImpl);
};
class OdGiSpotLightTraitsImpl : public OdGiSpotLightTraitsBaseImpl<OdGiSpotLightTraits>
{
public:
  KIT_RX_DECLARE(OdGiSpotLightTraitsImpl);
};
class OdGiDistantLightTraitsImpl : public OdGiDistantLightTraitsBaseImpl<OdGiDistantLightTraits>
{
public:
  KIT_RX_DECLARE(OdGiDistantLightTraitsImpl);
};
class OdGiPointLightTraits2Impl : public OdGiPointLightTraits2BaseImpl<OdGiPointLightTraits2>
{
public:
  KIT_RX_DECLARE(OdGiPointLightTraits2Impl);
};
// The photometric layer wraps the spot layer and its overrides need matching virtuals in the
// interface, so it compiles over the "2" interface.
class OdGiSpotLightTraits2Impl : public OdGiPhotometricLightTraitsImpl<OdGiSpotLightTraitsBaseImpl<OdGiSpotLightTraits2>>
{
public:
  KIT_RX_DECLARE(OdGiSpotLightTraits2Impl);
};
class OdGiDistantLightTraits2Impl
  : public OdGiPhotometricLightTraitsImpl<OdGiDistantLightTraitsBaseImpl<OdGiDistantLightTraits2>>
{
public:
  KIT_RX_DECLARE(OdGiDistantLightTraits2Impl);
  // Neither call touches the pointer it gets: nothing is stored, and a buffer passed to
  // reservedValue keeps what it held.
  void setReservedValue(const void*) override {}
  void reservedValue(void*) const override {}
};
// The web record derives from the point record and sets the kind code to 10, so the inherited
// point, target and photometric calls work on it unchanged. This class is no template, so m_data
// needs no this-> here.
class OdGiWebLightTraitsImpl : public OdGiPointLightTraits2BaseImpl<OdGiWebLightTraits, OdGiWebLightTraitsData>
{
public:
  KIT_RX_DECLARE(OdGiWebLightTraitsImpl);
  void setWebFile(const OdString& fileName) override { m_data.setWebFile(fileName); }
  OdString webFile() const override { return m_data.webFile(); }
  void setWebRotation(OdGeVector3d rotation) override { m_data.setWebRotation(rotation); }
  OdGeVector3d webRotation() const override { return m_data.webRotation(); }
  void setWebValue(double value) override { m_data.setWebValue(value); }
  double webValue() const override { return m_data.webValue(); }
  void setWebCodeA(OdInt32 code) override { m_data.setWebCodeA(code); }
  OdInt32 webCodeA() const override { return m_data.webCodeA(); }
  void setWebCodeB(OdInt32 code) override { m_data.setWebCodeB(code); }
  OdInt32 webCodeB() const override { return m_data.webCodeB(); }
  void setWebFlag(bool on) override { m_data.setWebFlag(on); }
  bool webFlag() const override { return m_data.webFlag(); }
};

// Pointers to the concrete classes, which give access to data(); the interfaces the calls override
// are enough for filling a light.
typedef OdSmartPtr<OdGiPointLightTraitsImpl> OdGiPointLightTraitsImplPtr;
typedef OdSmartPtr<OdGiSpotLightTraitsImpl> OdGiSpotLightTraitsImplPtr;
typedef OdSmartPtr<OdGiDistantLightTraitsImpl> OdGiDistantLightTraitsImplPtr;
typedef OdSmartPtr<OdGiPointLightTraits2Impl> OdGiPointLightTraits2ImplPtr;
typedef OdSmartPtr<OdGiSpotLightTraits2Impl> OdGiSpotLightTraits2ImplPtr;
typedef OdSmartPtr<OdGiDistantLightTraits2Impl> OdGiDistantLightTraits2ImplPtr;
typedef OdSmartPtr<OdGiWebLightTraitsImpl> OdGiWebLightTraitsImplPtr;
