// OdDbMaterial: what its file streams cannot hold kept in xrecords of its extension dictionary
// for a save (textures of channels other than diffuse, generic textures, differing tiling, the
// advanced properties, and before 2007 the later properties) and taken back after a load.
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbXrecDxfFiler.h"
#include "database/filing/OdResBuf.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbMaterialImpl.h"
#include "database/objects/OdDbReadRecords.h"
#include "database/objects/OdDbMaterialTextureIo.h"
#include "database/objects/OdDbXrecord.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/gi/OdGiGenericTexture.h"
#include "runtime/gi/OdGiMarbleTexture.h"
#include "runtime/gi/OdGiWoodTexture.h"

namespace
{
// The save writes a group 300 with this text at the start of a channel's texture record, and the
// load takes a texture from a record under a channel's name just when it finds that group.
const OdChar kContainer[] = u"Container";
const OdChar kAdvanced[] = u"ADVMATERIAL";
// Key of the record that carries the later properties through files up to 2004. The load reads its
// values after it has met a group 102 holding kRoundTripMarker.
const OdChar kRoundTrip[] = u"ACAD_XREC_ROUNDTRIP";
const OdChar kRoundTripMarker[] = u"MATERIAL";

// Channel 0 gives "DIFFUSETILE". The index must be a valid channel, as materialChannelName returns
// null for others.
OdString tileKey(int channel) { return OdString(materialChannelName(channel)) + OD_T("TILE"); }

// The extension dictionary open for write, or null.
OdDbDictionaryPtr extensionDictionary(OdDbObject* object)
{
  return OdDbDictionary::castFrom(object->extensionDictionary().openObject(OdDbObject::kForWrite).get());
}

// Null can mean no extension dictionary, no such entry, or an entry that is not an xrecord. A
// caller about to create a record under the key therefore still clears it with removeEntry first.
OdDbXrecordPtr findXrecord(OdDbObject* object, const OdString& key)
{
  OdDbDictionaryPtr dictionary = extensionDictionary(object);
  if (dictionary.isNull()) return OdDbXrecordPtr();
  return OdDbXrecord::castFrom(dictionary->openAt(key, OdDbObject::kForWrite).get());
}

// Erases the entry and takes it out; an extension dictionary it leaves empty goes.
void removeEntry(OdDbObject* object, const OdString& key)
{
  if (object->extensionDictionary().isNull()) return;
  OdDbDictionaryPtr dictionary = extensionDictionary(object);
  if (dictionary.isNull() || !dictionary->has(key)) return;
  OdDbObjectPtr entry = dictionary->openAt(key, OdDbObject::kForWrite);
  if (!entry.isNull()) entry->erase(true);
  // The entry is let go before its key is removed, and further down the dictionary before the
  // object drops it, so that neither is still held open for write when it goes.
  entry.release();
  dictionary->remove(key);
  if (dictionary->numEntries() == 0) {
    dictionary.release();
    object->releaseExtensionDictionary();
  }
}

// The wood or marble groups after the type group: the same codes in the channel xrecord and in
// the round-trip chain.
void writeWoodOrMarble(OdDbDxfFiler* filer, const OdGiProceduralTexture* texture)
{
  // A texture that is neither wood nor marble writes nothing here. The last argument of the colour
  // calls picks the width of the method group: 16 bits for wood, a byte for marble.
  if (const OdGiWoodTexture* wood = dynamic_cast<const OdGiWoodTexture*>(texture)) {
    odDbWriteMaterialColorGroups(filer, 278, 140, 95, wood->color1(), false);
    odDbWriteMaterialColorGroups(filer, 279, 141, 96, wood->color2(), false);
    filer->writeDouble(142, wood->noiseAmplitude());
    filer->writeDouble(143, wood->ringFrequency());
    filer->writeDouble(144, wood->ringSpacing());
  } else if (const OdGiMarbleTexture* marble = dynamic_cast<const OdGiMarbleTexture*>(texture)) {
    odDbWriteMaterialColorGroups(filer, 280, 145, 97, marble->color1(), true);
    odDbWriteMaterialColorGroups(filer, 281, 146, 98, marble->color2(), true);
    filer->writeDouble(147, marble->turbulenceAmplitude());
    filer->writeDouble(148, marble->noiseScale());
  }
}

// Reads wood or marble groups by code from the filer's current position: 277 makes the
// texture, the others fill it (groups of a kind not made yet are passed over). With
// untilOther, the first group of another code ends the reading and stays the next one.
OdGiMaterialTexturePtr readWoodOrMarble(OdDbDxfFiler* filer, OdDbXrecDxfFiler* xrecord, bool untilOther)
{
  // Both parameters are given the same filer: one is used to read groups, the other to ask for the
  // end of the xrecord's data. The result is null when no 277 named wood or marble, and wood is
  // returned if both were made.
  OdGiWoodTexturePtr wood;
  OdGiMarbleTexturePtr marble;
  while (!xrecord->atEndOfData()) {
    const int code = filer->nextCode();
    OdGiMaterialColor color;
    switch (code) {
      case 277: {
        const OdInt16 type = filer->readInt16();
        if (type == OdGiProceduralTexture::kWood) wood = OdGiWoodTexture::createObject();
        else if (type == OdGiProceduralTexture::kMarble) marble = OdGiMarbleTexture::createObject();
        break;
      }
      case 278: case 279: {
        const OdInt32 method = filer->readInt16();
        // The value is read before this test, so a group that precedes its 277 is still consumed.
        // Each colour group fetches the present colour, changes one part and sets it back, which
        // lets method, factor and packed colour arrive as separate groups.
        if (wood.isNull()) break;
        color = code == 278 ? wood->color1() : wood->color2();
        color.setMethod(method);
        if (code == 278) wood->setColor1(color);
        else wood->setColor2(color);
        break;
      }
      case 280: case 281: {
        const OdInt32 method = filer->readInt16();
        if (marble.isNull()) break;
        color = code == 280 ? marble->color1() : marble->color2();
        color.setMethod(method);
        if (code == 280) marble->setColor1(color);
        else marble->setColor2(color);
        break;
      }
      // Wood's factors (140, 141) are doubles and its packed colours (95, 96) are 32-bit integers,
      // so the code decides which read is made. Code 96, for example, is the second colour's
      // packed value: second is true and factor is false.
      case 140: case 141: case 95: case 96: {
        const bool second = code == 141 || code == 96;
        const bool factor = code == 140 || code == 141;
        const double value = factor ? filer->readDouble() : 0.0;
        const OdInt32 packed = factor ? 0 : filer->readInt32();
        if (wood.isNull()) break;
        color = second ? wood->color2() : wood->color1();
        if (factor) color.setFactor(value);
        else color.setColor(OdUInt32(packed));
        if (second) wood->setColor2(color);
        else wood->setColor1(color);
        break;
      }
      case 145: case 146: case 97: case 98: {
        const bool second = code == 146 || code == 98;
        const bool factor = code == 145 || code == 146;
        const double value = factor ? filer->readDouble() : 0.0;
        const OdInt32 packed = factor ? 0 : filer->readInt32();
        if (marble.isNull()) break;
        color = second ? marble->color2() : marble->color1();
        if (factor) color.setFactor(value);
        else color.setColor(OdUInt32(packed));
        if (second) marble->setColor2(color);
        else marble->setColor1(color);
        break;
      }
      case 142: case 143: case 144: {
        const double value = filer->readDouble();
        if (wood.isNull()) break;
        if (code == 142) wood->setNoiseAmplitude(value);
        else if (code == 143) wood->setRingFrequency(value);
        else wood->setRingSpacing(value);
        break;
      }
      case 147: case 148: {
        const double value = filer->readDouble();
        if (marble.isNull()) break;
        if (code == 147) marble->setTurbulenceAmplitude(value);
        else marble->setNoiseScale(value);
        break;
      }
      default:
        if (untilOther) {
          // In the round-trip chain a wood diffuse map ends when the specular source group, 77,
          // turns up. Pushing it back lets completeLoad find that 77 as the start of the next
          // channel.
          filer->pushBack();
          return wood.isNull() ? OdGiMaterialTexturePtr(marble) : OdGiMaterialTexturePtr(wood);
        }
        break;
    }
  }
  return wood.isNull() ? OdGiMaterialTexturePtr(marble) : OdGiMaterialTexturePtr(wood);
}

// Tells the two layouts of a channel's texture record apart: wood and marble begin with the
// channel's source group, while a generic definition begins with a code of odDbWriteDxfVariant,
// none of which is a source code.
bool isSourceCode(int code)
{
  for (int channel = 0; channel < kMaterialChannels; ++channel)
    if (materialChannelSourceCode(channel) == code) return true;
  return false;
}
}  // namespace

// Works on m_stored, refreshed from m_working channel by channel, so that textures can be moved
// out of the maps to be filed while the working maps keep them. The channel loop has to come
// first: the tiling and round-trip steps read m_stored as it leaves it.
void OdDbMaterialImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  const bool modern = version > kDbRelease12;
  for (int channel = 0; channel < kMaterialChannels; ++channel) {
    OdGiMaterialMap& map = m_stored[channel];
    map = m_working[channel];
    const OdGiMaterialTexturePtr texture = map.texture();
    // A map marked procedural but without a texture has nothing to move out, and its source stays
    // as it is.
    const bool procedural = map.source() == OdGiMaterialMap::kProcedural && !texture.isNull();
    if (modern) {
      // Any earlier record goes first, so a channel that is no longer procedural does not keep a
      // texture from a previous save or load.
      removeEntry(object, OdString(materialChannelName(channel)));
      const OdGiGenericTexture* generic = dynamic_cast<const OdGiGenericTexture*>(texture.get());
      // A generic texture goes to a record on any channel, wood and marble on any channel but
      // diffuse. A wood diffuse map therefore stays in m_stored, while a marble bump map becomes a
      // record of 300, 179, 277 and the marble groups.
      if (procedural && (generic || channel != kMaterialDiffuse)) {
        OdDbXrecordPtr record = object->getOrCreateXrecord(OdString(materialChannelName(channel)), 1);
        OdSmartPtr<OdDbXrecDxfFiler> filer = OdDbXrecDxfFiler::create(record.get(), database());
        filer->writeString(300, OdString(kContainer));
        if (generic) {
          odDbWriteDxfVariant(filer.get(), *generic->definition());
        } else if (const OdGiProceduralTexture* own = dynamic_cast<const OdGiProceduralTexture*>(texture.get())) {
          // The load does not use this group's value; its code is what marks the record as wood or
          // marble rather than generic.
          filer->writeInt16(materialChannelSourceCode(channel), OdGiMaterialMap::kProcedural);
          filer->writeInt16(277, OdInt16(own->type()));
          writeWoodOrMarble(filer.get(), own);
        }
        // With the texture in its record, the stored map is filed as a plain file map.
        // completeLoad makes the working map procedural again when it finds the record.
        map.setTexture(nullptr);
        map.setSource(OdGiMaterialMap::kFile);
      }
    } else if (procedural) {
      // For release 12 and earlier no record is written, so the texture is left out of the save
      // altogether; the working map still has it.
      map.setTexture(nullptr);
      map.setSource(OdGiMaterialMap::kFile);
    }
  }
  if (modern) {
    for (int channel = 0; channel < kMaterialChannels; ++channel) {
      // A tiling record the file held goes back with the tilings of the time, under its handle
      // (the load reads it and leaves it in place); one that was taken out since is made anew.
      OdDbXrecordPtr record = findXrecord(object, tileKey(channel));
      const OdGiMapperData& mapper = m_stored[channel].mapper();
      // Nothing is written when the tilings are equal, the file held no record and none exists
      // now. With uTiling 1 and vTiling 2, or with the channel's bit set in m_tilingRead, the
      // record is written.
      if (mapper.uTiling == mapper.vTiling && (m_tilingRead & (1u << channel)) == 0 && record.isNull()) {
        removeEntry(object, tileKey(channel));
        continue;
      }
      if (record.isNull()) {
        // The key may still be taken by an entry that is not an xrecord, which findXrecord reports
        // as null.
        removeEntry(object, tileKey(channel));
        record = object->getOrCreateXrecord(tileKey(channel), 1);
      } else {
        // Emptying the record in place keeps its handle and leaves no old groups beside the two
        // new ones.
        record->setFromRbChain(nullptr, database());
      }
      OdSmartPtr<OdDbXrecDxfFiler> filer = OdDbXrecDxfFiler::create(record.get(), database());
      filer->writeInt16(270, OdInt16(mapper.uTiling));
      filer->writeInt16(271, OdInt16(mapper.vTiling));
    }
    // Removed even when m_advanced is false, so that no record with outdated values stays behind.
    removeEntry(object, OdString(kAdvanced));
    if (m_advanced) {
      OdDbXrecordPtr record = object->getOrCreateXrecord(OdString(kAdvanced), 1);
      OdSmartPtr<OdDbXrecDxfFiler> filer = OdDbXrecDxfFiler::create(record.get(), database());
      // The load picks these values by code, so their order is free, but each code must be unique
      // within the record. Codes have meaning per record: 273 is the final gather here and the
      // refraction map's source in the round-trip record.
      filer->writeDouble(460, m_colorBleedScale);
      filer->writeDouble(461, m_indirectBumpScale);
      filer->writeDouble(462, m_reflectanceScale);
      filer->writeDouble(463, m_transmittanceScale);
      filer->writeBool(290, m_twoSided);
      filer->writeInt16(270, OdInt16(m_luminanceMode));
      filer->writeDouble(464, m_luminance);
      filer->writeBool(293, m_anonymous);
      filer->writeInt16(272, OdInt16(m_globalIllumination));
      filer->writeInt16(273, OdInt16(m_finalGather));
    }
  }
  if (version >= kDbRelease13Early && version <= kDbRelease2004 && OdDbAccess::saveRoundTrip(database())) {
    OdDbXrecordPtr record = object->getOrCreateXrecord(OdString(kRoundTrip), 1);
    // The record may exist from before; without emptying it, old groups could stand beside the new
    // chain.
    record->setFromRbChain(nullptr, database());
    OdSmartPtr<OdDbXrecDxfFiler> filer = OdDbXrecDxfFiler::create(record.get(), database());
    filer->writeString(102, OdString(kRoundTripMarker));
    // From here the order is fixed, because completeLoad asks for each code in turn. The two 149
    // groups differ by position alone: self-illumination first, then reflectivity.
    filer->writeDouble(148, m_translucence);
    filer->writeDouble(149, m_selfIllumination);
    filer->writeDouble(149, m_reflectivity);
    filer->writeInt32(93, m_illuminationModel);
    filer->writeInt32(94, m_channelFlags);
    filer->writeInt8(282, OdInt8(m_mode));
    // All six sources go out in channel order, as the load expects. Textures moved to channel
    // records already show here as file maps, so just a wood or marble diffuse map adds its
    // groups. This must run before the diffuse source is reset at the end of the method, or the
    // chain would lose the procedural source.
    for (int channel = 0; channel < kMaterialChannels; ++channel) {
      const OdGiMaterialMap& map = m_stored[channel];
      filer->writeInt16(materialChannelSourceCode(channel), OdInt16(map.source()));
      const OdGiMaterialTexturePtr texture = map.texture();
      const OdGiProceduralTexture* procedural = dynamic_cast<const OdGiProceduralTexture*>(texture.get());
      if (channel == kMaterialDiffuse && map.source() == OdGiMaterialMap::kProcedural && procedural) {
        filer->writeInt16(277, OdInt16(procedural->type()));
        writeWoodOrMarble(filer.get(), procedural);
      }
    }
  }
  // The base class step comes last in a save and first in a load.
  OdDbObjectImpl::prepareForSave(object, saveType, version);
  // Before 2007 a file holds no procedural diffuse map: the texture stays for the round trip.
  if (version <= kDbRelease2004 && m_stored[kMaterialDiffuse].source() == OdGiMaterialMap::kProcedural)
    m_stored[kMaterialDiffuse].setSource(OdGiMaterialMap::kFile);
}

// The steps depend on their order: round-trip values and tilings go into m_stored, syncWorkingMaps
// then takes them to the working maps, and the textures from the channel records are set on the
// working maps last.
void OdDbMaterialImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbObjectImpl::completeLoad(object, loadType, version);
  // Without an extension dictionary there are no records to take back, but the working maps must
  // still follow what the file gave.
  if (object->extensionDictionary().isNull()) {
    syncWorkingMaps();
    return;
  }
  if (version <= kDbRelease2004) {
    if (OdDbXrecordPtr record = findXrecord(object, OdString(kRoundTrip)); !record.isNull()) {
      OdSmartPtr<OdDbXrecDxfFiler> filer = OdDbXrecDxfFiler::create(record.get(), database());
      bool found = false;
      while (!found && !filer->atEndOfData()) {
        const int code = filer->nextCode();
        // The string is read for group 102 alone; groups before the marker are passed over.
        found = code == 102 && filer->readString() == OdString(kRoundTripMarker);
      }
      // Each value must come with its code; another code stops the reading and keeps the record.
      auto next = [&filer](int code) {
        if (filer->atEndOfData()) return false;
        if (filer->nextCode() == code) return true;
        filer->pushBack();
        return false;
      };
      // Once next() fails, whole turns false and every later read is skipped. If a chain holds
      // 148, one 149 and then 93, translucence and self-illumination are set, the reflectivity and
      // all after it keep their values, and the record stays in the dictionary.
      bool whole = found;
      if (whole && (whole = next(148))) m_translucence = filer->readDouble();
      if (whole && (whole = next(149))) m_selfIllumination = filer->readDouble();
      if (whole && (whole = next(149))) m_reflectivity = filer->readDouble();
      if (whole && (whole = next(93))) m_illuminationModel = filer->readInt32();
      if (whole && (whole = next(94))) m_channelFlags = filer->readInt32();
      if (whole && (whole = next(282))) m_mode = filer->readInt8();
      for (int channel = 0; whole && channel < kMaterialChannels; ++channel) {
        if (!(whole = next(materialChannelSourceCode(channel)))) break;
        OdGiMaterialMap& map = m_stored[channel];
        map.setSource(filer->readInt16());
        // A procedural source is followed by its texture groups. The reader stops at the next
        // channel's source group and leaves it for the next pass.
        if (map.source() == OdGiMaterialMap::kProcedural)
          map.setTexture(readWoodOrMarble(filer.get(), filer.get(), true).get());
      }
      // The filer and the record are let go before removeEntry opens the same entry for write.
      filer.release();
      if (whole) {
        record.release();
        removeEntry(object, OdString(kRoundTrip));
      }
    }
  }
  if (OdDbXrecordPtr record = findXrecord(object, OdString(kAdvanced)); !record.isNull()) {
    OdSmartPtr<OdDbXrecDxfFiler> filer = OdDbXrecDxfFiler::create(record.get(), database());
    // Codes may come in any order and unknown ones are skipped; a value whose code is absent keeps
    // what it had.
    while (!filer->atEndOfData()) {
      switch (filer->nextCode()) {
        case 460: m_colorBleedScale = filer->readDouble(); break;
        case 461: m_indirectBumpScale = filer->readDouble(); break;
        case 462: m_reflectanceScale = filer->readDouble(); break;
        case 463: m_transmittanceScale = filer->readDouble(); break;
        case 464: m_luminance = filer->readDouble(); break;
        case 290: m_twoSided = filer->readBool(); break;
        case 293: m_anonymous = filer->readBool(); break;
        case 270: m_luminanceMode = filer->readInt16(); break;
        case 272: m_globalIllumination = filer->readInt16(); break;
        case 273: m_finalGather = filer->readInt16(); break;
        default: break;
      }
    }
    // Set for any record found, so the next save writes all ten values again although the record
    // is removed here.
    m_advanced = true;
    filer.release();
    record.release();
    removeEntry(object, OdString(kAdvanced));
  }
  for (int channel = 0; channel < kMaterialChannels; ++channel) {
    OdDbXrecordPtr record = findXrecord(object, tileKey(channel));
    if (record.isNull()) continue;
    OdSmartPtr<OdDbXrecDxfFiler> filer = OdDbXrecDxfFiler::create(record.get(), database());
    OdGiMapperData& mapper = m_stored[channel].mapper();
    while (!filer->atEndOfData()) {
      const int code = filer->nextCode();
      if (code == 270) mapper.uTiling = filer->readInt16();
      else if (code == 271) mapper.vTiling = filer->readInt16();
    }
    // Channel 4 sets bit 16. prepareForSave tests the same bit to write the record even when both
    // tilings are equal.
    m_tilingRead = OdUInt8(m_tilingRead | (1u << channel));
    // The record stays where the file had it, under its handle: a save writes it again with
    // the tilings of the time.
  }
  // Must stand between the tilings and the textures: earlier, the working maps would miss the
  // tilings; later, the stored maps would replace the textures set below.
  syncWorkingMaps();
  for (int channel = 0; channel < kMaterialChannels; ++channel) {
    const OdString key(materialChannelName(channel));
    OdDbXrecordPtr record = findXrecord(object, key);
    if (record.isNull()) continue;
    OdSmartPtr<OdDbXrecDxfFiler> filer = OdDbXrecDxfFiler::create(record.get(), database());
    bool container = false;
    while (!container && !filer->atEndOfData()) {
      const int code = filer->nextCode();
      container = code == 300 && filer->readString() == OdString(kContainer);
    }
    // A record without a texture is not the material's: the save's steps take the channel's
    // entry out, and the record goes back in as read.
    if (!container) {
      odDbKeepReadRecord(object, key, record.get());
      continue;
    }
    OdGiMaterialTexturePtr texture;
    if (!filer->atEndOfData()) {
      const int code = filer->nextCode();
      // The code is just looked at to choose the reader; pushed back, it is the first group that
      // reader sees.
      filer->pushBack();
      if (isSourceCode(code)) {
        // The rest of the record belongs to this one texture, so other codes, such as the leading
        // source group, are skipped instead of ending the reading.
        texture = readWoodOrMarble(filer.get(), filer.get(), false);
      } else {
        OdGiVariantPtr definition = OdRxObjectImpl<OdGiVariant>::createObject();
        odDbReadDxfVariant(filer.get(), *definition, 0);
        OdGiGenericTexturePtr generic = OdGiGenericTexture::createObject();
        generic->setDefinition(definition.get());
        texture = generic;
      }
    }
    m_working[channel].setTexture(texture.get());
    m_working[channel].setSource(OdGiMaterialMap::kProcedural);
    filer.release();
    record.release();
    // The texture now lives in the working map, and the next save builds the record anew from it.
    removeEntry(object, key);
  }
}
