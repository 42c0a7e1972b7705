// The encodings of a generic texture's definition in DWG and DXF.
#include "database/objects/OdDbMaterialTextureIo.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFiler.h"
#include "database/filing/OdDbXrecDxfFiler.h"
#include "database/objects/OdCmColor.h"
#include "runtime/gi/OdGiMaterialColor.h"
#include "runtime/OdRxObjectImpl.h"

// Writes the kind as 16 bits, then the value in that kind's form; odDbReadDwgVariant reads the
// same sequence. Integers go out as 16 bits, so values from -32768 to 32767 come back unchanged.
// Kinds outside the switch write nothing after the kind.
void odDbWriteDwgVariant(DwgWriter& io, const OdGiVariant& value)
{
  io.int16(OdInt16(value.type()));
  switch (value.type()) {
    case OdGiVariant::kBoolean: io.boolean(value.asBoolean()); break;
    case OdGiVariant::kInt: io.int16(OdInt16(value.asInt())); break;
    case OdGiVariant::kDouble: io.real(value.asDouble()); break;
    case OdGiVariant::kColor: {
      OdCmColor color;
      color.setColor(value.asColor().color());
      io.color(color);
      break;
    }
    case OdGiVariant::kString: io.text(value.asString()); break;
    case OdGiVariant::kTable: {
      // The count stands before the elements, so the defined ones are counted in a first pass.
      // Both loops must skip the same elements: of three with one undefined, the count is 2 and
      // two name and value pairs follow, and any mismatch would shift everything read after it.
      const int count = value.getElemCount();
      OdInt16 defined = 0;
      OdString name;
      for (int i = 0; i < count; ++i) {
        const OdGiVariant* element = value.getElem(i, name);
        if (element && element->type() != OdGiVariant::kUndefined) ++defined;
      }
      io.int16(defined);
      for (int i = 0; i < count; ++i) {
        const OdGiVariant* element = value.getElem(i, name);
        if (!element || element->type() == OdGiVariant::kUndefined) continue;
        io.text(name);
        odDbWriteDwgVariant(io, *element);
      }
      break;
    }
    default: break;
  }
}

// The depth is the number of tables around this value. It limits tables alone, as simple kinds do
// not recurse. An unknown kind consumes nothing more and leaves the value as it came in.
void odDbReadDwgVariant(DwgReader& io, OdGiVariant& value, int depth)
{
  OdInt16 kind = 0;
  io.int16(kind);
  switch (kind) {
    case OdGiVariant::kBoolean: {
      bool flag = false;
      io.boolean(flag);
      value.set(flag);
      break;
    }
    case OdGiVariant::kInt: {
      OdInt16 number = 0;
      io.int16(number);
      value.set(OdInt32(number));
      break;
    }
    case OdGiVariant::kDouble: {
      double number = 0.0;
      io.real(number);
      value.set(number);
      break;
    }
    case OdGiVariant::kColor: {
      OdCmColor color;
      io.color(color);
      OdCmEntityColor entityColor;
      entityColor.setColor(color.color());
      value.set(entityColor);
      break;
    }
    case OdGiVariant::kString: {
      OdString text;
      io.text(text);
      value.set(text);
      break;
    }
    case OdGiVariant::kTable: {
      if (depth >= kMaterialVariantMaxDepth) {
        // Bounds the recursion, so nested tables in a damaged file cannot exhaust the stack; the
        // failed status also ends the loops of the tables around this one.
        io.fail(eObjectImproperlyRead, __LINE__);
        return;
      }
      // An element takes at least its name's length and its kind.
      OdUInt32 count = 0;
      if (!io.count16(count, 32)) return;
      // The status is checked on each pass, so an error inside an element stops the table instead
      // of reading on from a wrong position.
      for (OdUInt32 i = 0; i < count && io.status() == eOk; ++i) {
        OdString name;
        io.text(name);
        OdGiVariantPtr element = OdRxObjectImpl<OdGiVariant>::createObject();
        odDbReadDwgVariant(io, *element, depth + 1);
        value.setElem(name, *element);
      }
      break;
    }
    default: break;
  }
}

// The end of the object's data, or of the xrecord's (whose filer has no object end).
static bool atEnd(OdDbDxfFiler* filer)
{
  if (OdDbXrecDxfFiler* xrecord = dynamic_cast<OdDbXrecDxfFiler*>(filer)) return xrecord->atEndOfData();
  return filer->atEndOfObjectData();
}

// No kind is written, since the group code tells it. A table is a run of 300 names, each followed
// by its value, closed by a 292: one element "Scale" of 1.5 gives 300 "Scale", 469 1.5, 292.
void odDbWriteDxfVariant(OdDbDxfFiler* filer, const OdGiVariant& value)
{
  switch (value.type()) {
    case OdGiVariant::kBoolean: filer->writeBool(291, value.asBoolean()); break;
    case OdGiVariant::kInt: filer->writeInt16(271, OdInt16(value.asInt())); break;
    case OdGiVariant::kDouble: filer->writeDouble(469, value.asDouble()); break;
    case OdGiVariant::kColor: {
      OdCmColor color;
      color.setColor(value.asColor().color());
      color.writeDxf(filer, 0);
      // Closes the colour. The reader takes this 291 as part of the colour, not as a boolean
      // value.
      filer->writeBool(291, false);
      break;
    }
    case OdGiVariant::kString: filer->writeString(301, value.asString()); break;
    case OdGiVariant::kTable: {
      const int count = value.getElemCount();
      OdString name;
      for (int i = 0; i < count; ++i) {
        const OdGiVariant* element = value.getElem(i, name);
        if (!element || element->type() == OdGiVariant::kUndefined) continue;
        filer->writeString(300, name);
        odDbWriteDxfVariant(filer, *element);
      }
      filer->writeBool(292, false);
      break;
    }
    default: break;
  }
}

// A simple value returns after its group, while a 300 adds an element and goes on until 292 or the
// end of the data. For 300 "A", 300 "B", 469 2.0, 292, 292, the first 292 ends table A, which
// holds B, and the second ends the outer table.
void odDbReadDxfVariant(OdDbDxfFiler* filer, OdGiVariant& value, int depth)
{
  while (!atEnd(filer)) {
    const int code = filer->nextCode();
    switch (code) {
      case 62:
      case 420:
      case 430: {
        // The colour's index, true-colour and name groups in any order, then its 291. Read
        // group by group: the xrecord filer has no object end for the colour's own reader.
        OdUInt32 packed = 0xC3000007;
        // The start value equals what a 62 of 7 would give, and stands if a name group comes
        // alone. A later group replaces an earlier one: 62 with 5 gives 0xC3000005, and a 420 with
        // 0xFF8000 after it gives 0xC2FF8000. The 16-bit cast and the mask keep the value out of
        // the top byte.
        for (int group = code;;) {
          if (group == 62) packed = 0xC3000000 | OdUInt16(filer->readInt16());
          else if (group == 420) packed = 0xC2000000 | (OdUInt32(filer->readInt32()) & 0xFFFFFF);
          else if (group == 430) filer->readString();
          else {
            filer->readBool();
            break;
          }
          if (atEnd(filer)) break;
          group = filer->nextCode();
          // A colour may lack its closing 291. The foreign group is then pushed back, so the
          // caller reads it as the next name or table end.
          if (group != 420 && group != 430 && group != 291) {
            filer->pushBack();
            break;
          }
        }
        OdCmEntityColor entityColor;
        entityColor.setColor(packed);
        value.set(entityColor);
        return;
      }
      case 271: value.set(OdInt32(filer->readInt16())); return;
      case 291: value.set(filer->readBool()); return;
      case 301: value.set(filer->readString()); return;
      case 469: value.set(filer->readDouble()); return;
      // Ends a table and returns to the level above. A table without elements reaches this at
      // once, and the value stays as it came in.
      case 292: filer->readBool(); return;
      case 300: {
        const OdString name = filer->readString();
        // At the depth limit the name has been read and the value ends here without an error,
        // whereas the DWG reader reports a failure.
        if (depth >= kMaterialVariantMaxDepth) return;
        OdGiVariantPtr element = OdRxObjectImpl<OdGiVariant>::createObject();
        odDbReadDxfVariant(filer, *element, depth + 1);
        value.setElem(name, *element);
        break;
      }
      default: break;  // the value is skipped by the next nextCode()
    }
  }
}

// Writes one colour as method, factor and packed value under the caller's three codes, for example
// 278, 140 and 95 for wood's first colour.
void odDbWriteMaterialColorGroups(OdDbDxfFiler* filer, int methodCode, int factorCode, int valueCode,
                                  const OdGiMaterialColor& color, bool methodAsByte)
{
  if (methodAsByte) filer->writeUInt8(methodCode, OdUInt8(color.method()));
  else filer->writeUInt16(methodCode, OdUInt16(color.method()));
  filer->writeDouble(factorCode, color.factor());
  // The unsigned packed colour travels as a signed 32-bit integer; readWoodOrMarble casts it back,
  // which restores the same bits.
  filer->writeInt32(valueCode, OdInt32(color.color()));
}
