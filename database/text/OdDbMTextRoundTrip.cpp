// Multiline text round-trip data of older files: the blocks of "ACAD" extended data (line
// spacing, background, column information, column entities, defined height) written for a
// save and read back, with the round-trip text records, when such a file is loaded; the
// column entities of an older file are merged back into one text.
#include <cmath>
#include <initializer_list>
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/text/OdDbMText.h"
#include "database/text/OdDbMTextImpl.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/fields/OdDbField.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/mtext/OdMTextIterator.h"
#include "database/objects/OdDbDictionary.h"
#include "runtime/OdError.h"

namespace
{
// Carries the properties of a multiline text that older formats cannot hold in marked blocks of
// the "ACAD" extended data. On save the append methods work on one shared chain, each adding a
// begin marker, its values and an end marker at the tail. On load completeMTextLoad converts the
// contents first, then lets the round-trip text records replace them, then reads the blocks into
// the object and cuts them out of the chain. Last, mergeColumns joins the column entities that the
// blocks name. The order matters, because the merge needs both the final contents and the column
// data from the blocks.
const OdChar* const kAcad = OD_T("ACAD");

// Appends items to the end of a chain.
class ChainWriter
{
public:
  // The chain must already hold at least its head item. The tail is looked up once, here, so two
  // writers on the same chain must work one after the other, as those of the append methods do.
  explicit ChainWriter(OdResBufPtr& chain) : m_tail(OdResBuf::last(chain.get())) {}
  void add(const OdResBufPtr& rb)
  {
    m_tail->setNext(rb.get());
    m_tail = rb;
  }
  void marker(const OdChar* name) { text(1000, name); }
  void text(int code, const OdString& value)
  {
    OdResBufPtr rb = OdResBuf::newRb(code);
    rb->setString(value);
    add(rb);
  }
  void int16(int code, OdInt16 value)
  {
    OdResBufPtr rb = OdResBuf::newRb(code);
    rb->setInt16(value);
    add(rb);
  }
  void int32(int code, OdInt32 value)
  {
    OdResBufPtr rb = OdResBuf::newRb(code);
    rb->setInt32(value);
    add(rb);
  }
  void real(int code, double value)
  {
    OdResBufPtr rb = OdResBuf::newRb(code);
    rb->setDouble(value);
    add(rb);
  }
  // A handle stands alone, with no group code in front of it; readBlock knows it by its type,
  // 1005.
  void handle(const OdDbObjectId& id)
  {
    OdResBufPtr rb = OdResBuf::newRb(1005);
    rb->setHandle(OdUInt64(id.getHandle()));
    add(rb);
  }
  // A DXF group code, then its value.
  void pair16(OdInt16 code, OdInt16 value)
  {
    int16(1070, code);
    int16(1070, value);
  }
  // The width has to match what storeValue expects for the code: 91, 64 and 442 are read back as
  // 1071 items, so they must be written with this method and not with pair16.
  void pair32(OdInt16 code, OdInt32 value)
  {
    int16(1070, code);
    int32(1071, value);
  }
  void pairReal(OdInt16 code, double value)
  {
    int16(1070, code);
    real(1040, value);
  }
  void pairText(OdInt16 code, const OdString& value)
  {
    int16(1070, code);
    text(1000, value);
  }

private:
  OdResBufPtr m_tail;
};

// The strings that open and close one block. Group codes repeat between blocks (46 is the scale
// factor in the background block but the height in the defined height block), so a pair has a
// meaning only inside its markers.
struct BlockNames
{
  const OdChar* begin;
  const OdChar* end;
};
const BlockNames kLineSpacing = {OD_T("MTEXTBEGIN"), OD_T("MTEXTEND")};
const BlockNames kBackground = {OD_T("ACAD_MTEXT_BBRT"), OD_T("ACAD_MTEXT_BERT")};
const BlockNames kColumnInfo = {OD_T("ACAD_MTEXT_COLUMN_INFO_BEGIN"), OD_T("ACAD_MTEXT_COLUMN_INFO_END")};
const BlockNames kColumns = {OD_T("ACAD_MTEXT_COLUMNS_BEGIN"), OD_T("ACAD_MTEXT_COLUMNS_END")};
const BlockNames kDefinedHeight = {OD_T("ACAD_MTEXT_DEFINED_HEIGHT_BEGIN"), OD_T("ACAD_MTEXT_DEFINED_HEIGHT_END")};

// The type is tested before the string is read, and a null item is simply no marker.
bool isMarker(const OdResBuf* rb, const OdChar* name)
{
  return rb && rb->restype() == 1000 && rb->getString() == OdString(name);
}

// The value item must be of the kind its getter reads (68 otherwise).
const OdResBuf* expect(const OdResBuf* rb, int kind)
{
  // A missing item throws just as one of the wrong type does. completeMTextLoad catches the error
  // for each block, so malformed values cost that block and not the whole load.
  if (!rb || rb->restype() != kind) throw OdError(eInvalidResBuf);
  return rb;
}

enum class Block { kLineSpacing, kBackground, kColumnInfo, kColumns, kDefinedHeight };

// Stores the value of a code of the block; returns the last item it used.
const OdResBuf* storeValue(OdDbMTextImpl& d, Block block, int code, const OdResBuf* value, OdString names[2])
{
  // A code the block does not know is ignored and its value item still counts as used, which keeps
  // the reader in step with the pairs. Code 50 is the only one that uses items beyond its value.
  switch (block) {
    case Block::kLineSpacing:
      if (code == 73) d.m_lineSpacingStyle = expect(value, 1070)->getInt16();
      else if (code == 44) d.m_lineSpacingFactor = expect(value, 1040)->getDouble();
      return value;
    case Block::kBackground:
      switch (code) {
        case 91: d.m_background.flags = OdUInt8(expect(value, 1071)->getInt32() & 0xFF); break;
        case 46: d.m_background.scaleFactor = expect(value, 1040)->getDouble(); break;
        case 64: d.m_background.color.setColor(OdUInt32(expect(value, 1071)->getInt32())); break;
        case 65: names[0] = expect(value, 1000)->getString(); break;
        case 66: names[1] = expect(value, 1000)->getString(); break;
        case 442: d.m_background.transparency = expect(value, 1071)->getInt32(); break;
        default: break;
      }
      return value;
    case Block::kColumnInfo:
      switch (code) {
        case 75: d.m_columns.type = expect(value, 1070)->getInt16(); break;
        case 79: d.m_columns.autoHeight = expect(value, 1070)->getInt16() == 1; break;
        case 76: d.m_columns.count = expect(value, 1070)->getInt16(); break;
        case 78: d.m_columns.flowReversed = expect(value, 1070)->getInt16() == 1; break;
        case 48: d.m_columns.width = expect(value, 1040)->getDouble(); break;
        case 49: d.m_columns.gutter = expect(value, 1040)->getDouble(); break;
        // The value is a count, and that many 1040 items follow without codes of their own. For
        // 1070 50, 1070 2, 1040 10.0, 1040 7.5 two heights are appended and the item with 7.5 is
        // returned. If the chain ends early, expect throws; a count of zero or less appends
        // nothing.
        case 50: {
          const int n = expect(value, 1070)->getInt16();
          const OdResBuf* last = value;
          for (int i = 0; i < n; ++i) {
            last = expect(last->next().get(), 1040);
            d.m_columns.heights.append(last->getDouble());
          }
          return last;
        }
        default: break;
      }
      return value;
    case Block::kColumns:
      // The count is checked for its type but not kept: the columns are the 1005 items that
      // readBlock collects.
      if (code == 47) expect(value, 1070);
      return value;
    case Block::kDefinedHeight:
      if (code == 46) d.m_definedHeight = expect(value, 1040)->getDouble();
      return value;
  }
  return value;
}

// Reads a block from its begin marker; returns the item after its end marker (null when the
// chain ends first). Without apply the items are only passed over.
OdResBufPtr readBlock(OdDbMTextImpl& d, Block block, const BlockNames& names, OdResBuf* begin, bool apply)
{
  // The colour and book names arrive as separate pairs but are set on the colour in one call, so
  // they wait here until the block has been read.
  OdString colourNames[2];
  OdResBufPtr item = begin->next();
  while (!item.isNull()) {
    if (isMarker(item.get(), names.end)) {
      if (apply && block == Block::kBackground && !colourNames[0].isEmpty())
        d.m_background.color.setNames(colourNames[0], colourNames[1]);
      return item->next();
    }
    // Stepping item by item checks no types, so a block that failed to read can be walked again,
    // up to its end marker, without failing a second time.
    if (!apply) {
      item = item->next();
      continue;
    }
    if (block == Block::kColumns && item->restype() == 1005) {
      // A handle that yields no id is dropped, so there can be fewer ids than the count in the
      // block says.
      const OdDbObjectId id = OdDbAccess::idFromHandle(d.database(), item->getHandle(), false);
      if (!id.isNull()) d.m_columns.columnIds.append(id);
      item = item->next();
      continue;
    }
    if (item->restype() != 1070) throw OdError(eInvalidResBuf);
    const int code = item->getInt16();
    OdResBufPtr value = item->next();
    // A code without a value ends the reading. The null result then makes the caller cut
    // everything from the begin marker to the end of the chain.
    if (value.isNull()) break;
    const OdResBuf* last = storeValue(d, block, code, value.get(), colourNames);
    // Reading goes on after the last item used and not after the value, because a list of heights
    // spans several items.
    item = last->next();
  }
  if (apply && block == Block::kBackground && !colourNames[0].isEmpty())
    d.m_background.color.setNames(colourNames[0], colourNames[1]);
  return OdResBufPtr();
}

// What a block that failed to read leaves.
void resetBlock(OdDbMTextImpl& d, Block block)
{
  // storeValue writes straight into the object, so the pairs ahead of the bad one have already
  // taken effect and must be undone here.
  switch (block) {
    case Block::kLineSpacing:
      d.m_lineSpacingStyle = 1;
      d.m_lineSpacingFactor = 1.0;
      break;
    case Block::kBackground:
      d.m_background.flags = 0;
      d.m_background.scaleFactor = 1.5;
      d.m_background.color = OdCmColor();
      d.m_background.transparency = 0;
      break;
    case Block::kColumnInfo: d.m_columns = MTextColumns(); break;
    case Block::kColumns: d.m_columns.columnIds.clear(); break;
    // Nothing to undo: the height is assigned only after its type check has passed.
    case Block::kDefinedHeight: break;
  }
}

OdResBufPtr acadChain(const OdDbMTextImpl& d)
{
  // Starting from the extended data already on the text keeps its other items when the finished
  // chain is stored. Without any, the chain begins with the 1001 item that names the application.
  OdResBufPtr chain = d.xData(kAcad, false);
  if (chain.isNull()) {
    chain = OdResBuf::newRb(1001);
    chain->setString(kAcad);
  }
  return chain;
}
}  // namespace

// ---- block writers ---------------------------------------------------------------------------

void OdDbMTextImpl::appendLineSpacingBlock(OdResBufPtr& chain) const
{
  // A null chain marks the first block of a save. prepareForSave passes the same variable to each
  // append method and stores the chain once, at the end.
  if (chain.isNull()) chain = acadChain(*this);
  ChainWriter out(chain);
  out.marker(kLineSpacing.begin);
  // Only values that differ from 1 and 1.0 are written: style 2 with factor 1.0 gives one pair, 73
  // and 2, between the markers. On reading, a value without a pair stays as it is.
  if (m_lineSpacingStyle != 1) out.pair16(73, m_lineSpacingStyle);
  if (m_lineSpacingFactor != 1.0) out.pairReal(44, m_lineSpacingFactor);
  out.marker(kLineSpacing.end);
}

void OdDbMTextImpl::appendBackgroundBlock(OdResBufPtr& chain) const
{
  if (chain.isNull()) chain = acadChain(*this);
  ChainWriter out(chain);
  out.marker(kBackground.begin);
  out.pair32(91, m_background.flags);
  out.pairReal(46, m_background.scaleFactor);
  out.pair32(64, OdInt32(m_background.color.color()));
  // An empty colour name is written all the same; readBlock then sets neither name.
  out.pairText(65, m_background.color.colorName());
  out.pairText(66, m_background.color.bookName());
  out.pair32(442, m_background.transparency);
  out.marker(kBackground.end);
}

void OdDbMTextImpl::appendColumnInfoBlock(OdResBufPtr& chain) const
{
  if (chain.isNull()) chain = acadChain(*this);
  ChainWriter out(chain);
  const MTextColumns& c = m_columns;
  out.marker(kColumnInfo.begin);
  out.pair16(75, OdInt16(c.type));
  out.pair16(79, c.autoHeight ? 1 : 0);
  out.pair16(76, OdInt16(c.count));
  out.pair16(78, c.flowReversed ? 1 : 0);
  out.pairReal(48, c.width);
  out.pairReal(49, c.gutter);
  const OdInt16 n = OdInt16(c.heights.size());
  // Heights are written only for columns that do not size themselves. The count goes out as pair
  // 50 and the heights follow bare, the form storeValue reads back.
  if (c.type != 0 && !c.autoHeight && n != 0) {
    out.pair16(50, n);
    for (OdInt16 i = 0; i < n; ++i) out.real(1040, c.heights[unsigned(i)]);
  }
  out.marker(kColumnInfo.end);
}

void OdDbMTextImpl::appendColumnsBlock(OdResBufPtr& chain) const
{
  if (chain.isNull()) chain = acadChain(*this);
  ChainWriter out(chain);
  out.marker(kColumns.begin);
  // The count includes this text itself: two further column entities give 3.
  out.pair16(47, OdInt16(m_columns.columnIds.size() + 1));
  for (const OdDbObjectId& id : m_columns.columnIds) out.handle(id);
  out.marker(kColumns.end);
}

void OdDbMTextImpl::appendDefinedHeightBlock(OdResBufPtr& chain) const
{
  if (chain.isNull()) chain = acadChain(*this);
  ChainWriter out(chain);
  out.marker(kDefinedHeight.begin);
  out.pairReal(46, m_definedHeight);
  out.marker(kDefinedHeight.end);
}

// ---- load completion -------------------------------------------------------------------------

void OdDbMTextImpl::convertContentsFromCodePage(OdDbObject* object)
{
  // A text field holds the text itself: its code is converted, and the contents are its text.
  if (object && object->hasFields()) {
    // The object may have fields but no "TEXT" field; the cast then gives null and the contents
    // are converted below like those of a text without fields.
    OdDbFieldPtr field = OdDbField::castFrom(object->getFieldId(OD_T("TEXT")).openObject(OdDbObject::kForWrite).get());
    if (!field.isNull()) {
      field->convertCodeForStyle(textStyleId());
      m_contents = field->fieldCode(OdDbField::kEvaluatedText);
      return;
    }
  }
  OdString converted;
  odMTextContentsToUnicode(converted, m_contents, database(), textStyleId());
  m_contents = converted;
}

bool OdDbMTextImpl::readTextRecord(const OdResBuf* chain, OdDbObject* text, int version)
{
  // False is returned only for a missing chain. True means that the record is done with, even when
  // its text was not used, and the caller then erases it.
  if (!chain) return false;
  double stored = 0.0;
  OdString collected;
  for (const OdResBuf* rb = chain; rb; rb = rb->next().get()) {
    if (rb->restype() == 40) stored = rb->getDouble();
    else if (rb->restype() == 1) collected += rb->getString();
    else if (rb->restype() == 360) {
      OdDbFieldPtr field = OdDbField::castFrom(rb->getObjectId(database()).openObject(OdDbObject::kForWrite).get());
      if (!field.isNull() && field->isTextField()) {
        // The field is attached before the contents are dealt with, because
        // convertContentsFromCodePage takes them from the attached field when there is one.
        if (!text->getFieldId(OD_T("TEXT")).isNull()) text->removeField(OdString(OD_T("TEXT")));
        text->setField(OD_T("TEXT"), field.get());
      }
    }
  }
  if (collected.isEmpty()) return true;
  const bool wide = version > kDbRelease2007Early;
  // The checksum ties the record to the contents it was written beside. If they no longer match,
  // the contents have changed since: they stay, and the record's text is dropped.
  if (std::fabs(odMTextByteChecksum(m_contents, database(), wide) - stored) > 1e-10) return true;
  if (wide) {
    m_contents = collected;
    return true;
  }
  // The contents as loaded are put aside, since prepareForSave writes them back for R2004 and
  // older and uses them as the source for flattening.
  m_priorContents = m_contents;
  m_contents = collected;
  convertContentsFromCodePage(text);
  return true;
}

void OdDbMTextImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  completeMTextLoad(object, false, version);
  (void)loadType;
}

void OdDbMTextImpl::completeMTextLoad(OdDbObject* object, bool nested, int version)
{
  // With nested set, the code page conversion is skipped and mergeColumns completes each column
  // entity itself before taking its contents.
  OdDbEntityImpl::completeLoad(object, 0, version);
  if (version < kDbRelease2007 && !nested) convertContentsFromCodePage(object);

  // The round-trip text records, the newer one first: a save for an older release writes both,
  // and each one read goes (the completion runs once per object).
  OdDbDictionaryPtr extension = OdDbDictionary::castFrom(object->extensionDictionary().openObject(OdDbObject::kForWrite).get());
  if (!extension.isNull()) {
    bool taken = false;
    for (const OdChar* key : {OD_T("ACAD_MTEXT_2008_RT"), OD_T("ACAD_MTEXT_RT")}) {
      OdDbXrecordPtr record = OdDbXrecord::castFrom(extension->getAt(key).openObject(OdDbObject::kForWrite).get());
      // Tells whether this record or an earlier one supplied the prior contents. Its key is
      // remembered so that a later save can put the text back under the same one.
      const bool hadPrior = !m_priorContents.isEmpty();
      if (record.isNull() || !readTextRecord(record->rbChain(database()).get(), object, version)) continue;
      if (!hadPrior && !m_priorContents.isEmpty()) m_priorFromOldRecord = OdString(key) == OD_T("ACAD_MTEXT_RT");
      record->erase();
      taken = true;
    }
    // The local pointer to the dictionary is let go before the object is asked to release it.
    if (taken) {
      extension.release();
      object->releaseExtensionDictionary();
    }
  }

  // The blocks of the "ACAD" extended data, each cut out of the chain once read.
  OdResBufPtr chain = xData(kAcad, false);
  if (!chain.isNull()) {
    bool cut = false, lineSpacingSeen = false, backgroundSeen = false;
    // prev is the last item kept. It moves on only past items that open no block, so after a cut
    // the item that follows is tested as well and adjacent blocks are both found. The head item is
    // never tested.
    OdResBufPtr prev = chain;
    while (!prev->next().isNull()) {
      OdResBuf* rb = prev->next().get();
      struct Kind { const BlockNames* names; Block block; };
      static const Kind kKinds[] = {{&kLineSpacing, Block::kLineSpacing},
                                    {&kBackground, Block::kBackground},
                                    {&kColumnInfo, Block::kColumnInfo},
                                    {&kColumns, Block::kColumns},
                                    {&kDefinedHeight, Block::kDefinedHeight}};
      const Kind* kind = nullptr;
      for (const Kind& k : kKinds)
        if (isMarker(rb, k.names->begin)) kind = &k;
      if (!kind) {
        prev = rb;
        continue;
      }
      // A block that is not applied is still cut out. Line spacing and background count only at
      // their first appearance, background only up to R2000 (the limit prepareForSave has for
      // writing it) and defined height only up to R2004. Column blocks are applied at any version.
      bool apply = true;
      if (kind->block == Block::kLineSpacing) {
        apply = !lineSpacingSeen;
        lineSpacingSeen = true;
      }
      if (kind->block == Block::kBackground) {
        apply = !backgroundSeen && version <= kDbRelease2000;
        backgroundSeen = true;
      }
      if (kind->block == Block::kDefinedHeight) apply = version <= kDbRelease2004;
      OdResBufPtr after;
      // After a failure the second pass only looks for the end marker, so that the broken block
      // can be cut out whole; what the first pass had stored is then reset.
      try {
        after = readBlock(*this, kind->block, *kind->names, rb, apply);
      } catch (const OdError&) {
        after = readBlock(*this, kind->block, *kind->names, rb, false);
        resetBlock(*this, kind->block);
      }
      // Links the last item kept to the one after the block. A null here ends both the chain and
      // the loop.
      prev->setNext(after.get());
      cut = true;
    }
    if (cut) setXData(chain.get(), false, 16384);
  }

  mergeColumns(object, nested, version);
  setFlag(kOdDbImplGraphicsModified, false);
}

void OdDbMTextImpl::mergeColumns(OdDbObject* object, bool nested, int version)
{
  if (m_columns.type == 0 || m_columns.columnIds.isEmpty()) return;
  m_columns.columnContents.clear();
  // Entry 0 is this text's own part and the others follow in the order of the ids. splitColumns
  // relies on that: it keeps entry 0 and makes a text of its own from each later one.
  m_columns.columnContents.append(m_contents);
  const unsigned extra = m_columns.columnIds.size();
  for (const OdDbObjectId& id : m_columns.columnIds) {
    OdDbMTextPtr column = OdDbMText::castFrom(id.openObject(OdDbObject::kForWrite).get());
    if (column.isNull()) throw OdError(eNotThatKindOfClass);
    OdDbMTextImpl* columnImpl = static_cast<OdDbMTextImpl*>(OdDbObjectImpl::getImpl(column.get()));
    if (nested) columnImpl->completeMTextLoad(column.get(), true, version);
    m_columns.columnContents.append(columnImpl->m_contents);
    m_contents += columnImpl->m_contents;
    column->erase();
  }
  // The ids now name erased entities; left here, they would go into the columns block of the next
  // save.
  m_columns.columnIds.clear();
  m_fragmentCache.clear();
  // The first column was moved for the split; its place goes back.
  const int horizontal = (m_attachment - 1) % 3;
  if (extra > 0 && (horizontal == 1 || horizontal == 2)) {
    const double n = m_columns.count, w = m_columns.width, g = m_columns.gutter;
    // The sums of splitColumns with the sign turned, so both must change together. For 3 columns
    // of width 10 and gutter 2 the total is 34: a centred text moves by 17 - 5 = 12 along its
    // direction, a right-aligned one by 34 - 10 = 24.
    const double total = w * n + g * (n - 1.0);
    OdGeVector3d along = m_xDirection;
    along.normalize();
    m_location += along * (horizontal == 1 ? total / 2.0 - w / 2.0 : total - w);
  }
  (void)object;
}
