// OdDbMentalRayRenderSettings: run-time class, the checked accessors, comparison and filing.
#include "database/objects/render/OdDbMentalRayRenderSettings.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/objects/render/OdDbRenderSequenceIo.h"
#include "database/objects/render/OdDbRenderSettingsImpl.h"
#include "graphics/gi/OdGiMentalRayRenderSettingsTraits.h"

namespace
{
// Holds the renderer options in one Impl and offers them to three users: callers through getters
// and checked setters, the filers through file(), and the drawing traits through setAttributes.
// Setters that check do so before they call writeImpl, so a refused value never reaches the stored
// data. file() passes the members straight to the filer with no range check of its own, so the
// setter limits are not a guarantee for values that were read. A new option has to be added to
// file(), operator== and setAttributes separately, since each lists the members by hand.
class OdDbMentalRayRenderSettingsImpl : public OdDbRenderSettingsImpl
{
public:
  // Filed ahead of the options as plain data; file() does not branch on it.
  OdInt32 m_mrClassVersion = 2;
  OdInt32 m_samplingMin = -1;
  OdInt32 m_samplingMax = 0;
  OdInt32 m_filterKind = 0;
  double m_filterWidth = 1.0;
  double m_filterHeight = 1.0;
  // The index order is relied on by the accessors, by file() and by setAttributes, which all
  // address the channels by position.
  float m_contrast[4] = {0.1f, 0.1f, 0.1f, 0.1f};  // red, green, blue, alpha
  OdInt32 m_shadowMode = 0;
  bool m_shadowMapsEnabled = true;
  bool m_rayTracingEnabled = true;
  // Uses the same three slots as m_photonDepth, so that getDepths and setDepths can serve both.
  OdInt32 m_rayDepth[3] = {2, 2, 4};  // reflection, refraction, total
  bool m_giEnabled = false;
  OdInt32 m_giSampleCount = 500;
  bool m_giSampleRadiusEnabled = false;
  // Stored, filed and compared whether or not m_giSampleRadiusEnabled is set, so switching the
  // flag off and on again brings the old radius back.
  double m_giSampleRadius = 1.0;
  OdInt32 m_giPhotonsPerLight = 10000;
  OdInt32 m_photonDepth[3] = {5, 5, 5};
  bool m_fgEnabled = false;
  OdInt32 m_fgRayCount = 1000;
  // Kept as three separate flags in caller order. Neither the radius setter nor the radius getter
  // looks at them.
  bool m_fgRadiusState[3] = {false, false, false};
  double m_fgRadiusMin = 1.0;
  double m_fgRadiusMax = 1.0;
  // Filed, never compared and with no accessor; 1.0 leaves light values as they are.
  double m_lightLuminanceScale = 1.0;
  OdInt32 m_diagnosticMode = 0;
  OdInt32 m_diagnosticGridMode = 0;
  float m_diagnosticGridSpacing = 10.0f;
  OdInt32 m_diagnosticPhotonMode = 0;
  bool m_diagnosticSamplesMode = false;
  OdInt32 m_diagnosticBSPMode = 0;
  bool m_exportMIEnabled = false;
  OdString m_exportMIFileName;
  OdInt32 m_tileSize = 32;
  OdInt32 m_tileOrder = 0;
  OdInt32 m_memoryLimit = 1048;
  float m_energyMultiplier = 1.0f;

  // The options after the base settings, the same in DWG and DXF: declaration order except
  // the diagnostic samples mode, filed after the memory limit.
  template <class Io, class Self>
  static void file(Io& io, Self& d)
  {
    // The same group codes come again and again, 90 for the version, both sampling levels and many
    // more, so a code alone cannot tell which option a value belongs to. The order of these calls
    // is the layout: moving, inserting or dropping one shifts the meaning of the values after it
    // in files already written.
    io.int32(90, d.m_mrClassVersion);
    io.int32(90, d.m_samplingMin);
    io.int32(90, d.m_samplingMax);
    io.int16(70, d.m_filterKind);
    io.real(40, d.m_filterWidth);
    io.real(40, d.m_filterHeight);
    // Four groups in a row, one per channel; the array length is part of the filed layout, as it
    // is for the depth and state loops below.
    for (auto& channel : d.m_contrast) io.real(40, channel);
    io.int16(70, d.m_shadowMode);
    io.boolean(290, d.m_shadowMapsEnabled);
    io.boolean(290, d.m_rayTracingEnabled);
    for (auto& depth : d.m_rayDepth) io.int32(90, depth);
    io.boolean(290, d.m_giEnabled);
    io.int32(90, d.m_giSampleCount);
    io.boolean(290, d.m_giSampleRadiusEnabled);
    io.real(40, d.m_giSampleRadius);
    io.int32(90, d.m_giPhotonsPerLight);
    for (auto& depth : d.m_photonDepth) io.int32(90, depth);
    io.boolean(290, d.m_fgEnabled);
    io.int32(90, d.m_fgRayCount);
    for (auto& state : d.m_fgRadiusState) io.boolean(290, state);
    io.real(40, d.m_fgRadiusMin);
    io.real(40, d.m_fgRadiusMax);
    io.real(40, d.m_lightLuminanceScale);
    io.int16(70, d.m_diagnosticMode);
    io.int16(70, d.m_diagnosticGridMode);
    io.real(40, d.m_diagnosticGridSpacing);
    io.int16(70, d.m_diagnosticPhotonMode);
    io.int16(70, d.m_diagnosticBSPMode);
    io.boolean(290, d.m_exportMIEnabled);
    io.text(1, d.m_exportMIFileName);
    io.int32(90, d.m_tileSize);
    io.int16(70, d.m_tileOrder);
    io.int32(90, d.m_memoryLimit);
    // Comes here and not beside the other diagnostics. Moving it up to match the declarations
    // would exchange its place with the values between them and misread existing data.
    io.boolean(290, d.m_diagnosticSamplesMode);
    io.real(40, d.m_energyMultiplier);
  }
};
const OdChar kMentalRayRenderSettingsSubclass[] = u"AcDbMentalRayRenderSettings";

// Taking the arrays by reference keeps T an array type, so sizeof gives the full length: 16 / 4 =
// 4 for the float contrast values, 3 for the depths. Passed by value they would decay to pointers
// and the count would be wrong. Both arguments share T, so arrays of different length do not
// compile.
template <class T>
bool sameArray(const T& a, const T& b)
{
  // Elements are compared exactly, with no tolerance, and the first difference ends the loop.
  for (size_t i = 0; i < sizeof(a) / sizeof(a[0]); ++i)
    if (a[i] != b[i]) return false;
  return true;
}
}  // namespace
ODDB_IMPL_OF(OdDbMentalRayRenderSettings, OdDbMentalRayRenderSettingsImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbMentalRayRenderSettings, OdDbMentalRayRenderSettingsImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbMentalRayRenderSettings, OdDbMentalRayRenderSettings_pseudoConstructor)

OdDbMentalRayRenderSettings::OdDbMentalRayRenderSettings(OdDbObjectImpl* impl) : OdDbRenderSettings(impl) {}
OdDbMentalRayRenderSettings::~OdDbMentalRayRenderSettings() = default;

void OdDbMentalRayRenderSettings::sampling(OdInt32& minimum, OdInt32& maximum) const
{
  const OdDbMentalRayRenderSettingsImpl* d = readImpl(this);
  minimum = d->m_samplingMin;
  maximum = d->m_samplingMax;
}
OdResult OdDbMentalRayRenderSettings::setSampling(OdInt32 minimum, OdInt32 maximum)
{
  // Two limits and the order are enough to bound both values: a minimum of -3 or more also holds
  // the maximum up, and a maximum of 5 or less also holds the minimum down. So (-1, 0) passes, as
  // does an equal pair such as (2, 2), while (2, 1) is refused.
  if (minimum < -3 || maximum > 5 || minimum > maximum) return eOutOfRange;
  OdDbMentalRayRenderSettingsImpl* d = writeImpl(this);
  d->m_samplingMin = minimum;
  d->m_samplingMax = maximum;
  return eOk;
}
void OdDbMentalRayRenderSettings::samplingFilter(OdInt32& kind, double& width, double& height) const
{
  const OdDbMentalRayRenderSettingsImpl* d = readImpl(this);
  kind = d->m_filterKind;
  width = d->m_filterWidth;
  height = d->m_filterHeight;
}
OdResult OdDbMentalRayRenderSettings::setSamplingFilter(OdInt32 kind, double width, double height)
{
  // Written as a negated range test so that NaN is refused: a comparison with NaN is false, which
  // makes the whole condition true. The form width < 0.0 || width > 8.0 would let it through. Both
  // ends count as valid, so a width of 0 is stored.
  if (!(width >= 0.0 && width <= 8.0 && height >= 0.0 && height <= 8.0)) return eOutOfRange;
  OdDbMentalRayRenderSettingsImpl* d = writeImpl(this);
  d->m_filterKind = kind;
  d->m_filterWidth = width;
  d->m_filterHeight = height;
  return eOk;
}
void OdDbMentalRayRenderSettings::samplingContrastColor(float& red, float& green, float& blue, float& alpha) const
{
  const OdDbMentalRayRenderSettingsImpl* d = readImpl(this);
  red = d->m_contrast[0];
  green = d->m_contrast[1];
  blue = d->m_contrast[2];
  alpha = d->m_contrast[3];
}
OdResult OdDbMentalRayRenderSettings::setSamplingContrastColor(float red, float green, float blue, float alpha)
{
  // The four values are gathered first so that all are checked before one is stored. With (0.2,
  // 0.2, 0.2, 1.5) the alpha fails and the old red, green and blue stay too.
  const float values[4] = {red, green, blue, alpha};
  for (float v : values)
    if (!(v >= 0.0f && v <= 1.0f)) return eOutOfRange;
  OdDbMentalRayRenderSettingsImpl* d = writeImpl(this);
  for (int i = 0; i < 4; ++i) d->m_contrast[i] = values[i];
  return eOk;
}
OdInt32 OdDbMentalRayRenderSettings::shadowMode() const { return readImpl(this)->m_shadowMode; }
void OdDbMentalRayRenderSettings::setShadowMode(OdInt32 mode) { writeImpl(this)->m_shadowMode = mode; }
bool OdDbMentalRayRenderSettings::shadowMapsEnabled() const { return readImpl(this)->m_shadowMapsEnabled; }
void OdDbMentalRayRenderSettings::setShadowMapsEnabled(bool enabled) { writeImpl(this)->m_shadowMapsEnabled = enabled; }
bool OdDbMentalRayRenderSettings::rayTracingEnabled() const { return readImpl(this)->m_rayTracingEnabled; }
void OdDbMentalRayRenderSettings::setRayTracingEnabled(bool enabled) { writeImpl(this)->m_rayTracingEnabled = enabled; }

namespace
{
// Fixes the slot order, 0 reflection, 1 refraction and 2 total, for both depth arrays. It must
// stay the mirror of setDepths.
void getDepths(const OdInt32 (&depths)[3], OdInt32& reflection, OdInt32& refraction, OdInt32& total)
{
  reflection = depths[0];
  refraction = depths[1];
  total = depths[2];
}
// Checks only the signs. The total is not compared with the other two, so (5, 5, 1) is accepted,
// and so is a depth of 0.
bool depthsValid(OdInt32 reflection, OdInt32 refraction, OdInt32 total)
{
  return reflection >= 0 && refraction >= 0 && total >= 0;
}
// Stores without checking; callers run depthsValid first. The reference to an array of exactly
// three makes the compiler refuse an array of another length.
void setDepths(OdInt32 (&depths)[3], OdInt32 reflection, OdInt32 refraction, OdInt32 total)
{
  depths[0] = reflection;
  depths[1] = refraction;
  depths[2] = total;
}
}  // namespace

void OdDbMentalRayRenderSettings::rayTraceDepth(OdInt32& reflection, OdInt32& refraction, OdInt32& total) const
{
  getDepths(readImpl(this)->m_rayDepth, reflection, refraction, total);
}
OdResult OdDbMentalRayRenderSettings::setRayTraceDepth(OdInt32 reflection, OdInt32 refraction, OdInt32 total)
{
  if (!depthsValid(reflection, refraction, total)) return eOutOfRange;
  // The check stands before this line because writeImpl is evaluated as an argument here; calling
  // it earlier would ask for write access even for a refused depth.
  setDepths(writeImpl(this)->m_rayDepth, reflection, refraction, total);
  return eOk;
}
bool OdDbMentalRayRenderSettings::globalIlluminationEnabled() const { return readImpl(this)->m_giEnabled; }
void OdDbMentalRayRenderSettings::setGlobalIlluminationEnabled(bool enabled) { writeImpl(this)->m_giEnabled = enabled; }
OdInt32 OdDbMentalRayRenderSettings::giSampleCount() const { return readImpl(this)->m_giSampleCount; }
OdResult OdDbMentalRayRenderSettings::setGISampleCount(OdInt32 count)
{
  // Zero is refused along with negative counts. To do without the samples, callers switch off the
  // enabled flag, which leaves the count alone.
  if (count <= 0) return eOutOfRange;
  writeImpl(this)->m_giSampleCount = count;
  return eOk;
}
bool OdDbMentalRayRenderSettings::giSampleRadiusEnabled() const { return readImpl(this)->m_giSampleRadiusEnabled; }
void OdDbMentalRayRenderSettings::setGISampleRadiusEnabled(bool enabled)
{
  writeImpl(this)->m_giSampleRadiusEnabled = enabled;
}
double OdDbMentalRayRenderSettings::giSampleRadius() const { return readImpl(this)->m_giSampleRadius; }
OdResult OdDbMentalRayRenderSettings::setGISampleRadius(double radius)
{
  // Unlike the final gathering radii, 0 is allowed here. The negated form refuses NaN as well as
  // negative values.
  if (!(radius >= 0.0)) return eOutOfRange;
  writeImpl(this)->m_giSampleRadius = radius;
  return eOk;
}
OdInt32 OdDbMentalRayRenderSettings::giPhotonsPerLight() const { return readImpl(this)->m_giPhotonsPerLight; }
OdResult OdDbMentalRayRenderSettings::setGIPhotonsPerLight(OdInt32 count)
{
  if (count <= 0) return eOutOfRange;
  writeImpl(this)->m_giPhotonsPerLight = count;
  return eOk;
}
void OdDbMentalRayRenderSettings::photonTraceDepth(OdInt32& reflection, OdInt32& refraction, OdInt32& total) const
{
  getDepths(readImpl(this)->m_photonDepth, reflection, refraction, total);
}
OdResult OdDbMentalRayRenderSettings::setPhotonTraceDepth(OdInt32 reflection, OdInt32 refraction, OdInt32 total)
{
  // Follows the same rules as the ray depths, but the two sets are independent: changing one
  // leaves the other as it was.
  if (!depthsValid(reflection, refraction, total)) return eOutOfRange;
  setDepths(writeImpl(this)->m_photonDepth, reflection, refraction, total);
  return eOk;
}
bool OdDbMentalRayRenderSettings::finalGatheringEnabled() const { return readImpl(this)->m_fgEnabled; }
void OdDbMentalRayRenderSettings::setFinalGatheringEnabled(bool enabled) { writeImpl(this)->m_fgEnabled = enabled; }
OdInt32 OdDbMentalRayRenderSettings::fgRayCount() const { return readImpl(this)->m_fgRayCount; }
OdResult OdDbMentalRayRenderSettings::setFGRayCount(OdInt32 count)
{
  if (count <= 0) return eOutOfRange;
  writeImpl(this)->m_fgRayCount = count;
  return eOk;
}
void OdDbMentalRayRenderSettings::fgSampleRadiusState(bool& first, bool& second, bool& third) const
{
  const OdDbMentalRayRenderSettingsImpl* d = readImpl(this);
  first = d->m_fgRadiusState[0];
  second = d->m_fgRadiusState[1];
  third = d->m_fgRadiusState[2];
}
void OdDbMentalRayRenderSettings::setFGSampleRadiusState(bool first, bool second, bool third)
{
  OdDbMentalRayRenderSettingsImpl* d = writeImpl(this);
  d->m_fgRadiusState[0] = first;
  d->m_fgRadiusState[1] = second;
  d->m_fgRadiusState[2] = third;
}
void OdDbMentalRayRenderSettings::fgSampleRadius(double& minimum, double& maximum) const
{
  const OdDbMentalRayRenderSettingsImpl* d = readImpl(this);
  minimum = d->m_fgRadiusMin;
  maximum = d->m_fgRadiusMax;
}
OdResult OdDbMentalRayRenderSettings::setFGSampleRadius(double minimum, double maximum)
{
  // The maximum needs no test against 0, as it cannot be below a minimum that is above 0. Equal
  // radii pass, such as the default 1.0 and 1.0, and NaN in either place fails one of the
  // comparisons.
  if (!(minimum > 0.0 && minimum <= maximum)) return eOutOfRange;
  OdDbMentalRayRenderSettingsImpl* d = writeImpl(this);
  d->m_fgRadiusMin = minimum;
  d->m_fgRadiusMax = maximum;
  return eOk;
}
float OdDbMentalRayRenderSettings::energyMultiplier() const { return readImpl(this)->m_energyMultiplier; }
OdResult OdDbMentalRayRenderSettings::setEnergyMultiplier(float multiplier)
{
  // An energy factor of 0 is refused, and so is NaN, since it is not above 0.
  if (!(multiplier > 0.0f)) return eOutOfRange;
  writeImpl(this)->m_energyMultiplier = multiplier;
  return eOk;
}
OdInt32 OdDbMentalRayRenderSettings::diagnosticMode() const { return readImpl(this)->m_diagnosticMode; }
void OdDbMentalRayRenderSettings::setDiagnosticMode(OdInt32 mode) { writeImpl(this)->m_diagnosticMode = mode; }
void OdDbMentalRayRenderSettings::diagnosticGridMode(OdInt32& mode, float& spacing) const
{
  const OdDbMentalRayRenderSettingsImpl* d = readImpl(this);
  mode = d->m_diagnosticGridMode;
  spacing = d->m_diagnosticGridSpacing;
}
OdResult OdDbMentalRayRenderSettings::setDiagnosticGridMode(OdInt32 mode, float spacing)
{
  // Only the spacing is checked, but a bad one rejects the call as a whole: the mode passed with
  // it is not stored either.
  if (!(spacing > 0.0f)) return eOutOfRange;
  OdDbMentalRayRenderSettingsImpl* d = writeImpl(this);
  d->m_diagnosticGridMode = mode;
  d->m_diagnosticGridSpacing = spacing;
  return eOk;
}
OdInt32 OdDbMentalRayRenderSettings::diagnosticPhotonMode() const { return readImpl(this)->m_diagnosticPhotonMode; }
void OdDbMentalRayRenderSettings::setDiagnosticPhotonMode(OdInt32 mode) { writeImpl(this)->m_diagnosticPhotonMode = mode; }
bool OdDbMentalRayRenderSettings::diagnosticSamplesMode() const { return readImpl(this)->m_diagnosticSamplesMode; }
void OdDbMentalRayRenderSettings::setDiagnosticSamplesMode(bool on) { writeImpl(this)->m_diagnosticSamplesMode = on; }
OdInt32 OdDbMentalRayRenderSettings::diagnosticBSPMode() const { return readImpl(this)->m_diagnosticBSPMode; }
void OdDbMentalRayRenderSettings::setDiagnosticBSPMode(OdInt32 mode) { writeImpl(this)->m_diagnosticBSPMode = mode; }
bool OdDbMentalRayRenderSettings::exportMIEnabled() const { return readImpl(this)->m_exportMIEnabled; }
void OdDbMentalRayRenderSettings::setExportMIEnabled(bool enabled) { writeImpl(this)->m_exportMIEnabled = enabled; }
OdString OdDbMentalRayRenderSettings::exportMIFileName() const { return readImpl(this)->m_exportMIFileName; }
OdResult OdDbMentalRayRenderSettings::setExportMIFileName(const OdString& fileName)
{
  // Stores the text as given and cannot fail by a check of its own: an empty name is accepted and
  // no file is looked for. The enabled flag is separate, so a name can be set before export is
  // switched on.
  writeImpl(this)->m_exportMIFileName = fileName;
  return eOk;
}
OdInt32 OdDbMentalRayRenderSettings::tileSize() const { return readImpl(this)->m_tileSize; }
// Both limits are valid sizes, and values between them are not held to powers of two: 33 is stored
// as it is.
OdResult OdDbMentalRayRenderSettings::setTileSize(OdInt32 size)
{
  // Compared as unsigned: a negative size is out of range too.
  if (OdUInt32(size) < 4u || OdUInt32(size) > 512u) return eOutOfRange;
  writeImpl(this)->m_tileSize = size;
  return eOk;
}
OdInt32 OdDbMentalRayRenderSettings::tileOrder() const { return readImpl(this)->m_tileOrder; }
void OdDbMentalRayRenderSettings::setTileOrder(OdInt32 order) { writeImpl(this)->m_tileOrder = order; }
OdInt32 OdDbMentalRayRenderSettings::memoryLimit() const { return readImpl(this)->m_memoryLimit; }
OdResult OdDbMentalRayRenderSettings::setMemoryLimit(OdInt32 limit)
{
  // There is a floor but no upper limit. The default of 1048 lies above the floor.
  if (limit < 128) return eOutOfRange;
  writeImpl(this)->m_memoryLimit = limit;
  return eOk;
}

bool OdDbMentalRayRenderSettings::operator==(const OdDbMentalRayRenderSettings& other) const
{
  // Goes first so that a difference in the inherited settings ends the comparison before the
  // options are looked at.
  if (!OdDbRenderSettings::operator==(other)) return false;
  const OdDbMentalRayRenderSettingsImpl* a = readImpl(this);
  const OdDbMentalRayRenderSettingsImpl* b = implOf(&other);
  // Options count even while their feature is off: two objects with global illumination disabled
  // but sample counts of 500 and 600 are different. Real values are compared bit for value without
  // tolerance, so a filter width of 1.0 does not equal 1.0001, and a NaN read into an option would
  // make an object differ from itself.
  return a->m_samplingMin == b->m_samplingMin && a->m_samplingMax == b->m_samplingMax &&
         a->m_filterKind == b->m_filterKind && a->m_filterWidth == b->m_filterWidth &&
         a->m_filterHeight == b->m_filterHeight && sameArray(a->m_contrast, b->m_contrast) &&
         a->m_shadowMode == b->m_shadowMode && a->m_shadowMapsEnabled == b->m_shadowMapsEnabled &&
         a->m_rayTracingEnabled == b->m_rayTracingEnabled && sameArray(a->m_rayDepth, b->m_rayDepth) &&
         a->m_giEnabled == b->m_giEnabled && a->m_giSampleCount == b->m_giSampleCount &&
         a->m_giSampleRadiusEnabled == b->m_giSampleRadiusEnabled && a->m_giSampleRadius == b->m_giSampleRadius &&
         a->m_giPhotonsPerLight == b->m_giPhotonsPerLight && sameArray(a->m_photonDepth, b->m_photonDepth) &&
         a->m_fgEnabled == b->m_fgEnabled && a->m_fgRayCount == b->m_fgRayCount &&
         sameArray(a->m_fgRadiusState, b->m_fgRadiusState) && a->m_fgRadiusMin == b->m_fgRadiusMin &&
         a->m_fgRadiusMax == b->m_fgRadiusMax && a->m_diagnosticMode == b->m_diagnosticMode &&
         a->m_diagnosticGridMode == b->m_diagnosticGridMode &&
         a->m_diagnosticGridSpacing == b->m_diagnosticGridSpacing &&
         a->m_diagnosticPhotonMode == b->m_diagnosticPhotonMode &&
         a->m_diagnosticSamplesMode == b->m_diagnosticSamplesMode &&
         a->m_diagnosticBSPMode == b->m_diagnosticBSPMode && a->m_exportMIEnabled == b->m_exportMIEnabled &&
         a->m_exportMIFileName == b->m_exportMIFileName && a->m_tileSize == b->m_tileSize &&
         a->m_tileOrder == b->m_tileOrder && a->m_memoryLimit == b->m_memoryLimit &&
         a->m_energyMultiplier == b->m_energyMultiplier;
}

// The four filing overrides have no hand-written body in this class; they come from this line,
// which names the base class and the subclass marker. Changes to the filed fields belong in
// file().
ODDB_DEFINE_SEQUENCE_FILING(OdDbMentalRayRenderSettings, OdDbRenderSettings, kMentalRayRenderSettingsSubclass)

// ---- drawing -----------------------------------------------------------------------------------

OdUInt32 OdDbMentalRayRenderSettings::setAttributes(OdGiDrawableTraits* traits) const
{
  // The base class runs before the cast, so traits of another kind still receive the inherited
  // settings. Its flags are passed on unchanged by both returns.
  const OdUInt32 flags = OdDbRenderSettings::setAttributes(traits);
  // The pointer form of dynamic_cast gives null for traits of another type, where the reference
  // form would throw.
  OdGiMentalRayRenderSettingsTraits* t = dynamic_cast<OdGiMentalRayRenderSettingsTraits*>(traits);
  if (!t) return flags;
  const OdDbMentalRayRenderSettingsImpl* d = readImpl(this);
  // Values go over as stored, without a new range check, so the traits can receive values from a
  // file that the setters would have refused.
  t->setSampling(d->m_samplingMin, d->m_samplingMax);
  t->setSamplingFilter(d->m_filterKind, d->m_filterWidth, d->m_filterHeight);
  t->setSamplingContrastColor(d->m_contrast[0], d->m_contrast[1], d->m_contrast[2], d->m_contrast[3]);
  t->setShadowMode(d->m_shadowMode);
  t->setShadowMapsEnabled(d->m_shadowMapsEnabled);
  t->setRayTracingEnabled(d->m_rayTracingEnabled);
  t->setRayTraceDepth(d->m_rayDepth[0], d->m_rayDepth[1], d->m_rayDepth[2]);
  t->setGlobalIlluminationEnabled(d->m_giEnabled);
  t->setGISampleCount(d->m_giSampleCount);
  t->setGISampleRadiusEnabled(d->m_giSampleRadiusEnabled);
  // Sent even when the radius flag is off; the flag goes over just before it, and telling whether
  // the radius applies is left to the receiver.
  t->setGISampleRadius(d->m_giSampleRadius);
  t->setGIPhotonsPerLight(d->m_giPhotonsPerLight);
  t->setPhotonTraceDepth(d->m_photonDepth[0], d->m_photonDepth[1], d->m_photonDepth[2]);
  t->setFinalGatheringEnabled(d->m_fgEnabled);
  t->setFGRayCount(d->m_fgRayCount);
  t->setFGRadiusState(d->m_fgRadiusState[0], d->m_fgRadiusState[1], d->m_fgRadiusState[2]);
  t->setFGSampleRadius(d->m_fgRadiusMin, d->m_fgRadiusMax);
  // Since this value has no setter, a number other than the default 1.0 can come only from filed
  // data.
  t->setLightLuminanceScale(d->m_lightLuminanceScale);
  t->setDiagnosticMode(d->m_diagnosticMode);
  t->setDiagnosticGridMode(d->m_diagnosticGridMode, d->m_diagnosticGridSpacing);
  t->setDiagnosticPhotonMode(d->m_diagnosticPhotonMode);
  t->setDiagnosticBSPMode(d->m_diagnosticBSPMode);
  // The traits use other names for the scene export pair: m_exportMIEnabled goes to
  // setExportSceneEnabled and m_exportMIFileName to setExportSceneFileName.
  t->setExportSceneEnabled(d->m_exportMIEnabled);
  t->setExportSceneFileName(d->m_exportMIFileName);
  t->setTileSize(d->m_tileSize);
  t->setTileOrder(d->m_tileOrder);
  t->setMemoryLimit(d->m_memoryLimit);
  t->setEnergyMultiplier(d->m_energyMultiplier);
  return flags;
}
