// OdDbAttribute and OdDbAttributeDefinition filing: the attribute's fields after the text's in
// DWG (the definition adds its prompt), the "AcDbAttribute" and "AcDbAttributeDefinition"
// subclasses of DXF and the whole R12 group list.
#include <algorithm>
#include <type_traits>
#include "database/blocks/OdDbAttribute.h"
#include "database/blocks/OdDbAttributeDefinition.h"
#include "database/blocks/OdDbAttributeDefinitionImpl.h"
#include "database/blocks/OdDbAttributeImpl.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbTextR12Dwg.h"
#include "database/classes/OdDbR12DwgClasses.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/entities/OdDbPlanarFiling.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/objects/OdDbObjectTexts.h"
#include "database/symtab/OdDbSymbolTable.h"
#include "database/symtab/OdDbSymbolTableRecordImpl.h"

namespace
{

void setGeneration(OdDbAttributeImpl& d, int flags)
{
  d.m_generationFlags = OdUInt8((d.m_generationFlags & ~6) | (flags & 6));
}
// The four low flag bits of a file; the lock (bit 4) is filed apart.
void setFileFlags(OdDbAttributeImpl& d, int flags)
{
  d.m_attributeFlags = OdUInt8((d.m_attributeFlags & ~kOdDbAttributeFileBits) | (flags & kOdDbAttributeFileBits));
}
void setLocked(OdDbAttributeImpl& d, bool locked)
{
  d.m_attributeFlags = OdUInt8(locked ? (d.m_attributeFlags | kOdDbAttributeLocked) : (d.m_attributeFlags & ~kOdDbAttributeLocked));
}

// The attribute's DWG fields after the text's (also the definition's first ones).
template <class Io, class Self>
void fileAttributeDwg(Io& io, Self& d)
{
  const int version = io.version();
  if (version > kDbRelease2007) io.uint8(d.m_versionNumber);
  io.text(d.m_tag);
  io.int16(d.m_fieldLength);
  OdUInt8 flags = OdUInt8(d.m_attributeFlags & kOdDbAttributeFileBits);
  io.uint8(flags);
  io.onRead(d, [&flags](auto& read) { setFileFlags(read, flags); });
  if (version <= kDbRelease2004) return;
  bool locked = (d.m_attributeFlags & kOdDbAttributeLocked) != 0;
  io.boolean(locked);
  io.onRead(d, [&locked](auto& read) { setLocked(read, locked); });
  // The multiline form travels in these fields only through in-memory filers.
  if (io.isFile()) return;
  bool hasForm = !d.m_pMText.isNull();
  io.boolean(hasForm);
  // Irregular by nature: the multiline form files itself through its own entry points.
  if constexpr (Io::kReading) {
    if (!hasForm) {
      d.m_pMText = nullptr;
      return;
    }
    if (d.m_pMText.isNull()) d.m_pMText = OdDbMText::createObject();
    const OdResult result = d.m_pMText->readDwgFields(io.filer());
    if (result != eOk) io.fail(result, __LINE__);
  } else {
    if (hasForm) d.m_pMText->writeDwgFields(io.filer());
  }
}

template <class Io, class Self>
OdDbSequenceOf<Self, OdDbAttributeImpl> fileDwg(Io& io, Self& d, const OdDbAttribute*)
{
  fileAttributeDwg(io, d);
}

// Group 7: the style of that name in the drawing; a name the table lacks keeps the style and
// is reported to the filer's audit information.
void readStyleName(OdDbDxfFiler* filer, OdDbAttributeImpl& d, OdDbObject* attribute)
{
  const OdString name = filer->readString();
  OdDbDatabase* db = d.database() ? d.database() : filer->database();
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

using AttributeRows = DxfRows<OdDbAttributeImpl>;
// The rows both subclasses share.
const DxfRow kTagRow = AttributeRows::field(2, &OdDbAttributeImpl::m_tag);
const DxfRow kFlagsRow = AttributeRows::prop<int>(
    70, [](const OdDbAttributeImpl& d) { return int(d.m_attributeFlags & kOdDbAttributeFileBits); },
    [](OdDbAttributeImpl& d, int v) { setFileFlags(d, v); });
const DxfRow kVerticalRow = AttributeRows::field(74, &OdDbAttributeImpl::m_verticalMode).opt(0);
const DxfRow kLockRow =
    AttributeRows::prop<int>(
        280, [](const OdDbAttributeImpl& d) { return int((d.m_attributeFlags & kOdDbAttributeLocked) != 0); },
        [](OdDbAttributeImpl& d, int v) { setLocked(d, v != 0); })
        .since(26);
// The field length is read, never written.
const DxfRow kFieldLengthRow = AttributeRows::custom(
    73, [](OdDbDxfFiler* filer, OdDbAttributeImpl& d, OdDbObject*) { d.m_fieldLength = filer->readInt16(); },
    nullptr);

// The attribute's subclass, and its whole R12 record after the entity's groups: R12 reads
// the attribute through these rows, not the text's, since its groups 73 (the field length)
// and 67 (its insert's paper space, dropped) mean otherwise there.
const DxfTable<OdDbAttributeImpl> kAttributeDxf(
    OD_T("AcDbAttribute"),
    {
        AttributeRows::field(1, &OdDbAttributeImpl::m_textString).r12Only().readOnly(),
        AttributeRows::zOf(30, &OdDbAttributeImpl::m_elevation).elevated(),
        AttributeRows::zOf(31, &OdDbAttributeImpl::m_elevation),
        AttributeRows::elevation(38),
        AttributeRows::field(10, &OdDbAttributeImpl::m_position).r12Only().readOnly(),
        AttributeRows::field(11, &OdDbAttributeImpl::m_alignmentPoint).r12Only().readOnly(),
        AttributeRows::field(40, &OdDbAttributeImpl::m_height).r12Only().readOnly(),
        AttributeRows::normal(210, &OdDbAttributeImpl::m_normal).r12Only().readOnly(),
        AttributeRows::custom(
            67, [](OdDbDxfFiler* filer, OdDbAttributeImpl&, OdDbObject*) { filer->readInt16(); }, nullptr)
            .r12Only(),
        DxfRow(kTagRow).r12(),
        DxfRow(kFlagsRow).r12(),
        DxfRow(kVerticalRow).r12().since(12),
        kLockRow,
        AttributeRows::custom(
            7,
            [](OdDbDxfFiler* filer, OdDbAttributeImpl& d, OdDbObject* attribute) {
              readStyleName(filer, d, attribute);
            },
            nullptr)
            .r12(),
        AttributeRows::custom(
            11,
            [](OdDbDxfFiler* filer, OdDbAttributeImpl&, OdDbObject*) {
              OdGePoint3d p;
              filer->readPoint3d(p);
            },
            nullptr),
        AttributeRows::custom(
            210,
            [](OdDbDxfFiler* filer, OdDbAttributeImpl&, OdDbObject*) {
              OdGeVector3d v;
              filer->readVector3d(v);
            },
            nullptr),
        AttributeRows::custom(
            41,
            [](OdDbDxfFiler* filer, OdDbAttributeImpl& d, OdDbObject*) {
              d.m_widthFactor = filer->readDouble();
            },
            nullptr)
            .r12(),
        AttributeRows::custom(
            50,
            [](OdDbDxfFiler* filer, OdDbAttributeImpl& d, OdDbObject*) { d.m_rotation = filer->readAngle(); },
            nullptr)
            .r12(),
        AttributeRows::custom(
            51,
            [](OdDbDxfFiler* filer, OdDbAttributeImpl& d, OdDbObject*) {
              d.m_obliqueAngle = filer->readAngle();
            },
            nullptr)
            .r12(),
        AttributeRows::custom(
            71,
            [](OdDbDxfFiler* filer, OdDbAttributeImpl& d, OdDbObject*) {
              setGeneration(d, filer->readInt16());
            },
            nullptr)
            .r12(),
        AttributeRows::custom(
            72,
            [](OdDbDxfFiler* filer, OdDbAttributeImpl& d, OdDbObject*) {
              d.m_horizontalMode = OdUInt8(filer->readInt16());
            },
            nullptr)
            .r12(),
        DxfRow(kFieldLengthRow).r12(),
    },
    [](OdDbDxfFiler* filer, OdDbAttributeImpl&, OdDbObject* attribute, int code) {
      odDbEntityDxfGroup(filer, attribute, code);
    });

using DefinitionImpl = OdDbAttributeDefinitionImpl;
OdString& promptOf(OdDbAttributeImpl& d) { return static_cast<DefinitionImpl&>(d).m_prompt; }
const OdString& promptOf(const OdDbAttributeImpl& d)
{
  return static_cast<const DefinitionImpl&>(d).m_prompt;
}

// The definition's subclass: the prompt before the attribute's rows; the vertical mode from
// R14 on. Groups of no row are skipped.
const DxfTable<OdDbAttributeImpl> kDefinitionDxf(
    OD_T("AcDbAttributeDefinition"), {
                                         AttributeRows::prop<OdString>(
                                             3, [](const OdDbAttributeImpl& d) { return promptOf(d); },
                                             [](OdDbAttributeImpl& d, OdString v) { promptOf(d) = v; })
                                             .r12(),
                                         DxfRow(kTagRow).r12(),
                                         DxfRow(kFlagsRow).r12(),
                                         DxfRow(kVerticalRow).since(20),
                                         DxfRow(kVerticalRow).r12Only().since(14),
                                         kLockRow,
                                         kFieldLengthRow,
                                     });

// R12 reading: the lock is not filed, and a record without a height takes the drawing's.
void beforeR12(OdDbAttributeImpl& d)
{
  setLocked(d, false);
  d.m_height = 0.0;
  d.m_elevation = 0.0;
}

void afterR12(OdDbDxfFiler* filer, OdDbAttributeImpl& d)
{
  if (d.m_height > 0.0) return;
  OdDbDatabase* db = d.database() ? d.database() : filer->database();
  if (db) d.m_height = db->getTEXTSIZE();
}

// The definition's R12 record is the attribute's with the prompt in group 3.
void definitionR12Group(OdDbDxfFiler* filer, OdDbAttributeImpl& d, OdDbObject* definition, int code)
{
  if (code == 3) filer->readString(promptOf(d));
  else odDbEntityDxfGroup(filer, definition, code);
}

// The definition's own DWG fields after the attribute's: its format version, then the prompt.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbAttributeDefinitionImpl> fileDwg(Io& io, Self& d, const OdDbAttributeDefinition*)
{
  fileAttributeDwg(
      io,
      static_cast<std::conditional_t<std::is_const_v<Self>, const OdDbAttributeImpl&, OdDbAttributeImpl&>>(
          d));
  if (io.version() > kDbRelease2007) io.uint8(d.m_definitionVersion);
  io.text(d.m_prompt);
}

// R12 DWG: the text's record with, after its string, the definition's prompt, the tag, the four
// file flag bits and the field length (one byte: a longer one is cut to 255, present when
// more than 0); the text's optional fields follow from bit 0x02 on.
template <class Io, class Self>
void fileR12DwgAttribute(Io& io, Self& d, OdDbText* text, OdString* prompt)
{
  odDbFileR12DwgText(io, d, text, 0x02, [&d, prompt](Io& io) {
    if (prompt) io.string(*prompt);
    io.string(d.m_tag);
    OdUInt8 flags = OdUInt8(d.m_attributeFlags & kOdDbAttributeFileBits);
    io.uint8(flags);
    io.readRule(d.m_attributeFlags, [&flags](OdUInt8) { return OdUInt8(flags & kOdDbAttributeFileBits); });
    OdInt16 length = OdInt16(std::min<int>(d.m_fieldLength, 255));
    io.optionWhen(0x01, d.m_fieldLength > 0, length, OdInt16(0), OdDbR12Byte());
    io.readRule(d.m_fieldLength, [&length](OdInt16) { return length; });
  });
}

template <class Io, class Self>
OdDbSequenceOf<Self, OdDbAttributeImpl> fileR12Dwg(Io& io, Self& d, OdDbAttribute* attribute)
{
  fileR12DwgAttribute(io, d, attribute, nullptr);
}

template <class Io, class Self>
OdDbSequenceOf<Self, OdDbAttributeDefinitionImpl> fileR12Dwg(Io& io, Self& d,
                                                             OdDbAttributeDefinition* definition)
{
  OdString prompt = d.m_prompt;
  fileR12DwgAttribute(io, d, definition, &prompt);
  io.readRule(d.m_prompt, [&prompt](const OdString&) { return prompt; });
}
}  // namespace

ODDB_DEFINE_R12_DWG_OBJECT(OdDbAttribute)
ODDB_DEFINE_R12_DWG_OBJECT(OdDbAttributeDefinition)

ODDB_DEFINE_FILING_FORMS(OdDbAttribute, OdDbText, kAttributeDxf, DEF, DEF, DEF, DEF, OWN, DEF)

OdResult OdDbAttribute::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  OdDbAttributeImpl* impl = implOf(this);
  beforeR12(*impl);
  const OdResult result = kAttributeDxf.readR12(filer, *impl, this);
  afterR12(filer, *impl);
  return result;
}

// ---- the definition ---------------------------------------------------------------------------

ODDB_DEFINE_FILING_FORMS(OdDbAttributeDefinition, OdDbText, kDefinitionDxf, DEF, DEF, DEF, DEF, OWN, DEF)

OdResult OdDbAttributeDefinition::readDxfFieldsR12(OdDbDxfFiler* filer)
{
  assertWriteEnabled(false, false);
  OdDbAttributeImpl* impl = implOf(this);
  beforeR12(*impl);
  const OdResult result = kAttributeDxf.readR12(filer, *impl, this, &definitionR12Group);
  afterR12(filer, *impl);
  return result;
}
