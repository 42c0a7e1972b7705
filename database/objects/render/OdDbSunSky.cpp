// The sun's sky parameters in the "ADSK_XREC_SKYINFO" xrecord of its extension dictionary.
#include "database/filing/OdDbXrecDxfFiler.h"
#include "database/objects/OdCmColor.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbXrecord.h"
#include "database/objects/render/OdDbSunImpl.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// Keeps the sky of a sun as a run of groups in an xrecord. Writing and reading follow the same
// fixed order of codes, so a group can be added or moved only in both. Reading fills a local sky
// and hands it over when the whole run has matched. The sun's direction is not in the record:
// setting passes it to the sun's position, and reading takes it from there.
const OdChar kSkyInfo[] = u"ADSK_XREC_SKYINFO";

// Reads the record's groups in their fixed order; false when they break off or differ.
class SkyReader
{
public:
  explicit SkyReader(OdDbXrecDxfFiler* filer) : m_filer(filer) {}
  bool at(int code)
  {
    // The first failure sticks: later calls read nothing and leave their values alone, so the
    // caller can list all the groups and ask ok() once at the end.
    if (!m_ok || m_filer->atEndOfData()) return m_ok = false;
    if (m_filer->nextCode() == code) return true;
    m_filer->pushBack();
    return m_ok = false;
  }
  void real(int code, double& v)
  {
    if (at(code)) v = m_filer->readDouble();
  }
  void flag(int code, bool& v)
  {
    if (at(code)) v = m_filer->readInt16() != 0;
  }
  void skip(int code)
  {
    // The value is read just to move past it; the writer puts a constant false there.
    if (at(code)) m_filer->readBool();
  }
  // The colour groups at the offset: the index, then the true colour and the name where
  // present.
  void color(int offset, OdUInt32& v)
  {
    // At offset 1 the codes are 63, 421 and 431. The index must be there, the other two may be
    // missing.
    if (!at(62 + offset)) return;
    OdCmColor color;
    color.setColorIndex(m_filer->readInt16());
    // A true colour replaces the index. The mask clears the top byte for the method byte:
    // 0x00336699 becomes 0xC2336699.
    if (optional(420 + offset)) color.setColor((OdUInt32(m_filer->readInt32()) & 0xFFFFFF) | 0xC2000000u);
    if (optional(430 + offset)) m_filer->readString();
    v = color.color();
  }
  bool ok() const { return m_ok; }

private:
  bool optional(int code)
  {
    if (m_filer->atEndOfData()) return false;
    if (m_filer->nextCode() == code) return true;
    // A different code is no failure here, so m_ok stays as it is and the group goes back for the
    // next call.
    m_filer->pushBack();
    return false;
  }
  OdDbXrecDxfFiler* m_filer;
  bool m_ok = true;
};

void writeSkyColor(OdDbDxfFiler* filer, int offset, OdUInt32 packed)
{
  OdCmColor color;
  color.setColor(packed);
  color.writeDxf(filer, offset);
}
}  // namespace

void OdDbSun::skyParameters(OdGiSkyParameters& parameters) const
{
  readImpl(this);
  OdGiSkyParameters sky;
  // Set before the record is looked for, so that the default sky returned by the early exits has
  // the sun's direction too.
  sky.setSunDirection(sunDirection());
  OdDbObjectPtr opened = extensionDictionary().openObject();
  if (opened.isNull()) {
    parameters = sky;
    return;
  }
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(opened.get());
  if (extension.isNull()) throw OdError_NotThatKindOfClass(opened->isA(), OdDbDictionary::desc());
  OdDbXrecordPtr record = OdDbXrecord::castFrom(extension->openAt(OdString(kSkyInfo)).get());
  // A missing entry and an entry that is not an xrecord both lead to the default sky.
  if (record.isNull()) {
    parameters = sky;
    return;
  }
  OdSmartPtr<OdDbXrecDxfFiler> filer = OdDbXrecDxfFiler::create(record.get(), database());
  // Groups before the first 70 are skipped; without one the default sky is the answer.
  bool found = false;
  while (!found && !filer->atEndOfData()) found = filer->nextCode() == 70;
  if (!found) {
    parameters = sky;
    return;
  }
  // The search has taken the code 70, which the first read below expects to find.
  filer->pushBack();
  SkyReader read(filer.get());
  read.flag(70, sky.illumination);
  read.real(40, sky.intensityFactor);
  read.real(41, sky.haze);
  read.real(42, sky.horizonHeight);
  read.real(43, sky.horizonBlur);
  read.color(0, sky.groundColor);
  read.skip(291);
  read.color(1, sky.nightColor);
  read.skip(293);
  read.flag(71, sky.aerialPerspective);
  read.real(44, sky.visibilityDistance);
  read.real(45, sky.diskScale);
  read.real(46, sky.glowIntensity);
  read.real(47, sky.diskIntensity);
  // The count is unsigned but travels as a signed 16-bit value: 40000 is stored as -25536, and the
  // cast brings it back.
  if (read.at(72)) sky.solarDiskSamples = OdUInt16(filer->readInt16());
  // A record that broke off has filled part of the local sky, which is dropped here. Groups after
  // 72 are not looked at.
  if (read.ok()) parameters = sky;
}

OdResult OdDbSun::setSkyParameters(const OdGiSkyParameters& parameters)
{
  writeImpl(this);
  // Comes first because it raises eNoDatabase for a sun without a database, before the old record
  // is touched.
  setSunDirection(parameters.sunDirection);
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(extensionDictionary().openObject(kForWrite).get());
  if (!extension.isNull()) {
    // The old record is opened while the dictionary still has its entry, then taken out and
    // erased, so the new one starts without any of its groups.
    OdDbObjectPtr old = extension->openAt(OdString(kSkyInfo), kForWrite);
    extension->remove(OdString(kSkyInfo));
    if (!old.isNull()) old->erase();
    const bool empty = extension->numEntries() == 0;
    // The dictionary is let go before it is released from the sun, since this pointer holds it
    // open for writing.
    extension.release();
    if (empty) releaseExtensionDictionary();
  }
  OdDbXrecordPtr record = getOrCreateXrecord(OdString(kSkyInfo));
  OdSmartPtr<OdDbXrecDxfFiler> filer = OdDbXrecDxfFiler::create(record.get(), database());
  filer->writeInt16(70, parameters.illumination ? 1 : 0);
  filer->writeDouble(40, parameters.intensityFactor);
  filer->writeDouble(41, parameters.haze);
  filer->writeDouble(42, parameters.horizonHeight);
  filer->writeDouble(43, parameters.horizonBlur);
  writeSkyColor(filer.get(), 0, parameters.groundColor);
  // The reader steps over this group and 293, yet both must be written, or its fixed order breaks
  // and the record is ignored.
  filer->writeBool(291, false);
  writeSkyColor(filer.get(), 1, parameters.nightColor);
  filer->writeBool(293, false);
  filer->writeInt16(71, parameters.aerialPerspective ? 1 : 0);
  filer->writeDouble(44, parameters.visibilityDistance);
  filer->writeDouble(45, parameters.diskScale);
  filer->writeDouble(46, parameters.glowIntensity);
  filer->writeDouble(47, parameters.diskIntensity);
  filer->writeInt16(72, OdInt16(parameters.solarDiskSamples));
  return eOk;
}
