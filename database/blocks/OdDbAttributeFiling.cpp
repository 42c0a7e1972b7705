// OdDbAttribute and OdDbAttributeDefinition filing: the attribute fields after the text's
// in DWG (the definition's prompt after them), the "AcDbAttribute" and
// "AcDbAttributeDefinition" subclasses of DXF and the whole R12 group lists.
#include <cmath>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbAttributeDefinitionImpl.h"
#include "database/blocks/OdDbAttributeImpl.h"
#include "database/blocks/OdDbMText.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filers/OdDbDwgFieldIo.h"
#include "database/filers/OdDbDxfFieldIo.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

namespace
{
using Impl = OdDbAttributeImpl;

void setGeneration(Impl& d, int flags) { d.m_generationFlags = OdUInt8((d.m_generationFlags & ~6) | (flags & 6)); }
// The four low flag bits of a file; the lock (bit 4) is filed apart.
void setFileFlags(Impl& d, int flags)
{
  d.m_attributeFlags = OdUInt8((d.m_attributeFlags & ~kOdDbAttributeFileBits) | (flags & kOdDbAttributeFileBits));
}
void setLocked(Impl& d, bool locked)
{
  d.m_attributeFlags = OdUInt8(locked ? (d.m_attributeFlags | kOdDbAttributeLocked) : (d.m_attributeFlags & ~kOdDbAttributeLocked));
}

template <class Io, class Self>
void fileDwg(Io& io, Self& d, OdDbObject* attribute)
{
  const int version = io.version();
  if (version > 27) io.uint8(d.m_versionNumber);
  io.text(d.m_tag);
  io.int16(d.m_fieldLength);
  OdUInt8 flags = OdUInt8(d.m_attributeFlags & kOdDbAttributeFileBits);
  io.uint8(flags);
  if constexpr (Io::kReading) setFileFlags(d, flags);
  if (version <= 25) return;
  bool locked = (d.m_attributeFlags & kOdDbAttributeLocked) != 0;
  io.boolean(locked);
  if constexpr (Io::kReading) setLocked(d, locked);
  // The multiline form travels in these fields only through in-memory filers.
  if (io.isFile()) return;
  bool hasForm = !d.m_pMText.isNull();
  io.boolean(hasForm);
  if constexpr (Io::kReading) {
    if (!hasForm) {
      d.m_pMText = nullptr;
      return;
    }
    if (d.m_pMText.isNull()) d.m_pMText = OdDbMText::createObject();
    const OdResult result = d.m_pMText->readDwgFields(io.filer());
    if (result != eOk) io.fail(result, __LINE__);
    (void)attribute;
  } else {
    if (hasForm) d.m_pMText->writeDwgFields(io.filer());
  }
}

// Group 7: the style of that name in the drawing; a name the table lacks keeps the style and
// is reported to the filer's audit information.
void readStyleName(OdDbDxfFiler* filer, Impl& d, OdDbObject* attribute)
{
  const OdString name = filer->readString();
  OdDbDatabase* db = d.m_pDatabase ? d.m_pDatabase : filer->database();
  if (!db) return;
  OdDbSymbolTablePtr table = OdDbSymbolTable::castFrom(db->getTextStyleTableId().openObject().get());
  const OdDbObjectId id = table.isNull() ? OdDbObjectId() : table->getAt(name);
  if (!id.isNull()) {
    d.m_textStyleId = id;
    return;
  }
  if (OdDbAuditInfo* info = filer->auditInfo()) {
    OdDbAccess::auditErrorsFound(info, 1);
    OdDbAccess::auditErrorsFixed(info, 1);
    OdDbAccess::auditPrintError(info, attribute, odDbFormatMessage(eTextStyle, name.c_str()), odDbFormatMessage(eInvalid),
                                odDbSymbolTableRecordName(d.m_textStyleId));
  }
}

using R = DxfRows<Impl>;
const DxfTable<Impl> kAttributeDxf(
    OD_T("AcDbAttribute"),
    {
        R::field(2, &Impl::m_tag),
        R::prop<int>(70, [](const Impl& d) { return int(d.m_attributeFlags & kOdDbAttributeFileBits); },
                     [](Impl& d, int v) { setFileFlags(d, v); }),
        R::field(74, &Impl::m_verticalMode).opt(0),
        R::prop<int>(280, [](const Impl& d) { return int((d.m_attributeFlags & kOdDbAttributeLocked) != 0); },
                     [](Impl& d, int v) { setLocked(d, v != 0); })
            .since(26),
        R::custom(7, [](OdDbDxfFiler* filer, Impl& d, OdDbObject* attribute) { readStyleName(filer, d, attribute); },
                  nullptr),
        R::custom(11, [](OdDbDxfFiler* filer, Impl&, OdDbObject*) { OdGePoint3d p; filer->readPoint3d(p); }, nullptr),
        R::custom(210, [](OdDbDxfFiler* filer, Impl&, OdDbObject*) { OdGeVector3d v; filer->readVector3d(v); }, nullptr),
        R::custom(41, [](OdDbDxfFiler* filer, Impl& d, OdDbObject*) { d.m_widthFactor = filer->readDouble(); }, nullptr),
        R::custom(50, [](OdDbDxfFiler* filer, Impl& d, OdDbObject*) { d.m_rotation = filer->readAngle(); }, nullptr),
        R::custom(51, [](OdDbDxfFiler* filer, Impl& d, OdDbObject*) { d.m_obliqueAngle = filer->readAngle(); }, nullptr),
        R::custom(71, [](OdDbDxfFiler* filer, Impl& d, OdDbObject*) { setGeneration(d, filer->readInt16()); }, nullptr),
        R::custom(72, [](OdDbDxfFiler* filer, Impl& d, OdDbObject*) { d.m_horizontalMode = OdUInt8(filer->readInt16()); },
                  nullptr),
        R::custom(73, [](OdDbDxfFiler* filer, Impl& d, OdDbObject*) { d.m_fieldLength = filer->readInt16(); }, nullptr),
    },
    [](OdDbDxfFiler* filer, Impl&, OdDbObject* attribute, int code) { odDbEntityDxfGroup(filer, attribute, code); });
// The R12 groups of an attribute, or of a definition when one is given (its prompt, no
// paper-space group of its own and no height default).
void readR12(OdDbDxfFiler* filer, Impl& d, OdDbEntity* entity, OdDbAttributeDefinitionImpl* definition)
{
  setLocked(d, false);
  if (!definition) d.m_height = 0.0;  // a record without a height takes the drawing's
  OdGeVector3d normal(0.0, 0.0, 0.0);
  double elevation = 0.0, lastZ = 0.0;
  bool z30 = false;
  while (!filer->atObjectEnd() && !filer->atXData()) {
    const int code = filer->nextCode();
    switch (code) {
      case 1: filer->readString(d.m_textString); break;
      case 2: filer->readString(d.m_tag); break;
      case 3:
        if (definition) filer->readString(definition->m_prompt);
        else odDbEntityDxfGroup(filer, entity, code);
        break;
      case 7: readStyleName(filer, d, entity); break;
      case 10: d.m_position.x = filer->readDouble(); break;
      case 20: d.m_position.y = filer->readDouble(); break;
      case 30:
        lastZ = filer->readDouble();
        z30 = true;
        break;
      case 11: d.m_alignmentPoint.x = filer->readDouble(); break;
      case 21: d.m_alignmentPoint.y = filer->readDouble(); break;
      case 31: lastZ = filer->readDouble(); break;
      case 38: elevation = filer->readDouble(); break;
      case 40: d.m_height = filer->readDouble(); break;
      case 41: d.m_widthFactor = filer->readDouble(); break;
      case 50: d.m_rotation = filer->readAngle(); break;
      case 51: d.m_obliqueAngle = filer->readAngle(); break;
      case 67:
        if (definition) odDbEntityDxfGroup(filer, entity, code);
        else filer->readInt16();
        break;
      case 70: setFileFlags(d, filer->readInt16()); break;
      case 71: setGeneration(d, filer->readInt16()); break;
      case 72: d.m_horizontalMode = OdUInt8(filer->readInt16()); break;
      case 73: d.m_fieldLength = filer->readInt16(); break;
      case 74: d.m_verticalMode = OdUInt8(filer->readInt16()); break;
      case 210: normal.x = filer->readDouble(); break;
      case 220: normal.y = filer->readDouble(); break;
      case 230: normal.z = filer->readDouble(); break;
      default: odDbEntityDxfGroup(filer, entity, code); break;
    }
  }
  if (normal.x != 0.0 || normal.y != 0.0 || normal.z != 0.0)
    d.m_normal = odDbCheckNormal(normal, filer->auditInfo(), entity->objectId());
  d.m_elevation = (z30 || std::fabs(elevation) <= 1e-10) ? lastZ : elevation;
  if (definition || d.m_height > 0.0) return;
  OdDbDatabase* db = d.m_pDatabase ? d.m_pDatabase : filer->database();
  if (db) d.m_height = db->getTEXTSIZE();
}

using DefinitionImpl = OdDbAttributeDefinitionImpl;
using D = DxfRows<DefinitionImpl>;
const DxfTable<DefinitionImpl> kDefinitionDxf(
    OD_T("AcDbAttributeDefinition"),
    {
        D::field(3, &DefinitionImpl::m_prompt),
        D::field(2, &DefinitionImpl::m_tag),
        D::prop<int>(70, [](const DefinitionImpl& d) { return int(d.m_attributeFlags & kOdDbAttributeFileBits); },
                     [](DefinitionImpl& d, int v) { setFileFlags(d, v); }),
        D::field(73, &DefinitionImpl::m_fieldLength).readOnly(),
        D::field(74, &DefinitionImpl::m_verticalMode).opt(0).since(20),
        D::prop<int>(280, [](const DefinitionImpl& d) { return int((d.m_attributeFlags & kOdDbAttributeLocked) != 0); },
                     [](DefinitionImpl& d, int v) { setLocked(d, v != 0); })
            .since(26),
    });
}  // namespace

OdResult OdDbAttribute::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult result = OdDbText::readDwgFields(filer);
  if (result != eOk) return result;
  DwgReader io(filer, this);
  fileDwg(io, *implOf(this), this);
  return io.status();
}

void OdDbAttribute::writeDwgFields(OdDbDwgFiler* filer) const
{
  OdDbText::writeDwgFields(filer);
  DwgWriter io(filer, this);
  fileDwg(io, *implOf(this), const_cast<OdDbAttribute*>(this));
}

OdResult OdDbAttribute::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbText::readDxfFields(filer);
  if (result != eOk) return result;
  return kAttributeDxf.read(filer, *implOf(this), this);
}

void OdDbAttribute::writeDxfFields(OdDbDxfFiler* filer) const
{
  const Impl* impl = readImpl(this);
  OdDbText::writeDxfFields(filer);
  kAttributeDxf.write(filer, *impl, this);
}

void OdDbAttribute::writeDxfFieldsR12(OdDbDxfFiler* filer) const
{
  const Impl* impl = readImpl(this);
  OdDbText::writeDxfFieldsR12(filer);
  filer->writeString(2, impl->m_tag);
  filer->writeInt16(70, OdInt16(impl->m_attributeFlags & kOdDbAttributeFileBits));
  if (filer->fileVersion() > 11) filer->writeInt16Opt(74, impl->m_verticalMode, 0);
}


OdResult OdDbAttribute::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  readR12(filer, *implOf(this), this, nullptr);
  return eOk;
}

// ---- the attribute definition ---------------------------------------------------------------

OdResult OdDbAttributeDefinition::readDwgFields(OdDbDwgFiler* filer)
{
  const OdResult result = OdDbText::readDwgFields(filer);
  if (result != eOk) return result;
  DefinitionImpl* impl = implOf(this);
  DwgReader io(filer, this);
  fileDwg(io, *impl, this);
  if (io.version() > 27) io.uint8(impl->m_definitionVersion);
  io.text(impl->m_prompt);
  return io.status();
}

void OdDbAttributeDefinition::writeDwgFields(OdDbDwgFiler* filer) const
{
  const DefinitionImpl* impl = readImpl(this);
  OdDbText::writeDwgFields(filer);
  DwgWriter io(filer, this);
  fileDwg(io, *impl, const_cast<OdDbAttributeDefinition*>(this));
  if (io.version() > 27) io.uint8(impl->m_definitionVersion);
  io.text(impl->m_prompt);
}

OdResult OdDbAttributeDefinition::readDxfFields(OdDbDxfFiler* filer)
{
  const OdResult result = OdDbText::readDxfFields(filer);
  if (result != eOk) return result;
  return kDefinitionDxf.read(filer, *implOf(this), this);
}

void OdDbAttributeDefinition::writeDxfFields(OdDbDxfFiler* filer) const
{
  const DefinitionImpl* impl = readImpl(this);
  OdDbText::writeDxfFields(filer);
  kDefinitionDxf.write(filer, *impl, this);
}

// The field length is read but never written.
void OdDbAttributeDefinition::writeDxfFieldsR12(OdDbDxfFiler* filer) const
{
  const DefinitionImpl* impl = readImpl(this);
  OdDbText::writeDxfFieldsR12(filer);
  filer->writeString(3, impl->m_prompt);
  filer->writeString(2, impl->m_tag);
  filer->writeInt16(70, OdInt16(impl->m_attributeFlags & kOdDbAttributeFileBits));
  if (filer->fileVersion() > 13) filer->writeInt16Opt(74, impl->m_verticalMode, 0);
}

OdResult OdDbAttributeDefinition::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  readR12(filer, *implOf(this), this, implOf(this));
  return eOk;
}
