// Dimensions saved to and loaded from older releases: the fit and unit variables of R14 and
// older, arrow blocks by name, the variables that 2000 and 2004 keep in extended data of
// their own applications, the hidden constraint dimensions of 2007 and older, and the
// association object's own step.
#include <initializer_list>
#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/dimensions/OdDbDimAssoc.h"
#include "database/dimensions/OdDbDimFillChunk.h"
#include "database/dimensions/OdDbDimFitUnit.h"
#include "database/dimensions/OdDbDimOverrides.h"
#include "database/dimensions/OdDbDimension.h"
#include "database/dimensions/OdDbDimensionImpl.h"
#include "database/dimensions/OdDbDimensionRecomputePE.h"
#include "database/filing/OdResBuf.h"
#include "database/filing/OdResBufChain.h"
#include "database/mtext/OdMTextIterator.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbStub.h"
#include "database/objects/OdDbXrecord.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// ---- fit and unit tables ----------------------------------------------------------------------

OdInt16 odDimToDimfit(OdInt16 dimatfit, OdInt16 dimtmove)
{
  if (dimatfit < 0 || dimatfit > 3 || dimtmove < 0 || dimtmove > 2) return 3;
  return dimtmove == 0 ? dimatfit : OdInt16(dimtmove + 3);
}

OdInt16 odDimToDimunit(OdInt16 dimlunit, OdInt16 dimfrac)
{
  static const OdInt16 kStacked[] = {1, 2, 3, 4, 5, 8};
  static const OdInt16 kNotStacked[] = {1, 2, 3, 6, 7, 8};
  if (dimlunit < 1 || dimlunit > 6 || dimfrac < 0 || dimfrac > 2) return 2;
  return (dimfrac == 2 ? kNotStacked : kStacked)[dimlunit - 1];
}

OdInt16 odDimDimfitToDimatfit(OdInt16 dimfit)
{
  static const OdInt16 kAtfit[] = {0, 1, 2, 3, 3, 3};
  return dimfit >= 0 && dimfit <= 5 ? kAtfit[dimfit] : 3;
}

OdInt16 odDimDimfitToDimtmove(OdInt16 dimfit)
{
  static const OdInt16 kTmove[] = {0, 0, 0, 0, 1, 2};
  return dimfit >= 0 && dimfit <= 5 ? kTmove[dimfit] : 0;
}

OdInt16 odDimDimunitToDimlunit(OdInt16 dimunit)
{
  static const OdInt16 kLunit[] = {1, 2, 3, 4, 5, 4, 5, 6};
  return dimunit >= 1 && dimunit <= 8 ? kLunit[dimunit - 1] : 2;
}

OdInt16 odDimDimunitToDimfrac(OdInt16 dimunit)
{
  static const OdInt16 kFrac[] = {0, 0, 0, 0, 0, 2, 2, 0};
  return dimunit >= 1 && dimunit <= 8 ? kFrac[dimunit - 1] : 2;
}

namespace
{
const OdChar kRoundTripKey[] = OD_T("ACAD_XREC_ROUNDTRIP");
const OdChar kDimAssocKey[] = OD_T("ACAD_DIMASSOC");
const OdChar kTextFillApp[] = OD_T("ACAD_DSTYLE_DIMTEXT_FILL");
const OdChar kFlipApp[] = OD_T("ACAD_DSTYLE_DIMFLIPARROW_SYMBOL");
const OdChar kFlipWhichApp[] = OD_T("ACAD_DSTYLE_DIMFLIPARROW_WHICH_SYMBOL");
const OdChar kDynamic[] = OD_T("ISDYNAMIC");

// An integer item read widened (8-, 16- and 32-bit kinds); false for another kind.
bool readInt(const OdResBuf* item, OdInt32& value)
{
  if (!item) return false;
  try {
    value = item->getInt16();
    return true;
  } catch (const OdError&) {
  }
  try {
    value = item->getInt32();
    return true;
  } catch (const OdError&) {
  }
  try {
    value = item->getInt8();
    return true;
  } catch (const OdError&) {
  }
  return false;
}

OdResBufPtr intItem(int code, OdInt32 value) { return odResBufInt16(code, OdInt16(value)); }

// The value items of the extended-data rows, and their reading back (false: another kind).
OdResBufPtr valueItem(OdInt16 value, OdDbDatabase*) { return intItem(1070, value); }
OdResBufPtr valueItem(bool value, OdDbDatabase*) { return intItem(1070, value ? 1 : 0); }
OdResBufPtr valueItem(double value, OdDbDatabase*)
{
  OdResBufPtr item = OdResBuf::newRb(1040);
  item->setDouble(value);
  return item;
}
OdResBufPtr valueItem(const OdDbObjectId& id, OdDbDatabase*)
{
  OdResBufPtr item = OdResBuf::newRb(1005);
  item->setHandle(OdUInt64(id.getHandle()));
  return item;
}
bool readValue(const OdResBuf* item, OdDbDatabase*, OdInt16& value)
{
  OdInt32 read = 0;
  if (!readInt(item, read)) return false;
  value = OdInt16(read);
  return true;
}
bool readValue(const OdResBuf* item, OdDbDatabase*, bool& value)
{
  OdInt32 read = 0;
  if (!readInt(item, read)) return false;
  value = read != 0;
  return true;
}
bool readValue(const OdResBuf* item, OdDbDatabase*, double& value)
{
  try {
    value = item->getDouble();
    return true;
  } catch (const OdError&) {
    return false;
  }
}
bool readValue(const OdResBuf* item, OdDbDatabase* database, OdDbObjectId& value)
{
  try {
    value = database->idFromHandle(OdDbHandle(item->getHandle()), false);
    return true;
  } catch (const OdError&) {
    return false;
  }
}

// Takes the application's data off the object (its name alone stays as the request).
void removeApp(OdDbObject* object, const OdChar* app) { object->setXData(odResBufText(1001, OdString(app)).get()); }

// One single-pair row: its application, marker and the variable's accessors.
template <class T>
struct Row
{
  const OdChar* app;
  int marker;
  int code;  // the variable's group code in the override list
  T (OdDbDimension::*get)() const;
  void (OdDbDimension::*set)(const T&);
  T (OdDbDimStyleTableRecord::*styleGet)() const;
};

OdDbDimStyleTableRecordPtr openStyle(const OdDbDimensionImpl& impl)
{
  return OdDbDimStyleTableRecord::castFrom(impl.m_dimStyleId.openObject().get());
}

// Writes the row when the dimension's value differs from its style's (always when the style
// does not open); skip, when set, leaves the row out as well where the style opens. Without an
// override of its own the dimension's value is its style's: the comparison is not made, as the
// override list holds colours and ids in forms that compare unequal to the style's own.
template <class T>
void store(OdDbDimension* dimension, const OdDbDimensionImpl& impl, const Row<T>& row, bool skip = false)
{
  OdDbDatabase* database = dimension->database();
  if (!database) return;
  const T value = (dimension->*row.get)();
  if (OdDbDimStyleTableRecordPtr style = openStyle(impl)) {
    if (skip || !odDbHasDimOverride(dimension, row.code) || value == (style.get()->*row.styleGet)()) return;
  }
  database->newRegApp(OdString(row.app));
  OdResBufPtr chain =
      odResBufChain({odResBufText(1001, OdString(row.app)), intItem(1070, row.marker), valueItem(value, database)});
  dimension->setXData(chain.get());
}

// Applies the row's value when its marker leads the data, and removes the data in any case
// (a linetype row without a database does nothing).
template <class T>
void restore(OdDbDimension* dimension, const Row<T>& row, bool needsDatabase = false)
{
  OdResBufPtr chain = dimension->xData(OdString(row.app));
  if (chain.isNull()) return;
  OdDbDatabase* database = dimension->database();
  if (needsDatabase && !database) return;
  OdResBufPtr marker = chain->next();
  OdInt32 read = 0;
  T value{};
  if (!marker.isNull() && readInt(marker.get(), read) && read == row.marker && !marker->next().isNull() &&
      readValue(marker->next().get(), database, value)) {
    try {
      (dimension->*row.set)(value);
    } catch (const OdError&) {
      // A value the variable refuses is dropped with the data.
    }
  }
  removeApp(dimension, row.app);
}

const Row<OdInt16> kArcSym{OD_T("ACAD_DSTYLE_DIMARC_LENGTH_SYMBOL"), 379, 90, &OdDbDimension::dimarcsym,
                           &OdDbDimension::setDimarcsym, &OdDbDimStyleTableRecord::dimarcsym};
const Row<double> kJogAngle{OD_T("ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL"), 384, 50, &OdDbDimension::dimjogang,
                            &OdDbDimension::setDimjogang, &OdDbDimStyleTableRecord::dimjogang};
const Row<bool> kExtEnabled{OD_T("ACAD_DSTYLE_DIMEXT_ENABLED"), 383, 290, &OdDbDimension::dimfxlon,
                            &OdDbDimension::setDimfxlon, &OdDbDimStyleTableRecord::dimfxlon};
const Row<double> kExtLength{OD_T("ACAD_DSTYLE_DIMEXT_LENGTH"), 378, 49, &OdDbDimension::dimfxl,
                             &OdDbDimension::setDimfxl, &OdDbDimStyleTableRecord::dimfxl};
const Row<OdDbObjectId> kLinetype{OD_T("ACAD_DSTYLE_DIM_LINETYPE"), 380, 345, &OdDbDimension::dimltype,
                                  &OdDbDimension::setDimltype, &OdDbDimStyleTableRecord::dimltype};
const Row<OdDbObjectId> kExt1Linetype{OD_T("ACAD_DSTYLE_DIM_EXT1_LINETYPE"), 381, 346, &OdDbDimension::dimltex1,
                                      &OdDbDimension::setDimltex1, &OdDbDimStyleTableRecord::dimltex1};
const Row<OdDbObjectId> kExt2Linetype{OD_T("ACAD_DSTYLE_DIM_EXT2_LINETYPE"), 382, 347, &OdDbDimension::dimltex2,
                                      &OdDbDimension::setDimltex2, &OdDbDimStyleTableRecord::dimltex2};

void storeArrowFlips(OdDbDimension* dimension, const OdDbDimensionImpl& impl)
{
  OdDbDatabase* database = dimension->database();
  const OdInt32 bits = (impl.m_secondArrowFlipped ? 2 : 0) | (impl.m_firstArrowFlipped ? 1 : 0);
  if (!database || bits == 0) return;
  database->newRegApp(OdString(kFlipApp));
  dimension->setXData(odResBufChain({odResBufText(1001, OdString(kFlipApp)), intItem(1070, 385), intItem(1070, 0)}).get());
  database->newRegApp(OdString(kFlipWhichApp));
  dimension->setXData(
      odResBufChain({odResBufText(1001, OdString(kFlipWhichApp)), intItem(1070, 386), intItem(1070, bits)}).get());
}

void restoreArrowFlips(OdDbDimension* dimension, OdDbDimensionImpl& impl)
{
  OdResBufPtr chain = dimension->xData(OdString(kFlipWhichApp));
  if (chain.isNull()) return;
  dimension->assertWriteEnabled();
  OdResBufPtr marker = chain->next();
  OdInt32 read = 0, bits = 0;
  if (!marker.isNull() && readInt(marker.get(), read) && read == 386 && readInt(marker->next().get(), bits)) {
    impl.m_firstArrowFlipped = (bits & 1) != 0;
    impl.m_secondArrowFlipped = (bits & 2) != 0;
  }
  removeApp(dimension, kFlipWhichApp);
  removeApp(dimension, kFlipApp);
}

// The arrow block of the override by id as the name older releases keep (no leading "_").
OdString arrowName(OdDbDatabase* database, const OdResBuf* value)
{
  OdDbObjectId id;
  if (!value || !readValue(value, database, id)) return OdString();
  OdDbBlockTableRecordPtr block = OdDbBlockTableRecord::castFrom(id.openObject().get());
  if (block.isNull()) return OdString();
  OdString name = block->getName();
  if (!name.isEmpty() && name[0] == '_') name = name.mid(1);
  return name;
}

// R14 and older: arrow blocks by name, DIMUNIT and DIMFIT for the variables that replaced them.
void storeR14Variables(OdDbDimension* dimension, OdDbDatabase* database)
{
  const int byName[] = {5, 6, 7};
  for (int i = 0; i < 3; ++i) {
    const int code = 342 + i;
    if (!odDbHasDimOverride(dimension, code)) continue;
    OdResBufPtr value = odDbGetDimOverride(dimension, code);
    odDbSetDimOverride(dimension, byName[i], odResBufText(1000, arrowName(database, value.get())).get());
    odDbRemoveDimOverride(dimension, code);
  }
  if (odDbHasDimOverride(dimension, 277) || odDbHasDimOverride(dimension, 276))
    odDbSetDimOverride(dimension, 270, intItem(1070, odDimToDimunit(dimension->dimlunit(), dimension->dimfrac())).get());
  if (odDbHasDimOverride(dimension, 279) || odDbHasDimOverride(dimension, 289))
    odDbSetDimOverride(dimension, 287, intItem(1070, odDimToDimfit(dimension->dimatfit(), dimension->dimtmove())).get());
}

// The override of an older variable into its successors (each set where it differs), then
// removed whatever it holds.
void restoreOlderVariable(OdDbDimension* dimension, int code, bool apply, OdInt16 (*first)(OdInt16),
                          OdInt16 (*second)(OdInt16), bool fit)
{
  if (!odDbHasDimOverride(dimension, code)) return;
  OdResBufPtr value = odDbGetDimOverride(dimension, code);
  OdInt32 d = 0;
  if (apply && readInt(value.get(), d)) {
    try {
      const OdInt16 a = first(OdInt16(d)), b = second(OdInt16(d));
      if (fit) {
        if (a != dimension->dimatfit()) dimension->setDimatfit(a);
        if (b != dimension->dimtmove()) dimension->setDimtmove(b);
      } else {
        if (a != dimension->dimlunit()) dimension->setDimlunit(a);
        if (b != dimension->dimfrac()) dimension->setDimfrac(b);
      }
    } catch (const OdError&) {
      // A value the variable refuses is dropped with the override.
    }
  }
  odDbRemoveDimOverride(dimension, code);
}

// The association object under "ACAD_DIMASSOC" of the dimension's extension dictionary, open
// for write, or null.
OdDbObjectPtr associationOf(OdDbObject* dimension)
{
  OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(dimension->extensionDictionary().openObject().get());
  if (dictionary.isNull()) return OdDbObjectPtr();
  OdDbObjectPtr assoc = dictionary->getAt(OdString(kDimAssocKey)).openObject(OdDbObject::kForWrite);
  return OdDbDimAssoc::castFrom(assoc.get()).isNull() ? OdDbObjectPtr() : assoc;
}
}  // namespace

// ---- saving -----------------------------------------------------------------------------------

void OdDbDimensionImpl::storeDimtfillAsXData(OdDbObject* object)
{
  OdDbDimension* dimension = OdDbDimension::castFrom(object).get();
  OdDbDatabase* database = this->database();
  if (!database || !dimension) return;
  const OdInt16 fill = dimension->dimtfill();
  const OdCmColor color = dimension->dimtfillclr();
  if (OdDbDimStyleTableRecordPtr style = openStyle(*this)) {
    const bool own = odDbHasDimOverride(dimension, 69) || odDbHasDimOverride(dimension, 70);
    if (!own || (fill == style->dimtfill() && color == style->dimtfillclr())) return;
  }
  database->newRegApp(OdString(kTextFillApp));
  OdResBufPtr chain = odResBufChain({odResBufText(1001, OdString(kTextFillApp)), intItem(1070, 376), intItem(1070, fill)});
  if (fill == 2) {
    OdResBufPtr chunk = OdResBuf::newRb(1004);
    chunk->setBinaryChunk(odDimFillColorChunk(color));
    OdResBuf::last(chain.get())->setNext(intItem(1070, 377).get())->setNext(chunk.get());
  }
  dimension->setXData(chain.get());
}

void OdDbDimensionImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  DimStyleRef<OdDbEntityImpl>::prepareForSave(object, saveType, version);
  OdDbDimension* dimension = OdDbDimension::castFrom(object).get();
  OdDbDatabase* database = this->database();
  if (!dimension || !database || object->isErased()) return;
  if (version < kDbRelease13 && (m_blockId.isNull() || m_blockId.isErased())) odDimRecomputeBlock(dimension, true);
  if (version <= kDbRelease14) {
    storeR14Variables(dimension, database);
    setFlag(kOdDbImplGraphicsModified, false);
  }
  if (version >= kDbRelease2000Early && version <= kDbRelease2004) {
    store(dimension, *this, kArcSym);
    store(dimension, *this, kJogAngle);
    storeDimtfillAsXData(object);
    store(dimension, *this, kExtEnabled);
    store(dimension, *this, kExtLength, !dimension->dimfxlon());
    store(dimension, *this, kLinetype);
    store(dimension, *this, kExt1Linetype);
    store(dimension, *this, kExt2Linetype);
    storeArrowFlips(dimension, *this);
    setFlag(kOdDbImplGraphicsModified, false);
  }
  if (version <= kDbRelease2007 && dimension->isOnConstraintsLayer()) {
    if (OdDbXrecordPtr record = dimension->getOrCreateXrecord(OdString(kRoundTripKey), 1)) {
      record->setFromRbChain(odResBufChain({odResBufText(102, OdString(kDynamic)), intItem(70, 1)}).get());
      dimension->setVisibility(1, true);
    }
    setFlag(kOdDbImplGraphicsModified, false);
  }
  // The association object, unless the extension dictionary's preparation has reached it.
  if (OdDbObjectPtr assoc = associationOf(object)) OdDbObjectImpl::prepareOnceForSave(assoc.get(), saveType, version);
}

// ---- loading ----------------------------------------------------------------------------------

void OdDbDimensionImpl::restoreDimtfillFromXData(OdDbObject* object)
{
  OdResBufPtr chain = object->xData(OdString(kTextFillApp));
  OdDbDimension* dimension = OdDbDimension::castFrom(object).get();
  if (chain.isNull() || !dimension) return;
  for (OdResBufPtr marker = chain->next(); !marker.isNull() && !marker->next().isNull(); marker = marker->next()) {
    OdInt32 tag = 0;
    if (!readInt(marker.get(), tag)) continue;
    OdResBufPtr value = marker->next();
    try {
      OdInt32 fill = 0;
      if (tag == 376 && readInt(value.get(), fill)) {
        dimension->setDimtfill(OdInt16(fill));
      } else if (tag == 377 && value->restype() == 1004 && value->getBinaryChunk().size() >= 12) {
        OdCmColor color;
        if (odDimColorFromFillChunk(value->getBinaryChunk(), color)) dimension->setDimtfillclr(color);
      } else {
        continue;
      }
    } catch (const OdError&) {
      // A value the variable refuses is dropped with the data.
    }
    marker = value;
  }
  removeApp(object, kTextFillApp);
}

void OdDbDimensionImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  DimStyleRef<OdDbEntityImpl>::completeLoad(object, loadType, version);
  OdDbDimension* dimension = OdDbDimension::castFrom(object).get();
  if (!dimension) return;
  restoreOlderVariable(dimension, 270, version > kDbRelease12, odDimDimunitToDimlunit, odDimDimunitToDimfrac, false);
  if (version <= kDbRelease14)
    restoreOlderVariable(dimension, 287, true, odDimDimfitToDimatfit, odDimDimfitToDimtmove, true);
  if (version <= kDbRelease2004) {
    restore(dimension, kArcSym);
    restore(dimension, kJogAngle);
    restoreDimtfillFromXData(object);
    restore(dimension, kExtEnabled);
    restore(dimension, kExtLength);
    restore(dimension, kLinetype, true);
    restore(dimension, kExt1Linetype, true);
    restore(dimension, kExt2Linetype, true);
    restoreArrowFlips(dimension, *this);
  }
  if (version <= kDbRelease2007 && !m_extensionDictionary.isNull()) {
    OdDbObjectPtr found = m_extensionDictionary.openObject(OdDbObject::kForWrite);
    OdDbDictionary* dictionary = OdDbDictionary::castFrom(found.get()).get();
    if (found.get() && !dictionary) throw OdError_NotThatKindOfClass(found->isA(), OdDbDictionary::desc());
    OdDbObjectPtr entry = dictionary ? dictionary->getAt(OdString(kRoundTripKey)).openObject(OdDbObject::kForWrite) : OdDbObjectPtr();
    if (OdDbXrecordPtr record = OdDbXrecord::castFrom(entry.get())) {
      OdResBufPtr data = record->rbChain();
      OdResBufPtr flag = data.isNull() ? OdResBufPtr() : data->next();
      OdInt32 on = 0;
      if (!data.isNull() && data->restype() == 102 && data->getString() == kDynamic && !flag.isNull() &&
          flag->restype() == 70 && readInt(flag.get(), on) && on != 0)
        dimension->setVisibility(0, true);
      record->erase();
      record.release();
      entry.release();
      found.release();
      dimension->releaseExtensionDictionary();
    }
  }
  // Older releases hold the text in the narrow form of its style's font.
  if (version < kDbRelease2007) recodeText(dimension);
  markBlockReferenced();
  setFlag(kOdDbImplGraphicsModified, false);
}

void OdDbDimensionImpl::recodeText(const OdDbDimension* dimension)
{
  // Once for the text as read: a second completion of the same load would decode the decoded
  // text again (a letter the drawing's code page holds would turn into another).
  if (m_dimText.isEmpty() || m_textRecoded) return;
  m_textRecoded = true;
  OdString recoded;
  odMTextContentsToUnicode(recoded, m_dimText, database(), dimension->dimtxsty());
  m_dimText = recoded;
}

void OdDbDimensionImpl::markBlockReferenced()
{
  // A dimension without a block keeps none here: the loaded drawing's pass over such
  // dimensions (odDimRecomputeMissingBlocks) rebuilds them once every object is in, and a save
  // to R12 builds the block first.
  if (!database() || m_blockId.isErased() || OdDbBlockTableRecord::castFrom(m_blockId.openObject().get()).isNull())
    return;
  // A partly loaded drawing may load the dimension while a save runs, where the mark is the
  // save's own.
  if (OdDbDatabaseImpl::getImpl(database())->m_partialLoad) return;
  if (OdDbStub* stub = m_blockId.stub()) stub->setFlags(kHardReferenceMark, true);
}

OdBinaryData odDimFillColorChunk(const OdCmColor& color)
{
  const OdUInt32 words[6] = {24, 1, color.color(), 0, 0, 0};
  OdBinaryData data;
  data.resize(24);
  for (int w = 0; w < 6; ++w)
    for (int b = 0; b < 4; ++b) data[w * 4 + b] = OdUInt8(words[w] >> (8 * b));
  return data;
}

bool odDimColorFromFillChunk(const OdBinaryData& data, OdCmColor& color)
{
  if (data.size() < 12) return false;
  OdUInt32 packed = 0;
  for (int b = 0; b < 4; ++b) packed |= OdUInt32(data[8 + b]) << (8 * b);
  OdCmColor read;
  try {
    read.setColor(packed);
  } catch (const OdError&) {
    return false;
  }
  color = read;
  return true;
}
