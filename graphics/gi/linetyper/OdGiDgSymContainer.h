// OdGiDgSymContainer: the recording of one point symbol of a design-file linetype: its geometry
// as a geometry recorder keeps it (shapes, raster images and metafiles left out: a symbol does
// not draw them) and, between the geometry records, records of the trait changes it made.
#pragma once
#include "graphics/conveyor/OdGiGeometryRecorder.h"

class OdGiDgSymContainer : public OdGiGeometryRecorder
{
public:
  // The opcode of a trait record; not one of the geometry records'.
  enum { kTraitRecord = 19 };
  // Trait kinds, also the bits of traitFlags().
  enum TraitKind : OdUInt32 {
    kColor = 0x1,
    kFillType = 0x8,
    kLineWeight = 0x10,
    kDrawFlags = 0x1000,
    kSecondaryColor = 0x20000
  };
  // The payload tags of a colour record.
  enum : OdUInt16 { kColorIndexTag = 0x10, kTrueColorTag = 0x20 };

  void emitShape(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, OdInt32, const OdGiTextStyle*,
                 const OdGeVector3d*) override
  {
  }
  void emitRasterImage(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiRasterImage*,
                       const OdGePoint2d*, OdUInt32, bool, double, double, double) override
  {
  }
  void emitMetafile(const OdGePoint3d&, const OdGeVector3d&, const OdGeVector3d&, const OdGiMetafile*, bool,
                    bool) override
  {
  }

  // The kinds the recorded symbol set.
  OdUInt32 traitFlags() const { return m_traitFlags; }
  // A trait record: its opcode, kind and 32-bit value.
  void writeTrait(TraitKind kind, OdUInt32 value)
  {
    writeHead(kind);
    writeBytes(&value, sizeof value);
  }
  // A colour record by index.
  void writeColorIndex(OdUInt16 index)
  {
    writeHead(kColor);
    const OdUInt16 payload[2] = {kColorIndexTag, index};
    writeBytes(payload, sizeof payload);
  }
  // A colour record by true colour (the packed value).
  void writeTrueColor(OdUInt32 value)
  {
    writeHead(kColor);
    const OdUInt16 tag = kTrueColorTag;
    writeBytes(&tag, sizeof tag);
    writeBytes(&value, sizeof value);
  }

private:
  void writeHead(TraitKind kind)
  {
    const OdInt32 head[2] = {kTraitRecord, OdInt32(kind)};
    writeBytes(head, sizeof head);
    m_traitFlags |= kind;
  }
  OdUInt32 m_traitFlags = 0;
};
