// OdDbLight: run-time class, accessors with their rules, the plan direction, transformation,
// the extents drawing, the save step for old releases and the DWG and DXF filing (the
// photometric part only for filers other than files).
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/render/OdDbLight.h"
#include <algorithm>
#include <cmath>
#include <vector>
#include "database/classes/OdDbClassMacros.h"
#include "database/entities/OdDbEntityImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbXrecDxfFiler.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/render/OdDbSavedByMark.h"
#include "geometry/OdGeMatrix3d.h"
#include "graphics/gi/OdGiGeometry.h"
#include "graphics/gi/OdGiSubEntityTraits.h"
#include "graphics/gi/OdGiWorldDraw.h"

namespace
{
// One degree in radians, the smallest falloff and the gap that setHotspotAndFalloff() puts between
// its two angles.
constexpr double kDegree = 0.017453292519943295;

// Data of a light in two groups: the basic fields, filed with the light itself, and the
// photometric ones, which count when m_photometric is set. For a file the photometric group
// travels in an xrecord, stored by prepareForSave() and taken back by completeLoad(). Other filers
// carry it inline, through fileDwgPhotometric() in DWG or the block after group 295 in DXF.
class OdDbLightImpl : public OdDbEntityImpl
{
public:
  // A new light is white with shadow type 0, whatever the colour and shadow classes start with by
  // themselves.
  OdDbLightImpl()
  {
    m_color.setRGB(255, 255, 255);
    m_shadows.setShadowType(0);
  }
  OdInt32 m_version = 1;  // filed as read
  OdString m_name;
  OdInt32 m_type = 3;
  bool m_on = true;
  bool m_plotGlyph = false;
  OdCmColor m_color;
  double m_intensity = 1.0;
  OdGePoint3d m_position;
  OdGePoint3d m_target{1.0, 1.0, 1.0};
  OdInt32 m_attenuationType = 0;
  bool m_useLimits = false;
  double m_startLimit = 1.0;
  double m_endLimit = 10.0;
  double m_hotspot = M_PI / 4;
  // 50 degrees in radians, five more than the hotspot of 45 degrees above it.
  double m_falloff = 0.8726646259971648;
  OdGiShadowParameters m_shadows;
  // A 16-bit field, unlike the OdInt32 ones around it. PhotoField has no pointer type for it,
  // which is why group 74 is handled apart in each loop over the table.
  OdInt16 m_extShadowCount = 16;
  bool m_extShadowFlag = false;
  OdInt32 m_extShadowKind = 4;
  double m_extShadowValues[3] = {0.0, 0.0, 0.0};
  // Raised by each photometric setter and whenever a photometric block or xrecord is read. While
  // it is false, the fields below hold defaults and are not filed.
  bool m_photometric = false;
  OdInt32 m_intensityMethod = 0;
  double m_physicalIntensity = 1500.0;
  double m_illuminanceDistance = 1.0;
  OdInt32 m_lampColorType = 1;
  double m_lampColorTemp = 3600.0;
  OdInt32 m_lampColorPreset = 0;
  OdString m_webFile;
  double m_webRotation[3] = {0.0, 0.0, 0.0};
  bool m_hasTarget = false;
  OdInt32 m_glyphDisplay = 0;
  double m_extValue = 0.0, m_extAngle1 = 0.0, m_extAngle2 = 0.0;
  // Cosine and sine of the light's direction seen in plan, derived from position and target by
  // updatePlanDirection() but filed as values of their own.
  double m_planCos = 1.0, m_planSin = 0.0;
  double m_extAngle3 = 0.0;
  // Reading state of DXF: the 290 came (R2000 files give the colour, packed, as a 90 after it).
  bool m_dxfOnRead = false;

  // Works out the turn from the Y axis to the direction in the XY plane; z is ignored. From
  // (0,0,0) to (3,4,0) the length is 5, so the cosine is 4/5 = 0.8 and the sine is -3/5 = -0.6.
  // Whatever moves the position or the target has to call this afterwards.
  void updatePlanDirection()
  {
    const OdGeVector3d direction = m_target - m_position;
    m_planCos = 1.0;
    m_planSin = 0.0;
    const double length = std::hypot(direction.x, direction.y);
    // A vertical light, or one whose target lies on its position, has no plan direction. It keeps
    // the 1 and 0 set above, which also avoids dividing by a length near zero.
    if (length > 1e-10) {
      m_planCos = direction.y / length;
      m_planSin = -direction.x / length;
    }
  }

  // The photometric data go to their xrecord (from R13 on); saves to R12 and older, and text
  // or binary DXF of R14 and older, drop the light; other saves before 2007 mark it as an
  // object of a later release.
  void prepareForSave(OdDbObject* object, int saveType, int version) override
  {
    if (version >= kDbRelease13Early) storePhotometric(object);
    OdDbEntityImpl::prepareForSave(object, saveType, version);
    // For kDbRelease14 a save type of 0 keeps the light and any other drops it; for kDbRelease12
    // and below both drop it. The return matters, as a light left out needs no mark.
    if (version <= kDbRelease12 || (version <= kDbRelease14 && saveType != 0)) {
      odDbLeaveOutOfSave(object);
      return;
    }
    if (version <= kDbRelease2004) odDbAppendSavedByMark(object);
  }
  void completeLoad(OdDbObject* object, int loadType, int version) override
  {
    OdDbEntityImpl::completeLoad(object, loadType, version);
    // The same release limit as in prepareForSave(), so a mark added by a save is taken off when
    // that file is loaded.
    if (version <= kDbRelease2004) odDbRemoveSavedByMark(object);
    takePhotometric(object);
  }
  void storePhotometric(OdDbObject* light);
  void takePhotometric(OdDbObject* light);
};
const OdChar kLightSubclass[] = u"AcDbLight";

// Accepts the powers of two from 64 to 4096. A power of two has a single bit set, so 128 & 127 is
// 0, while 100 & 99 is 96 and is refused. The lower bound also keeps out 0, which the bit test
// alone would let through.
bool acceptsMapSize(OdInt32 size) { return size >= 64 && size <= 4096 && (size & (size - 1)) == 0; }

template <class Io, class Self>
void fileDwgPhotometric(Io& io, Self& d)
{
  // The pattern used for values that are not plain fields: written() yields the lambda's value
  // when writing and the given default when reading, and the next io call writes the local or
  // reads into it.
  bool hasWebFile = io.written([&] { return !d.m_webFile.isEmpty(); }, false);
  io.boolean(hasWebFile);
  if (hasWebFile) io.text(d.m_webFile);
  // Runs on reading alone. A cleared flag means that no name follows, so a name left from before
  // must be emptied here.
  io.onRead(d, [hasWebFile](auto& self) {
    self.m_photometric = true;
    if (!hasWebFile) self.m_webFile = OdString();
  });
  // The integer fields and flags from here on are filed as 16 bits although they are OdInt32 or
  // bool in memory, so a value outside that range would not survive.
  io.int16(d.m_intensityMethod);
  io.real(d.m_physicalIntensity);
  io.real(d.m_illuminanceDistance);
  io.int16(d.m_lampColorType);
  io.real(d.m_lampColorTemp);
  io.int16(d.m_lampColorPreset);
  for (int i = 0; i < 3; ++i) io.real(d.m_webRotation[i]);
  io.int16(d.m_extShadowKind);
  for (int i = 0; i < 3; ++i) io.real(d.m_extShadowValues[i]);
  io.int16(d.m_extShadowCount);
  io.int16(d.m_extShadowFlag);
  io.int16(d.m_hasTarget);
  io.real(d.m_extValue);
  io.real(d.m_extAngle1);
  io.real(d.m_extAngle2);
  io.real(d.m_planCos);
  io.real(d.m_planSin);
  io.real(d.m_extAngle3);
  io.int16(d.m_glyphDisplay);
}

// One sequence for reading and writing DWG, where the position of a call is the sole
// identification of a value. Inserting or moving a line changes the layout for files as well as
// for copies and undo.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbLightImpl> fileDwg(Io& io, Self& d)
{
  io.int32(d.m_version);
  io.text(d.m_name);
  io.int32(d.m_type);
  io.boolean(d.m_on);
  io.color(d.m_color);
  io.boolean(d.m_plotGlyph);
  io.real(d.m_intensity);
  io.point3d(d.m_position);
  io.point3d(d.m_target);
  io.int32(d.m_attenuationType);
  io.boolean(d.m_useLimits);
  io.real(d.m_startLimit);
  io.real(d.m_endLimit);
  io.real(d.m_hotspot);
  io.real(d.m_falloff);
  // The shadow settings sit behind accessors and cannot be filed in place, so each goes through a
  // local and is set in the onRead step below.
  bool castShadows = io.written([&] { return d.m_shadows.shadowsOn(); }, false);
  io.boolean(castShadows);
  OdInt32 shadowType = io.written([&] { return d.m_shadows.shadowType(); }, OdInt32(0));
  io.int32(shadowType);
  OdInt16 mapSize = io.written([&] { return OdInt16(d.m_shadows.shadowMapSize()); }, OdInt16(0));
  io.int16(mapSize);
  OdUInt8 softness = io.written([&] { return d.m_shadows.shadowSoftness(); }, OdUInt8(0));
  io.uint8(softness);
  io.onRead(d, [=](auto& self) {
    self.m_shadows.setShadowsOn(castShadows);
    self.m_shadows.setShadowType(shadowType);
    // The size has already been taken from the stream, so refusing it does not disturb the values
    // after it; the light keeps the map size it had.
    if (acceptsMapSize(mapSize)) self.m_shadows.setShadowMapSize(OdUInt16(mapSize));
    self.m_shadows.setShadowSoftness(softness);
  });
  // Files keep the photometric data in their xrecord; copies, undo and clones carry it here.
  if (io.isFile()) return;
  // A flag goes ahead of the block, so that the reader knows whether one follows. When reading,
  // the test below sees the value just read.
  bool photometric = io.written([&] { return d.m_photometric; }, false);
  io.boolean(photometric);
  if (photometric) fileDwgPhotometric(io, d);
}

// The photometric block of DXF after its 295 marker and its web-file group, by position.
enum class PhotoKind { kInt16, kDouble, kAngle };
// One row of the photometric table: group code, kind of value and a pointer to the target. A row
// uses one of the three pointers, except the row for 74, where all are null. A kInt16 row may lead
// to an OdInt32 or to a bool.
struct PhotoField
{
  int code;
  PhotoKind kind;
  OdInt32* int32Field;
  bool* boolField;
  double* doubleField;
};
// The table both formats share. Its rows point into d, so it must not be used after d is gone. The
// order is that of the DXF block, which is read by position.
std::vector<PhotoField> photometricFields(OdDbLightImpl& d)
{
  using K = PhotoKind;
  return {
      {70, K::kInt16, &d.m_intensityMethod, nullptr, nullptr}, {40, K::kDouble, nullptr, nullptr, &d.m_physicalIntensity},
      {41, K::kDouble, nullptr, nullptr, &d.m_illuminanceDistance}, {71, K::kInt16, &d.m_lampColorType, nullptr, nullptr},
      {42, K::kDouble, nullptr, nullptr, &d.m_lampColorTemp}, {72, K::kInt16, &d.m_lampColorPreset, nullptr, nullptr},
      {43, K::kDouble, nullptr, nullptr, &d.m_webRotation[0]}, {44, K::kDouble, nullptr, nullptr, &d.m_webRotation[1]},
      {45, K::kDouble, nullptr, nullptr, &d.m_webRotation[2]}, {73, K::kInt16, &d.m_extShadowKind, nullptr, nullptr},
      {46, K::kDouble, nullptr, nullptr, &d.m_extShadowValues[0]},
      {47, K::kDouble, nullptr, nullptr, &d.m_extShadowValues[1]},
      {48, K::kDouble, nullptr, nullptr, &d.m_extShadowValues[2]}, {74, K::kInt16, nullptr, nullptr, nullptr},
      {75, K::kInt16, nullptr, &d.m_extShadowFlag, nullptr}, {76, K::kInt16, nullptr, &d.m_hasTarget, nullptr},
      {49, K::kDouble, nullptr, nullptr, &d.m_extValue}, {50, K::kAngle, nullptr, nullptr, &d.m_extAngle1},
      {51, K::kAngle, nullptr, nullptr, &d.m_extAngle2}, {53, K::kAngle, nullptr, nullptr, &d.m_planCos},
      {54, K::kAngle, nullptr, nullptr, &d.m_planSin}, {55, K::kAngle, nullptr, nullptr, &d.m_extAngle3},
      {77, K::kInt16, &d.m_glyphDisplay, nullptr, nullptr},
  };
}

// The block of a DXF record (opened by its 295 marker, angles in degrees), or the data of the
// xrecord (no marker, angles as plain doubles, no 77 for a glyph display of 0).
void writeDxfPhotometric(OdDbDxfFiler* filer, const OdDbLightImpl& d, bool inXrecord = false)
{
  // The reader does not look at this value: the presence of group 295 is what marks the light as
  // photometric.
  if (!inXrecord) filer->writeBool(295, false);
  // Either 290 or 300 is written, never both, so the web file takes exactly one group and the
  // positions after it stay fixed.
  if (d.m_webFile.isEmpty())
    filer->writeBool(290, false);
  else
    filer->writeString(300, d.m_webFile);
  // The table needs writable pointers, hence the cast; this loop just reads through them.
  for (const PhotoField& f : photometricFields(const_cast<OdDbLightImpl&>(d))) {
    // Must be tested before the kind, because this row has no pointer to follow.
    if (f.code == 74) {
      filer->writeInt16(74, d.m_extShadowCount);
    } else if (f.code == 77 && inXrecord && d.m_glyphDisplay == 0) {
      // A gap is possible here because takePhotometric() goes by group code. The DXF block is read
      // by position and so gets each row, zero or not.
      continue;
    } else if (f.kind == PhotoKind::kAngle && inXrecord) {
      // An angle of pi/2 goes into an xrecord as 1.5708 and into the DXF block as 90.
      // takePhotometric() matches this by reading angles with readDouble().
      filer->writeDouble(f.code, *f.doubleField);
    } else if (f.kind == PhotoKind::kInt16) {
      filer->writeInt16(f.code, OdInt16(f.int32Field ? *f.int32Field : (*f.boolField ? 1 : 0)));
    } else if (f.kind == PhotoKind::kDouble) {
      filer->writeDouble(f.code, *f.doubleField);
    } else {
      filer->writeAngle(f.code, *f.doubleField);
    }
  }
}

// Reads the block that follows group 295, by position. It may end early: the fields not reached
// keep their values, and the light counts as photometric all the same.
void readDxfPhotometric(OdDbDxfFiler* filer, OdDbLightImpl& d)
{
  d.m_photometric = true;
  if (filer->atEndOfObjectData()) return;
  // A 290 stands for no web file and its value is not read. Any other code in this place is taken
  // for the name.
  if (filer->nextCode() == 290)
    d.m_webFile = OdString();
  else
    filer->readString(d.m_webFile);
  for (const PhotoField& f : photometricFields(d)) {
    if (filer->atEndOfObjectData()) return;
    filer->nextCode();  // taken by position, whatever its code
    // As in the writer, 74 comes before the kind tests; otherwise the last resort of the kInt16
    // branch would follow a null pointer.
    if (f.code == 74) {
      d.m_extShadowCount = filer->readInt16();
    } else if (f.kind == PhotoKind::kInt16) {
      const OdInt16 value = filer->readInt16();
      if (f.int32Field)
        *f.int32Field = value;
      else
        *f.boolField = value != 0;
    } else if (f.kind == PhotoKind::kDouble) {
      *f.doubleField = filer->readDouble();
    } else {
      *f.doubleField = filer->readAngle();
    }
  }
}

const OdChar kPhotometricInfo[] = u"ADSK_XREC_PHOTOMETRICLIGHTINFO";

// The photometric xrecord of the light's extension dictionary taken out (and erased); an
// emptied dictionary is released. Answers the record's data as read before, or null.
OdDbXrecordPtr removePhotometricRecord(OdDbObject* light)
{
  // Opened for write, as the entry may be removed below. A light without an extension dictionary
  // ends at the next line.
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(light->extensionDictionary().openObject(OdDbObject::kForWrite).get());
  if (extension.isNull()) return OdDbXrecordPtr();
  OdDbObjectPtr old = extension->openAt(OdString(kPhotometricInfo), OdDbObject::kForWrite);
  if (!old.isNull()) {
    // The entry leaves the dictionary before the record is erased, so no key is left leading to an
    // erased object.
    extension->remove(OdString(kPhotometricInfo));
    old->erase();
  }
  // Counted while the dictionary is still held, then let go before the light is asked to release
  // it. The count is taken even if no record was found, so a dictionary that was empty already
  // goes too.
  const bool empty = extension->numEntries() == 0;
  extension.release();
  if (empty) light->releaseExtensionDictionary();
  // The old pointer still holds the erased record, which is what keeps its data readable. An
  // object of another class under this key gives null, though it has been removed as well.
  return OdDbXrecord::castFrom(old.get());
}
}  // namespace
ODDB_IMPL_OF(OdDbLight, OdDbLightImpl);

// Brings the xrecord in line with the fields ahead of a save. The old record goes first, even for
// a light that is not photometric, so outdated data cannot reach the file.
void OdDbLightImpl::storePhotometric(OdDbObject* light)
{
  removePhotometricRecord(light);
  if (!m_photometric) return;
  OdDbXrecordPtr record = light->getOrCreateXrecord(OdString(kPhotometricInfo));
  OdSmartPtr<OdDbXrecDxfFiler> filer = OdDbXrecDxfFiler::create(record.get(), database());
  // The last argument selects the xrecord form: no 295 marker, angles as plain doubles and no 77
  // for a glyph display of 0.
  writeDxfPhotometric(filer.get(), *this, true);
}

// A file's photometric xrecord comes into the light's fields by group code, and goes.
void OdDbLightImpl::takePhotometric(OdDbObject* light)
{
  // The way back from storePhotometric(). A light without an extension dictionary or without the
  // record leaves here unchanged, its photometric flag included.
  OdDbObjectPtr opened = light->extensionDictionary().openObject();
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(opened.get());
  if (extension.isNull()) return;
  OdDbXrecordPtr record = OdDbXrecord::castFrom(extension->openAt(OdString(kPhotometricInfo)).get());
  extension.release();
  if (record.isNull()) return;
  m_photometric = true;
  OdSmartPtr<OdDbXrecDxfFiler> filer = OdDbXrecDxfFiler::create(record.get(), database());
  const std::vector<PhotoField> fields = photometricFields(*this);
  // Values are matched by code, so their order does not matter. A missing group leaves its field
  // alone, and a code that is not in the table is passed over.
  while (!filer->atEndOfData()) {
    const int code = filer->nextCode();
    if (code == 290) {
      m_webFile = OdString();
      continue;
    }
    if (code == 300) {
      filer->readString(m_webFile);
      continue;
    }
    for (const PhotoField& f : fields) {
      if (f.code != code) continue;
      // Same exception as in the other loops: the row for 74 has no pointer, so it must be caught
      // first.
      if (code == 74)
        m_extShadowCount = filer->readInt16();
      else if (f.kind == PhotoKind::kInt16 && f.int32Field)
        *f.int32Field = filer->readInt16();
      else if (f.kind == PhotoKind::kInt16)
        *f.boolField = filer->readInt16() != 0;
      else
        *f.doubleField = filer->readDouble();
      // The codes in the table are unique, so no later row can match.
      break;
    }
  }
  // Filer and record are let go first, because the call below opens the record again for write and
  // erases it. From then on the fields are the one place that holds the data, until the next save.
  filer.release();
  record.release();
  removePhotometricRecord(light);
}

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbLight, OdDbLightImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbLight, OdDbLight_pseudoConstructor)

OdDbLight::OdDbLight(OdDbObjectImpl* impl) : OdDbEntity(impl) {}
OdDbLight::~OdDbLight() = default;

// A plain getter and setter over a basic field, with no check of the value.
#define LIGHT_PROPERTY(Type, Arg, get, set, field)                      \
  Type OdDbLight::get() const { return readImpl(this)->field; }         \
  void OdDbLight::set(Arg value) { writeImpl(this)->field = value; }
// Like LIGHT_PROPERTY, but the setter also raises m_photometric, even when the value equals the
// default. Setting any of these therefore makes the light carry the whole photometric group.
#define LIGHT_PHOTOMETRIC(Type, Arg, get, set, field)                   \
  Type OdDbLight::get() const { return readImpl(this)->field; }         \
  void OdDbLight::set(Arg value)                                        \
  {                                                                     \
    OdDbLightImpl* d = writeImpl(this);                                          \
    d->field = value;                                                   \
    d->m_photometric = true;                                            \
  }
// The choice of macro decides whether a property belongs to the photometric group. Adding a field
// here does not file it; that takes an entry in fileDwg() and kLightDxf, or in
// fileDwgPhotometric() and photometricFields().
LIGHT_PROPERTY(OdString, const OdString&, name, setName, m_name)
LIGHT_PROPERTY(OdInt32, OdInt32, lightType, setLightType, m_type)
LIGHT_PROPERTY(bool, bool, isOn, setOn, m_on)
LIGHT_PROPERTY(bool, bool, isPlottable, setPlottable, m_plotGlyph)
LIGHT_PROPERTY(OdCmColor, const OdCmColor&, lightColor, setLightColor, m_color)
LIGHT_PROPERTY(double, double, intensity, setIntensity, m_intensity)
LIGHT_PROPERTY(OdGiShadowParameters, const OdGiShadowParameters&, shadowParameters, setShadowParameters, m_shadows)
LIGHT_PHOTOMETRIC(OdInt32, OdInt32, physicalIntensityMethod, setPhysicalIntensityMethod, m_intensityMethod)
LIGHT_PHOTOMETRIC(double, double, physicalIntensity, setPhysicalIntensity, m_physicalIntensity)
LIGHT_PHOTOMETRIC(double, double, illuminanceDistance, setIlluminanceDistance, m_illuminanceDistance)
LIGHT_PHOTOMETRIC(OdInt32, OdInt32, lampColorType, setLampColorType, m_lampColorType)
LIGHT_PHOTOMETRIC(OdString, const OdString&, webFile, setWebFile, m_webFile)
LIGHT_PHOTOMETRIC(bool, bool, hasTarget, setHasTarget, m_hasTarget)
LIGHT_PHOTOMETRIC(OdInt32, OdInt32, glyphDisplay, setGlyphDisplay, m_glyphDisplay)
#undef LIGHT_PROPERTY
#undef LIGHT_PHOTOMETRIC

void OdDbLight::attenuation(OdInt32& type, bool& useLimits, double& startLimit, double& endLimit) const
{
  const OdDbLightImpl* d = readImpl(this);
  type = d->m_attenuationType;
  useLimits = d->m_useLimits;
  startLimit = d->m_startLimit;
  endLimit = d->m_endLimit;
}
// The four values are stored together as given: a start beyond the end is accepted, and the limits
// are kept even when useLimits is false.
void OdDbLight::setAttenuation(OdInt32 type, bool useLimits, double startLimit, double endLimit)
{
  OdDbLightImpl* d = writeImpl(this);
  d->m_attenuationType = type;
  d->m_useLimits = useLimits;
  d->m_startLimit = startLimit;
  d->m_endLimit = endLimit;
}
OdGePoint3d OdDbLight::position() const { return readImpl(this)->m_position; }
// The target stays where it is, so moving the light also turns it, and the plan direction must be
// worked out again.
void OdDbLight::setPosition(const OdGePoint3d& position)
{
  OdDbLightImpl* d = writeImpl(this);
  d->m_position = position;
  d->updatePlanDirection();
}
OdGePoint3d OdDbLight::targetLocation() const { return readImpl(this)->m_target; }
void OdDbLight::setTargetLocation(const OdGePoint3d& target)
{
  OdDbLightImpl* d = writeImpl(this);
  d->m_target = target;
  d->updatePlanDirection();
}
// Not a unit vector: its length is the distance from the position to the target.
OdGeVector3d OdDbLight::lightDirection() const
{
  const OdDbLightImpl* d = readImpl(this);
  return d->m_target - d->m_position;
}
// Direction is not a field of its own. The position is kept and the target moves, so the length of
// the vector becomes the distance to the target.
void OdDbLight::setLightDirection(const OdGeVector3d& direction)
{
  OdDbLightImpl* d = writeImpl(this);
  d->m_target = d->m_position + direction;
  d->updatePlanDirection();
}
double OdDbLight::hotspotAngle() const { return readImpl(this)->m_hotspot; }
double OdDbLight::falloffAngle() const { return readImpl(this)->m_falloff; }
void OdDbLight::setHotspotAndFalloff(double hotspot, double falloff)
{
  OdDbLightImpl* d = writeImpl(this);
  // The falloff must exceed the hotspot: 0.5 and 0.4 become 0.5 and about 0.5175. Equal values are
  // pushed apart too.
  if (hotspot >= falloff) falloff = hotspot + kDegree;
  // The hotspot is held within 0 to 159 degrees and the falloff within 1 to 160, in radians. The
  // upper limits differ by the same degree, so two large angles, such as 3.0 and 3.1, still end up
  // one degree apart.
  d->m_hotspot = std::min(std::max(hotspot, 0.0), 2.775073510670984);
  d->m_falloff = std::min(std::max(falloff, kDegree), 2.792526803190927);
}
bool OdDbLight::hasPhotometricData() const { return readImpl(this)->m_photometric; }
double OdDbLight::lampColorTemp() const { return readImpl(this)->m_lampColorTemp; }
void OdDbLight::setLampColorTemp(double kelvin)
{
  assertWriteEnabled();
  // Both ends of the range are accepted. The test comes before the fields are touched, so a
  // refused value changes neither the temperature nor the photometric flag.
  if (kelvin < 1000.0 || kelvin > 20000.0) throw OdError(eInvalidInput);
  OdDbLightImpl* d = implOf(this);
  d->m_lampColorTemp = kelvin;
  d->m_photometric = true;
}
OdInt32 OdDbLight::lampColorPreset() const { return readImpl(this)->m_lampColorPreset; }
void OdDbLight::setLampColorPreset(OdInt32 preset)
{
  assertWriteEnabled();
  // Preset 14 is the single value refused; others are stored without a check. The read paths write
  // the field directly and do not pass this test.
  if (preset == 14) throw OdError(eNotApplicable);
  OdDbLightImpl* d = implOf(this);
  d->m_lampColorPreset = preset;
  d->m_photometric = true;
}
OdGeVector3d OdDbLight::webRotation() const
{
  const OdDbLightImpl* d = readImpl(this);
  return OdGeVector3d(d->m_webRotation[0], d->m_webRotation[1], d->m_webRotation[2]);
}
void OdDbLight::setWebRotation(const OdGeVector3d& rotation)
{
  OdDbLightImpl* d = writeImpl(this);
  d->m_webRotation[0] = rotation.x;
  d->m_webRotation[1] = rotation.y;
  d->m_webRotation[2] = rotation.z;
  d->m_photometric = true;
}
// Joins the basic shadow settings with the extended ones kept in separate fields. The fields
// override whatever extended values m_shadows holds, so they are the ones that count.
OdGiShadowParameters OdDbLight::extendedShadowParameters() const
{
  const OdDbLightImpl* d = readImpl(this);
  OdGiShadowParameters record = d->m_shadows;
  record.setExtendedCount(OdUInt16(d->m_extShadowCount));
  record.setExtendedFlag(d->m_extShadowFlag);
  record.setExtendedShape(d->m_extShadowKind);
  record.setExtendedDimensions(d->m_extShadowValues[0], d->m_extShadowValues[1], d->m_extShadowValues[2]);
  return record;
}
// Replaces the basic shadow settings as well as the extended ones and makes the light photometric.
// setShadowParameters() changes m_shadows alone and leaves the extended fields and the flag as
// they are.
void OdDbLight::setExtendedShadowParameters(const OdGiShadowParameters& parameters)
{
  OdDbLightImpl* d = writeImpl(this);
  d->m_shadows = parameters;
  d->m_extShadowCount = OdInt16(parameters.extendedCount());
  d->m_extShadowFlag = parameters.extendedFlag();
  d->m_extShadowKind = parameters.extendedShape();
  for (int i = 0; i < 3; ++i) d->m_extShadowValues[i] = parameters.extendedDimension(i);
  d->m_photometric = true;
}
double OdDbLight::planDirectionCos() const { return readImpl(this)->m_planCos; }
double OdDbLight::planDirectionSin() const { return readImpl(this)->m_planSin; }

bool OdDbLight::subWorldDraw(OdGiWorldDraw* worldDraw) const
{
  assertReadEnabled();
  const OdGiRegenType regen = worldDraw->regenType();
  // For these kinds nothing is drawn here, and false asks for the drawing to be done per viewport.
  if (regen == kOdGiStandardDisplay || regen == kOdGiHideOrShadeCommand || regen == kOdGiRenderCommand) return false;
  if (regen == kOdGiForExtents) {
    // A line of zero length at the position: the light adds its own point to the extents, but
    // neither its target nor its reach.
    const OdGePoint3d points[2] = {readImpl(this)->m_position, readImpl(this)->m_position};
    worldDraw->subEntityTraits().setLineWeight(OdDb::kLnWt000);
    worldDraw->geometry().polyline(2, points);
  }
  return true;
}

OdResult OdDbLight::subTransformBy(const OdGeMatrix3d& xform)
{
  OdDbLightImpl* d = writeImpl(this);
  // Both points must move together, as the direction is their difference. The attenuation limits,
  // the cone angles and the web rotation are not transformed, so scaling a light does not change
  // its reach.
  d->m_target.transformBy(xform);
  d->m_position.transformBy(xform);
  d->updatePlanDirection();
  return eOk;
}

namespace
{
// The colour (63, with its 421 and 431): the first group hands the run to the colour's reader.
void readLightColor(OdDbDxfFiler* filer, OdDbLightImpl& d, OdDbObject* object)
{
  // Group 63 has already been taken when this runs, and the colour's reader expects to take it
  // itself, so it is handed back first.
  filer->pushBack();
  d.m_color.readDxf(filer, 1, object);
}
void writeLightColor(OdDbDxfFiler* filer, const OdDbLightImpl& d, const OdDbObject*)
{
  d.m_color.writeDxf(filer, 1);
}
// The photometric block (295 and what follows it) only outside files.
void writePhotometric(OdDbDxfFiler* filer, const OdDbLightImpl& d, const OdDbObject*)
{
  // A file gets these data through the xrecord that prepareForSave() stores, so writing them here
  // too would put them in twice.
  if (filer->filerKind() != OdDbFiler::kFileFiler && d.m_photometric) writeDxfPhotometric(filer, d);
}
// Unlike the writer, this does not ask for the kind of filer: a 295 met in any input starts the
// block.
void readPhotometric(OdDbDxfFiler* filer, OdDbLightImpl& d, OdDbObject*) { readDxfPhotometric(filer, d); }
// Limits a record leaves out are the defaults 1 and 10.
void startLight(OdDbDxfFiler*, OdDbLightImpl& d, OdDbObject*)
{
  d.m_startLimit = 1.0;
  d.m_endLimit = 10.0;
  // Without this reset, a second read into the same object would take the version in the first 90
  // for a colour.
  d.m_dxfOnRead = false;
}
// R2000 files write the version as the first 90 and the colour, in its packed form, as a
// second 90 after the 290; later releases give the colour as 63.
void readVersionOrColor(OdDbLightImpl& d, OdInt32 value)
{
  // For the groups 90, 290, 90 the first 90 goes to m_version, the 290 raises the flag, and the
  // second 90 goes to the colour.
  if (d.m_dxfOnRead)
    d.m_color.setColor(OdUInt32(value));
  else
    d.m_version = value;
}
void readOn(OdDbLightImpl& d, bool on)
{
  d.m_on = on;
  // Raised for an off light too: what counts is that the 290 has passed, not its value.
  d.m_dxfOnRead = true;
}

using LightRows = DxfRows<OdDbLightImpl>;
// Pairs each DXF group with its field or its pair of functions. The first 90 has to be written
// ahead of the 290, because readVersionOrColor() tells version from colour by that order. The
// photometric block stands last, since its reader takes the groups after 295 by position and would
// swallow any basic group behind it.
const DxfTable<OdDbLightImpl> kLightDxf(
    kLightSubclass,
    {
        LightRows::prop<OdInt32>(
            90, [](const OdDbLightImpl& d) { return d.m_version; }, &readVersionOrColor),
        LightRows::field(1, &OdDbLightImpl::m_name),
        LightRows::field(70, &OdDbLightImpl::m_type),
        LightRows::prop<bool>(
            290, [](const OdDbLightImpl& d) { return d.m_on; }, &readOn),
        LightRows::custom(63, &readLightColor, &writeLightColor),
        LightRows::field(291, &OdDbLightImpl::m_plotGlyph),
        LightRows::field(40, &OdDbLightImpl::m_intensity),
        LightRows::field(10, &OdDbLightImpl::m_position),
        LightRows::field(11, &OdDbLightImpl::m_target),
        LightRows::field(72, &OdDbLightImpl::m_attenuationType),
        LightRows::field(292, &OdDbLightImpl::m_useLimits),
        LightRows::field(41, &OdDbLightImpl::m_startLimit),
        LightRows::field(42, &OdDbLightImpl::m_endLimit),
        LightRows::field(50, &OdDbLightImpl::m_hotspot),
        LightRows::field(51, &OdDbLightImpl::m_falloff),
        LightRows::prop<bool>(
            293, [](const OdDbLightImpl& d) { return d.m_shadows.shadowsOn(); },
            [](OdDbLightImpl& d, bool on) { d.m_shadows.setShadowsOn(on); }),
        LightRows::prop<OdInt16>(
            73, [](const OdDbLightImpl& d) { return OdInt16(d.m_shadows.shadowType()); },
            [](OdDbLightImpl& d, OdInt16 type) { d.m_shadows.setShadowType(type); }),
        LightRows::prop<OdInt32>(
            91, [](const OdDbLightImpl& d) { return OdInt32(d.m_shadows.shadowMapSize()); },
            [](OdDbLightImpl& d, OdInt32 size) {
              // A size that is not a power of two in range is dropped without an error, as in the
              // DWG read, and the earlier one stays.
              if (acceptsMapSize(size)) d.m_shadows.setShadowMapSize(OdUInt16(size));
            }),
        LightRows::prop<OdInt32>(
            280, [](const OdDbLightImpl& d) { return OdInt32(d.m_shadows.shadowSoftness()); },
            [](OdDbLightImpl& d, OdInt32 softness) { d.m_shadows.setShadowSoftness(OdUInt8(softness)); })
            .wire(DxfRow::kUInt8),
        LightRows::custom(295, &readPhotometric, &writePhotometric),
    },
    nullptr, {&startLight, nullptr});
}  // namespace

ODDB_DEFINE_FILING(OdDbLight, OdDbEntity, kLightDxf)

