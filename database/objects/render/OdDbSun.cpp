// OdDbSun: run-time class, accessors, filing, and the mark that saves to releases before 2007
// leave in its extended data (taken back by the load).
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/render/OdDbSun.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdResBuf.h"
#include "database/filing/OdResBufChain.h"
#include "database/objects/render/OdDbSavedByMark.h"
#include "database/objects/render/OdDbSunImpl.h"
#include "graphics/gi/OdGiDistantLightTraits.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Files a sun to DWG and DXF, hands its light to the drawing traits and fits it to older releases
// around a save and a load. One template describes the DWG fields for both directions, and one
// table the DXF groups. The accessors go straight to the implementation's fields; none resets the
// cached position, since the next position query compares its inputs itself. For releases up to
// 2004, prepareForSave erases or marks the sun and completeLoad takes the mark out again, so the
// two must agree on the release limit.
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbSun, OdDbSunImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbSun, OdDbSun_pseudoConstructor)

OdDbSun::OdDbSun(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbSun::~OdDbSun() = default;

namespace
{
const OdInt32 kMsecsPerDay = 86400000;


// The one run of calls serves reading and writing, so its order is the stored layout. Moving,
// adding or dropping a call changes both directions at once and makes existing drawings
// unreadable; new fields need a higher version.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbSunImpl> fileDwg(Io& io, Self& d)
{
  // A data version below 1 leaves the object as it is.
  OdInt32 version = io.written([] { return OdInt32(1); }, OdInt32(0));
  io.int32(version);
  // The version written is 1, so this turns back a read alone, and the fields after it keep their
  // defaults.
  if (version < 1) return;
  io.boolean(d.m_on);
  io.color(d.m_color);
  io.real(d.m_intensity);
  // The shadow parameters are one object without fields to file separately. Each part is taken out
  // by the first function, filed by the third, and put back by the second as a changed copy of the
  // whole, so the parts read before it survive.
  io.converted(
      d.m_shadows, [](const OdGiShadowParameters& s) { return s.shadowsOn(); },
      [&d](bool on) { OdGiShadowParameters s = d.m_shadows; s.setShadowsOn(on); return s; },
      [](auto& file, auto& v) { file.boolean(v); });
  io.julianDate(d.m_dateTime);
  io.onRead(d, [](auto& self) {
    // The unsigned comparison catches negative times as well as those of a day or more: -1 turns
    // into 4294967295 and is cut to 86399999, the last millisecond of the day, as 86400000 is.
    if (OdUInt32(self.m_dateTime.msecsPastMidnight()) >= OdUInt32(kMsecsPerDay))
      self.m_dateTime.setMsecsPastMidnight(kMsecsPerDay - 1);
  });
  // The daylight flag sits between the shadow switch and the other shadow parts, which is why the
  // shadows are filed piecewise and not in one block.
  io.boolean(d.m_daylightSaving);
  // The type takes 32 bits here but goes out as a 16-bit value under group 70 in DXF.
  io.converted(
      d.m_shadows, [](const OdGiShadowParameters& s) { return s.shadowType(); },
      [&d](OdInt32 type) { OdGiShadowParameters s = d.m_shadows; s.setShadowType(type); return s; },
      [](auto& file, auto& v) { file.int32(v); });
  // A map size that is no power of two from 64 to 4096 is ignored.
  io.converted(
      d.m_shadows, [](const OdGiShadowParameters& s) { return OdInt16(s.shadowMapSize()); },
      [&d](OdInt16 size) { OdGiShadowParameters s = d.m_shadows; s.setShadowMapSize(OdUInt16(size)); return s; },
      [](auto& file, auto& v) { file.int16(v); });
  io.converted(
      d.m_shadows, [](const OdGiShadowParameters& s) { return s.shadowSoftness(); },
      [&d](OdUInt8 softness) { OdGiShadowParameters s = d.m_shadows; s.setShadowSoftness(softness); return s; },
      [](auto& file, auto& v) { file.uint8(v); });
}

using SunRows = DxfRows<OdDbSunImpl>;
// The colour reader takes 63 and the true-colour and name groups after it.
void writeColor(OdDbDxfFiler* filer, const OdDbSunImpl& d, const OdDbObject*)
{
  // The offset of 1 moves the colour index from group 62 to 63, the code of this row in the table;
  // the reader must pass the same offset.
  d.m_color.writeDxf(filer, 1);
}
void readColor(OdDbDxfFiler* filer, OdDbSunImpl& d, OdDbObject* object)
{
  // The table has already taken the code 63 to find this row. It goes back so that the colour's
  // own reader meets it as its first group.
  filer->pushBack();
  d.m_color.readDxf(filer, 1, object);
}
// Any order on reading; groups of other codes are skipped.
const DxfTable<OdDbSunImpl> kSunDxf(
    OD_T("AcDbSun"),
    {SunRows::computed<OdInt32>(90, [](const OdDbSunImpl&) { return OdInt32(1); }),
     SunRows::field(290, &OdDbSunImpl::m_on),
     SunRows::custom(63, &readColor, &writeColor),
     SunRows::field(40, &OdDbSunImpl::m_intensity),
     SunRows::prop<bool>(291, [](const OdDbSunImpl& d) { return d.m_shadows.shadowsOn(); },
                   [](OdDbSunImpl& d, bool on) { d.m_shadows.setShadowsOn(on); }),
     SunRows::prop<OdInt32>(91, [](const OdDbSunImpl& d) { return d.m_dateTime.julianDay(); },
                      [](OdDbSunImpl& d, OdInt32 day) { d.m_dateTime.setJulianDay(day); }),
     SunRows::prop<OdInt32>(92, [](const OdDbSunImpl& d) { return d.m_dateTime.msecsPastMidnight(); },
                      [](OdDbSunImpl& d, OdInt32 msec) { d.m_dateTime.setMsecsPastMidnight(msec); }),
     SunRows::field(292, &OdDbSunImpl::m_daylightSaving),
     SunRows::prop<OdInt16>(70, [](const OdDbSunImpl& d) { return OdInt16(d.m_shadows.shadowType()); },
                      [](OdDbSunImpl& d, OdInt16 type) { d.m_shadows.setShadowType(type); }),
     SunRows::prop<OdInt16>(71, [](const OdDbSunImpl& d) { return OdInt16(d.m_shadows.shadowMapSize()); },
                      [](OdDbSunImpl& d, OdInt16 size) { d.m_shadows.setShadowMapSize(OdUInt16(size)); }),
     SunRows::prop<OdUInt8>(280, [](const OdDbSunImpl& d) { return d.m_shadows.shadowSoftness(); },
                      [](OdDbSunImpl& d, OdUInt8 softness) { d.m_shadows.setShadowSoftness(softness); })});
}  // namespace

void OdDbSunImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbObjectImpl::prepareForSave(object, saveType, version);
  // This test comes before the one for losses: a sun made by this run goes without a warning,
  // because the user's drawing never held it. With the order turned round, a save to R12 would
  // report a loss.
  if (m_madeHere && version <= kDbRelease2004) {
    object->erase(true);
    return;
  }
  // Save type 1 is text DXF. A 2004 save of that type drops the sun with a warning, a 2004 save of
  // another type goes on to the mark below, and releases before 13 drop it for every type.
  if (version < kDbRelease13Early || (version <= kDbRelease2004 && saveType == 1)) {
    odDbLeaveOutOfSave(object);
    return;
  }
  // Releases before 2007 mark the object as one of a later release.
  if (version <= kDbRelease2004) odDbAppendSavedByMark(object);
}

void OdDbSunImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbObjectImpl::completeLoad(object, loadType, version);
  // The version is that of the file being loaded. It uses the same limit as the mark in
  // prepareForSave, so a file of 2007 or later is not searched.
  if (version <= kDbRelease2004) odDbRemoveSavedByMark(object);
}

void odDbMarkSunMadeHere(OdDbObject* sun)
{
  // The cast gives null for another kind of object and for a null pointer, and nothing happens
  // then. The flag is not among the filed fields, so a sun that is saved and loaded again counts
  // as read from a file.
  if (OdDbSun* made = dynamic_cast<OdDbSun*>(sun)) static_cast<OdDbSunImpl*>(OdDbObjectImpl::getImpl(made))->m_madeHere = true;
}

bool OdDbSun::isOn() const { return readImpl(this)->m_on; }
void OdDbSun::setOn(bool on) { writeImpl(this)->m_on = on; }
double OdDbSun::intensity() const { return readImpl(this)->m_intensity; }
void OdDbSun::setIntensity(double intensity) { writeImpl(this)->m_intensity = intensity; }
OdCmColor OdDbSun::sunColor() const { return readImpl(this)->m_color; }
void OdDbSun::setSunColor(const OdCmColor& color) { writeImpl(this)->m_color = color; }
OdGiShadowParameters OdDbSun::shadowParameters() const { return readImpl(this)->m_shadows; }
void OdDbSun::setShadowParameters(const OdGiShadowParameters& parameters) { writeImpl(this)->m_shadows = parameters; }
// Nothing has to be told to the position cache: it holds the date it was worked out from, and the
// next query sees the difference.
void OdDbSun::setDateTime(const OdDbDateTime& dateTime) { writeImpl(this)->m_dateTime = dateTime; }
OdDbDateTime OdDbSun::dateTime() const { return readImpl(this)->m_dateTime; }
void OdDbSun::setDaylightSavingsOn(bool on) { writeImpl(this)->m_daylightSaving = on; }
bool OdDbSun::isDaylightSavingsOn() const { return readImpl(this)->m_daylightSaving; }

ODDB_DEFINE_FILING(OdDbSun, OdDbObject, kSunDxf)

// ---- drawing -----------------------------------------------------------------------------------

OdUInt32 OdDbSun::setAttributes(OdGiDrawableTraits* traits) const
{
  assertReadEnabled();
  OdGiStandardLightTraits* light = dynamic_cast<OdGiStandardLightTraits*>(traits);
  // Traits that are not for a light are no error; the sun just has nothing to give them.
  if (!light) return 0;
  light->setOn(isOn());
  light->setLightColor(sunColor().color());
  light->setIntensity(intensity());
  light->setShadowParameters(shadowParameters());
  OdGiDistantLightTraits* distant = dynamic_cast<OdGiDistantLightTraits*>(light);
  // The on flag, colour, intensity and shadows are already set by now, so a light that is not
  // distant keeps them when this is raised.
  if (!distant) throw OdError_NotThatKindOfClass(light->isA(), OdGiDistantLightTraits::desc());
  distant->setIsSunlight(true);
  // The query may work the position out first, so its errors, such as eNoDatabase, can also come
  // out of drawing.
  distant->setLightDirection(sunDirection());
  return 0;
}
