// OdDbMaterial: the DWG sequence and the DXF table, with the encodings of the material's
// colours, maps, procedural textures and generic texture definitions.
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/objects/OdCmColor.h"
#include "runtime/OdRxObjectImpl.h"
#include "database/objects/OdDbMaterialImpl.h"
#include "database/objects/OdDbMaterialTextureIo.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/gi/OdGiGenericTexture.h"
#include "runtime/gi/OdGiMarbleTexture.h"
#include "runtime/gi/OdGiWoodTexture.h"

// ---- DWG ----------------------------------------------------------------------------------

namespace
{
// uint8 method, double factor, and the packed value only for an overriding colour.
template <class Io, class Color>
void fileColor(Io& io, Color& color)
{
  if constexpr (Io::kReading) {
    OdInt32 method = 0;
    double factor = 1.0;
    io.uint8(method);
    io.real(factor);
    color.setMethod(method);
    color.setFactor(factor);
    if (method == OdGiMaterialColor::kOverride) {
      OdInt32 packed = 0;
      io.int32(packed);
      color.setColor(OdUInt32(packed));
    }
  } else {
    // The value follows the method byte as the reader sees it: a method out of the byte's
    // range (from a damaged record of another form) is filed as its low byte throughout.
    const OdUInt8 method = OdUInt8(color.method());
    io.uint8(method);
    io.real(color.factor());
    if (method == OdGiMaterialColor::kOverride) io.int32(OdInt32(color.color()));
  }
}

// Projection, tiling (the second direction only for filers other than files, whose files keep
// it in a "TILE" xrecord) and automatic transform as bytes, then the 16 transform values.
template <class Io, class Mapper>
void fileMapper(Io& io, Mapper& mapper)
{
  io.uint8(mapper.projection);
  io.uint8(mapper.uTiling);
  if (!io.isFile()) io.uint8(mapper.vTiling);
  else io.onRead(mapper, [](auto& m) { m.vTiling = m.uTiling; });
  io.uint8(mapper.autoTransform);
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) io.real(mapper.transform.entry[row][column]);
}

// The type, then the texture's data. A map without a procedural texture writes the type -1,
// which reads back as no texture. The definition of a generic texture goes only to filers other
// than files, which never hold it in the map (their saves keep it in an xrecord).
void writeDwgTexture(DwgWriter& io, const OdGiMaterialMap& map)
{
  const OdGiMaterialTexturePtr texture = map.texture();
  const OdGiProceduralTexture* procedural = dynamic_cast<const OdGiProceduralTexture*>(texture.get());
  if (!procedural) {
    io.int16(-1);
    return;
  }
  io.int16(OdInt16(procedural->type()));
  if (const OdGiWoodTexture* wood = dynamic_cast<const OdGiWoodTexture*>(procedural)) {
    fileColor(io, wood->color1());
    fileColor(io, wood->color2());
    io.real(wood->noiseAmplitude());
    io.real(wood->ringFrequency());
    io.real(wood->ringSpacing());
  } else if (const OdGiMarbleTexture* marble = dynamic_cast<const OdGiMarbleTexture*>(procedural)) {
    fileColor(io, marble->color1());
    fileColor(io, marble->color2());
    io.real(marble->turbulenceAmplitude());
    io.real(marble->noiseScale());
  } else if (const OdGiGenericTexture* generic = dynamic_cast<const OdGiGenericTexture*>(procedural)) {
    if (!io.isFile()) odDbWriteDwgVariant(io, *generic->definition());
  }
}

void readDwgTexture(DwgReader& io, OdGiMaterialMap& map)
{
  OdInt16 type = 0;
  io.int16(type);
  OdGiMaterialTexturePtr texture;
  if (type == OdGiProceduralTexture::kWood) {
    OdGiWoodTexturePtr wood = OdGiWoodTexture::createObject();
    OdGiMaterialColor color;
    fileColor(io, color);
    wood->setColor1(color);
    fileColor(io, color);
    wood->setColor2(color);
    double value = 0.0;
    io.real(value);
    wood->setNoiseAmplitude(value);
    io.real(value);
    wood->setRingFrequency(value);
    io.real(value);
    wood->setRingSpacing(value);
    texture = wood;
  } else if (type == OdGiProceduralTexture::kMarble) {
    OdGiMarbleTexturePtr marble = OdGiMarbleTexture::createObject();
    OdGiMaterialColor color;
    fileColor(io, color);
    marble->setColor1(color);
    fileColor(io, color);
    marble->setColor2(color);
    double value = 0.0;
    io.real(value);
    marble->setTurbulenceAmplitude(value);
    io.real(value);
    marble->setNoiseScale(value);
    texture = marble;
  } else if (type == OdGiProceduralTexture::kGeneric && !io.isFile()) {
    OdGiGenericTexturePtr generic = OdGiGenericTexture::createObject();
    OdGiVariantPtr definition = OdRxObjectImpl<OdGiVariant>::createObject();
    odDbReadDwgVariant(io, *definition, 0);
    generic->setDefinition(definition.get());
    texture = generic;
  }
  map.setTexture(texture.get());
}

// Blend factor, mapper, source byte, then the file name or the procedural texture.
template <class Io, class Map>
void fileMap(Io& io, Map& map)
{
  if constexpr (Io::kReading) {
    double blend = 1.0;
    io.real(blend);
    map.setBlendFactor(blend);
    fileMapper(io, map.mapper());
    OdInt32 source = 0;
    io.uint8(source);
    map.setSource(source);
    if (source == OdGiMaterialMap::kFile) {
      OdString name;
      io.text(name);
      map.setSourceFileName(name);
    } else if (source == OdGiMaterialMap::kProcedural) {
      readDwgTexture(io, map);
    }
  } else {
    io.real(map.blendFactor());
    fileMapper(io, map.mapper());
    // As for a colour's method: what follows is what the reader takes the byte for.
    const OdUInt8 source = OdUInt8(map.source());
    io.uint8(source);
    if (source == OdGiMaterialMap::kFile) io.text(map.sourceFileName());
    else if (source == OdGiMaterialMap::kProcedural) writeDwgTexture(io, map);
  }
}
}  // namespace

// File filers carry the stored maps, other filers the working maps (synchronised around the
// sequence by the entry points) and the advanced block.
template <class Io, class Self>
void OdDbMaterialImpl::fileDwg(Io& io, Self& d)
{
  io.text(d.m_name);
  io.text(d.m_description);
  fileColor(io, d.m_ambient);
  fileColor(io, d.m_diffuse);
  fileMap(io, d.m_stored[kMaterialDiffuse]);
  fileColor(io, d.m_specular);
  fileMap(io, d.m_stored[kMaterialSpecular]);
  io.real(d.m_glossFactor);
  fileMap(io, d.m_stored[kMaterialReflection]);
  io.real(d.m_opacityPercentage);
  fileMap(io, d.m_stored[kMaterialOpacity]);
  fileMap(io, d.m_stored[kMaterialBump]);
  io.real(d.m_refractionIndex);
  fileMap(io, d.m_stored[kMaterialRefraction]);
  if (io.version() > kDbRelease2004) {
    io.real(d.m_translucence);
    io.real(d.m_selfIllumination);
    io.real(d.m_reflectivity);
    io.int32(d.m_illuminationModel);
    io.int32(d.m_channelFlags);
    io.int32(d.m_mode);
  }
  if (!io.isFile()) {
    io.boolean(d.m_advanced);
    io.real(d.m_colorBleedScale);
    io.real(d.m_indirectBumpScale);
    io.real(d.m_reflectanceScale);
    io.real(d.m_transmittanceScale);
    io.boolean(d.m_twoSided);
    io.int16(d.m_luminanceMode);
    io.real(d.m_luminance);
    io.boolean(d.m_anonymous);
    io.int16(d.m_globalIllumination);
    io.int16(d.m_finalGather);
  }
}

OdResult OdDbMaterial::readDwgFields(OdDbDwgFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult common = OdDbObject::readDwgFields(filer);
  if (common != eOk) return common;
  DwgReader io(filer, this);
  OdDbMaterialImpl* impl = implOf(this);
  OdDbMaterialImpl::fileDwg(io, *impl);
  if (io.status() == eOk && !io.isFile()) impl->syncWorkingMaps();
  return io.status();
}

void OdDbMaterial::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbObject::writeDwgFields(filer);
  DwgWriter io(filer, this);
  const OdDbMaterialImpl* impl = readImpl(this);
  if (!io.isFile()) const_cast<OdDbMaterialImpl*>(impl)->syncStoredMaps();
  OdDbMaterialImpl::fileDwg(io, *impl);
}

// ---- DXF ----------------------------------------------------------------------------------

namespace
{
using MR = DxfRows<OdDbMaterialImpl>;

bool isFileFiler(OdDbDxfFiler* filer) { return filer->filerKind() == OdDbFiler::kFileFiler; }

// The group codes of a channel's map, by channel index.
struct MapCodes
{
  int blend, source, file, projection, tiling, autoTransform, transform;
};
const MapCodes kMapCodes[kMaterialChannels] = {
    {42, 72, 3, 73, 74, 75, 43},        {46, 77, 4, 78, 79, 170, 47},      {48, 171, 6, 172, 173, 174, 49},
    {141, 175, 7, 176, 177, 178, 142}, {143, 179, 8, 270, 271, 272, 144}, {146, 273, 9, 274, 275, 276, 147},
};

// ---- colours: method (opt 0), factor (opt 1.0), the value only when it overrides.
template <int kMethod, int kFactor, int kValue, OdGiMaterialColor OdDbMaterialImpl::*kColor>
void writeColor(OdDbDxfFiler* filer, const OdDbMaterialImpl& d, const OdDbObject*)
{
  const OdGiMaterialColor& color = d.*kColor;
  filer->writeInt16Opt(kMethod, OdInt16(color.method()), 0);
  filer->writeDoubleOpt(kFactor, color.factor(), 1.0);
  if (color.method() == OdGiMaterialColor::kOverride) filer->writeInt32(kValue, OdInt32(color.color()));
}
template <OdGiMaterialColor OdDbMaterialImpl::*kColor>
void readColorMethod(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  (d.*kColor).setMethod(filer->readInt16());
}
template <OdGiMaterialColor OdDbMaterialImpl::*kColor>
void readColorFactor(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  (d.*kColor).setFactor(filer->readDouble());
}
template <OdGiMaterialColor OdDbMaterialImpl::*kColor>
void readColorValue(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  (d.*kColor).setColor(OdUInt32(filer->readInt32()));
}

// ---- transforms: nothing for the identity, else 16 groups of one code in row order.
void writeTransform(OdDbDxfFiler* filer, int code, const OdGeMatrix3d& transform)
{
  if (transform.isEqualTo(OdGeMatrix3d::kIdentity)) return;
  for (int row = 0; row < 4; ++row)
    for (int column = 0; column < 4; ++column) filer->writeDouble(code, transform.entry[row][column]);
}

// The current group is the first value; a run cut short by another group gives the identity,
// and that group is the caller's next.
void readTransform(OdDbDxfFiler* filer, int code, OdGeMatrix3d& transform)
{
  double values[16];
  values[0] = filer->readDouble();
  for (int i = 1; i < 16; ++i) {
    const bool atEnd = filer->atEndOfObjectData();
    if (atEnd || filer->nextCode() != code) {
      if (!atEnd) filer->pushBack();
      transform = OdGeMatrix3d::kIdentity;
      return;
    }
    values[i] = filer->readDouble();
  }
  for (int i = 0; i < 16; ++i) transform.entry[i / 4][i % 4] = values[i];
}

// ---- procedural textures.
// Written only for a procedural texture. Filers other than files get the channel first, and
// every value (they read by position); the generic definition goes only to them, as a file
// reader takes the groups of a definition for those of the material.
void writeDxfTexture(OdDbDxfFiler* filer, const OdGiMaterialMap& map, int channel)
{
  const OdGiMaterialTexturePtr texture = map.texture();
  const OdGiProceduralTexture* procedural = dynamic_cast<const OdGiProceduralTexture*>(texture.get());
  if (!procedural) return;
  const bool file = isFileFiler(filer);
  if (!file) {
    filer->writeBool(292, true);
    filer->writeInt16(277, OdInt16(channel));
  }
  filer->writeInt16(277, OdInt16(procedural->type()));
  auto number = [filer, file](int code, double value) {
    if (file) filer->writeDoubleOpt(code, value, 0.0);
    else filer->writeDouble(code, value);
  };
  if (const OdGiWoodTexture* wood = dynamic_cast<const OdGiWoodTexture*>(procedural)) {
    odDbWriteMaterialColorGroups(filer, 278, 460, 95, wood->color1(), false);
    odDbWriteMaterialColorGroups(filer, 279, 461, 96, wood->color2(), false);
    number(462, wood->noiseAmplitude());
    number(463, wood->ringFrequency());
    number(464, wood->ringSpacing());
  } else if (const OdGiMarbleTexture* marble = dynamic_cast<const OdGiMarbleTexture*>(procedural)) {
    odDbWriteMaterialColorGroups(filer, 280, 465, 97, marble->color1(), true);
    odDbWriteMaterialColorGroups(filer, 281, 466, 98, marble->color2(), true);
    number(466, marble->turbulenceAmplitude());
    number(467, marble->noiseScale());
  } else if (const OdGiGenericTexture* generic = dynamic_cast<const OdGiGenericTexture*>(procedural)) {
    if (!file) odDbWriteDxfVariant(filer, *generic->definition());
  }
}

// The next group's value by position (filers other than files).
double nextDouble(OdDbDxfFiler* filer)
{
  filer->nextCode();
  return filer->readDouble();
}
OdGiMaterialColor nextColorTriple(OdDbDxfFiler* filer)
{
  OdGiMaterialColor color;
  filer->nextCode();
  color.setMethod(OdInt32(filer->readUInt16()));
  color.setFactor(nextDouble(filer));
  filer->nextCode();
  color.setColor(OdUInt32(filer->readInt32()));
  return color;
}

// At a 277 group whose value is still unread (files), or before the type group (other
// filers, which read the whole texture by position). A file gets an empty wood or marble
// texture that its later groups fill, and no generic texture.
void readDxfTexture(OdDbDxfFiler* filer, OdGiMaterialMap& map)
{
  const bool file = isFileFiler(filer);
  if (!file) {
    if (filer->nextCode() != 277) {
      filer->pushBack();
      return;
    }
  }
  const OdInt16 type = filer->readInt16();
  if (!file && type == -1) return;
  OdGiMaterialTexturePtr texture;
  if (type == OdGiProceduralTexture::kWood) {
    OdGiWoodTexturePtr wood = OdGiWoodTexture::createObject();
    if (!file) {
      wood->setColor1(nextColorTriple(filer));
      wood->setColor2(nextColorTriple(filer));
      wood->setNoiseAmplitude(nextDouble(filer));
      wood->setRingFrequency(nextDouble(filer));
      wood->setRingSpacing(nextDouble(filer));
    }
    texture = wood;
  } else if (type == OdGiProceduralTexture::kMarble) {
    OdGiMarbleTexturePtr marble = OdGiMarbleTexture::createObject();
    if (!file) {
      marble->setColor1(nextColorTriple(filer));
      marble->setColor2(nextColorTriple(filer));
      marble->setTurbulenceAmplitude(nextDouble(filer));
      marble->setNoiseScale(nextDouble(filer));
    }
    texture = marble;
  } else if (type == OdGiProceduralTexture::kGeneric && !file) {
    OdGiGenericTexturePtr generic = OdGiGenericTexture::createObject();
    OdGiVariantPtr definition = OdRxObjectImpl<OdGiVariant>::createObject();
    odDbReadDxfVariant(filer, *definition, 0);
    generic->setDefinition(definition.get());
    texture = generic;
  }
  map.setTexture(texture.get());
}

// The diffuse map's texture of the class the separate groups of a file fill: 20 without a
// texture, the not-that-kind-of-class error for another class.
template <class Texture>
Texture* diffuseTexture(OdDbMaterialImpl& d)
{
  OdGiMaterialTexturePtr texture = d.m_stored[kMaterialDiffuse].texture();
  if (texture.isNull()) throw OdError(eNullObjectPointer);
  Texture* typed = dynamic_cast<Texture*>(texture.get());
  if (!typed) throw OdError_NotThatKindOfClass(texture->isA(), Texture::desc());
  return typed;
}

// A colour of the diffuse texture from a file: from 2007 files, its method (this group), factor
// and value (the next two groups, whatever their codes); older files leave it as it is.
OdGiMaterialColor fileColorTriple(OdDbDxfFiler* filer, const OdGiMaterialColor& current, bool methodAsByte)
{
  OdGiMaterialColor color = current;
  if (filer->fileVersion() <= kDbRelease2004) return color;
  color.setMethod(methodAsByte ? OdInt32(filer->readUInt8()) : OdInt32(filer->readUInt16()));
  color.setFactor(nextDouble(filer));
  filer->nextCode();
  color.setColor(OdUInt32(filer->readInt32()));
  return color;
}

void readWoodColor1(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  OdGiWoodTexture* wood = diffuseTexture<OdGiWoodTexture>(d);
  wood->setColor1(fileColorTriple(filer, wood->color1(), false));
}
void readWoodColor2(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  OdGiWoodTexture* wood = diffuseTexture<OdGiWoodTexture>(d);
  wood->setColor2(fileColorTriple(filer, wood->color2(), false));
}
void readMarbleColor1(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  OdGiMarbleTexture* marble = diffuseTexture<OdGiMarbleTexture>(d);
  marble->setColor1(fileColorTriple(filer, marble->color1(), true));
}
void readMarbleColor2(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  OdGiMarbleTexture* marble = diffuseTexture<OdGiMarbleTexture>(d);
  marble->setColor2(fileColorTriple(filer, marble->color2(), true));
}
void readNoiseAmplitude(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  diffuseTexture<OdGiWoodTexture>(d)->setNoiseAmplitude(filer->readDouble());
}
void readRingFrequency(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  diffuseTexture<OdGiWoodTexture>(d)->setRingFrequency(filer->readDouble());
}
void readRingSpacing(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  diffuseTexture<OdGiWoodTexture>(d)->setRingSpacing(filer->readDouble());
}
void readTurbulenceAmplitude(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  diffuseTexture<OdGiMarbleTexture>(d)->setTurbulenceAmplitude(filer->readDouble());
}
void readNoiseScale(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  diffuseTexture<OdGiMarbleTexture>(d)->setNoiseScale(filer->readDouble());
}
void readDiffuseTexture(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  if (isFileFiler(filer)) readDxfTexture(filer, d.m_stored[kMaterialDiffuse]);
  else filer->readInt16();  // other filers read their textures after a 292 group
}
// Other filers: the channel (the next group), then its texture. A channel outside 0 to 5
// has no map: its texture is read into a scratch map and dropped.
void readChannelTexture(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  filer->readBool();
  if (isFileFiler(filer)) return;
  filer->nextCode();
  const OdInt16 channel = filer->readInt16();
  OdGiMaterialMap scratch;
  readDxfTexture(filer, channel >= 0 && channel < kMaterialChannels ? d.m_stored[channel] : scratch);
}

// ---- maps: one row writes the channel's groups; a row per code reads them.
template <int C>
void writeMap(OdDbDxfFiler* filer, const OdDbMaterialImpl& d, const OdDbObject*)
{
  const MapCodes& codes = kMapCodes[C];
  const OdGiMaterialMap& map = d.m_stored[C];
  const OdInt16 sourceDefault = C == kMaterialRefraction ? 0 : 1;
  filer->writeDoubleOpt(codes.blend, map.blendFactor(), 1.0);
  if (C == kMaterialDiffuse && filer->fileVersion() > kDbRelease2004) filer->writeInt16(codes.source, OdInt16(map.source()));
  else filer->writeInt16Opt(codes.source, OdInt16(map.source()), sourceDefault);
  filer->writeStringOpt(codes.file, map.sourceFileName());
  const OdGiMapperData& mapper = map.mapper();
  filer->writeInt16Opt(codes.projection, OdInt16(mapper.projection), 1);
  if (isFileFiler(filer)) {
    filer->writeInt16Opt(codes.tiling, OdInt16(mapper.uTiling), 1);
  } else if (mapper.uTiling == mapper.vTiling) {
    filer->writeInt16Opt(codes.tiling, OdInt16(mapper.uTiling), 1);
    filer->writeInt16Opt(codes.tiling, OdInt16(mapper.vTiling), 1);
  } else {
    filer->writeInt16(codes.tiling, OdInt16(mapper.uTiling));
    filer->writeInt16(codes.tiling, OdInt16(mapper.vTiling));
  }
  filer->writeInt16Opt(codes.autoTransform, OdInt16(mapper.autoTransform), 1);
  writeTransform(filer, codes.transform, mapper.transform);
  const bool texture = C == kMaterialDiffuse ? filer->fileVersion() > kDbRelease2004 : !isFileFiler(filer);
  if (texture) writeDxfTexture(filer, map, C);
}
template <int C>
void readBlend(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  d.m_stored[C].setBlendFactor(filer->readDouble());
}
template <int C>
void readSource(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  d.m_stored[C].setSource(filer->readInt16());
}
template <int C>
void readFileName(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  d.m_stored[C].setSourceFileName(filer->readString());
}
template <int C>
void readProjection(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  d.m_stored[C].mapper().projection = filer->readInt16();
}
// A file keeps one direction (the other in a "TILE" xrecord); other filers both, in a row.
template <int C>
void readTiling(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  OdGiMapperData& mapper = d.m_stored[C].mapper();
  mapper.uTiling = filer->readInt16();
  mapper.vTiling = mapper.uTiling;
  if (!isFileFiler(filer) && !filer->atEndOfObjectData()) {
    filer->nextCode();
    mapper.vTiling = filer->readInt16();
  }
}
template <int C>
void readAutoTransform(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  d.m_stored[C].mapper().autoTransform = filer->readInt16();
}
template <int C>
void readTransformRow(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  readTransform(filer, kMapCodes[C].transform, d.m_stored[C].mapper().transform);
}

// ---- the advanced block of filers other than files, read by position from its 291.
void writeAdvanced(OdDbDxfFiler* filer, const OdDbMaterialImpl& d, const OdDbObject*)
{
  if (isFileFiler(filer)) return;
  filer->writeBool(291, d.m_advanced);
  filer->writeDouble(460, d.m_colorBleedScale);
  filer->writeDouble(461, d.m_indirectBumpScale);
  filer->writeDouble(462, d.m_reflectanceScale);
  filer->writeDouble(463, d.m_transmittanceScale);
  filer->writeBool(290, d.m_twoSided);
  filer->writeInt16(270, OdInt16(d.m_luminanceMode));
  filer->writeDouble(464, d.m_luminance);
  filer->writeBool(293, d.m_anonymous);
  filer->writeInt16(272, OdInt16(d.m_globalIllumination));
  filer->writeInt16(273, OdInt16(d.m_finalGather));
}
void readAdvanced(OdDbDxfFiler* filer, OdDbMaterialImpl& d, OdDbObject*)
{
  const bool advanced = filer->readBool();
  if (isFileFiler(filer)) return;
  d.m_advanced = advanced;
  d.m_colorBleedScale = nextDouble(filer);
  d.m_indirectBumpScale = nextDouble(filer);
  d.m_reflectanceScale = nextDouble(filer);
  d.m_transmittanceScale = nextDouble(filer);
  filer->nextCode();
  d.m_twoSided = filer->readBool();
  filer->nextCode();
  d.m_luminanceMode = filer->readInt16();
  d.m_luminance = nextDouble(filer);
  filer->nextCode();
  d.m_anonymous = filer->readBool();
  filer->nextCode();
  d.m_globalIllumination = filer->readInt16();
  filer->nextCode();
  d.m_finalGather = filer->readInt16();
}

#define KIT_MATERIAL_COLOR_ROWS(method, factor, value, member)                  \
  MR::custom(method, &readColorMethod<&OdDbMaterialImpl::member>,               \
             &writeColor<method, factor, value, &OdDbMaterialImpl::member>),    \
      MR::custom(factor, &readColorFactor<&OdDbMaterialImpl::member>, nullptr), \
      MR::custom(value, &readColorValue<&OdDbMaterialImpl::member>, nullptr)
#define KIT_MATERIAL_MAP_ROWS(C)                                                          \
  MR::custom(kMapCodes[C].blend, nullptr, &writeMap<C>),                                  \
      MR::custom(kMapCodes[C].blend, &readBlend<C>, nullptr),                             \
      MR::custom(kMapCodes[C].source, &readSource<C>, nullptr),                           \
      MR::custom(kMapCodes[C].file, &readFileName<C>, nullptr),                           \
      MR::custom(kMapCodes[C].projection, &readProjection<C>, nullptr),                   \
      MR::custom(kMapCodes[C].tiling, &readTiling<C>, nullptr),                           \
      MR::custom(kMapCodes[C].autoTransform, &readAutoTransform<C>, nullptr),             \
      MR::custom(kMapCodes[C].transform, &readTransformRow<C>, nullptr)

// Custom rows: a colour writes its three groups as one step (the value only for an overriding
// colour); a map writes its groups as one step and reads each by its code (the tiling and the
// transform take several groups of one code); the texture groups and the advanced block read
// their groups by position.
const DxfTable<OdDbMaterialImpl> kMaterialDxf(OD_T("AcDbMaterial"), {
    MR::field(1, &OdDbMaterialImpl::m_name),
    MR::field(2, &OdDbMaterialImpl::m_description).opt(),
    KIT_MATERIAL_COLOR_ROWS(70, 40, 90, m_ambient),
    KIT_MATERIAL_COLOR_ROWS(71, 41, 91, m_diffuse),
    KIT_MATERIAL_MAP_ROWS(kMaterialDiffuse),
    MR::field(44, &OdDbMaterialImpl::m_glossFactor).opt(0.5),
    KIT_MATERIAL_COLOR_ROWS(76, 45, 92, m_specular),
    KIT_MATERIAL_MAP_ROWS(kMaterialSpecular),
    KIT_MATERIAL_MAP_ROWS(kMaterialReflection),
    MR::field(140, &OdDbMaterialImpl::m_opacityPercentage).opt(1.0),
    KIT_MATERIAL_MAP_ROWS(kMaterialOpacity),
    KIT_MATERIAL_MAP_ROWS(kMaterialBump),
    MR::field(145, &OdDbMaterialImpl::m_refractionIndex).opt(1.0),
    KIT_MATERIAL_MAP_ROWS(kMaterialRefraction),
    MR::field(148, &OdDbMaterialImpl::m_translucence).opt(0.0).since(26),
    MR::field(149, &OdDbMaterialImpl::m_selfIllumination).opt(0.0).since(26),
    MR::field(468, &OdDbMaterialImpl::m_reflectivity).opt(0.0).since(26),
    MR::field(93, &OdDbMaterialImpl::m_illuminationModel).opt(0).since(26),
    MR::field(94, &OdDbMaterialImpl::m_channelFlags).opt(127).since(26),
    MR::field(282, &OdDbMaterialImpl::m_mode).opt(0).since(26),
    MR::custom(277, &readDiffuseTexture, nullptr),
    MR::custom(278, &readWoodColor1, nullptr),
    MR::custom(279, &readWoodColor2, nullptr),
    MR::custom(280, &readMarbleColor1, nullptr),
    MR::custom(281, &readMarbleColor2, nullptr),
    MR::custom(462, &readNoiseAmplitude, nullptr),
    MR::custom(463, &readRingFrequency, nullptr),
    MR::custom(464, &readRingSpacing, nullptr),
    MR::custom(466, &readTurbulenceAmplitude, nullptr),
    MR::custom(467, &readNoiseScale, nullptr),
    MR::custom(291, &readAdvanced, &writeAdvanced),
    MR::custom(292, &readChannelTexture, nullptr),
});
#undef KIT_MATERIAL_COLOR_ROWS
#undef KIT_MATERIAL_MAP_ROWS
}  // namespace

OdResult OdDbMaterial::readDxfFields(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  const OdResult common = OdDbObject::readDxfFields(filer);
  if (common != eOk) return common;
  OdDbMaterialImpl* impl = implOf(this);
  const OdResult read = kMaterialDxf.read(filer, *impl, this);
  if (read != eOk) return read;
  if (!isFileFiler(filer)) impl->syncWorkingMaps();
  return eOk;
}

void OdDbMaterial::writeDxfFields(OdDbDxfFiler* filer) const
{
  OdDbObject::writeDxfFields(filer);
  const OdDbMaterialImpl* impl = readImpl(this);
  if (!isFileFiler(filer)) const_cast<OdDbMaterialImpl*>(impl)->syncStoredMaps();
  kMaterialDxf.write(filer, *impl, this);
}
