// Dimension styles saved to and loaded from older releases: the variables an older release
// lacks are kept in extended data of their own applications (R2000 and R2004) or in blocks
// of the round-trip xrecord (R14 and older, R2007 and older), and a load takes them back out.
#include <cstring>
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/host/OdDbReleaseCodes.h"
#include "database/dimensions/OdDbDimFillChunk.h"
#include "database/objects/OdDbXrecord.h"
#include "database/filing/OdResBuf.h"
#include "database/filing/OdResBufChain.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObject.h"
#include "database/symtab/OdDbDimStyleTableRecord.h"
#include "database/symtab/OdDbDimStyleTableRecordImpl.h"
#include "database/symtab/OdDbPre2007Text.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

namespace
{
// The saving and the loading code both go through these names, so a changed spelling would leave
// blocks in existing files unread.
const OdChar kRoundTrip[] = OD_T("ACAD_XREC_ROUNDTRIP");
const OdChar kR14Block[] = OD_T("ACADR14ROUNDTRIP");
const OdChar kR2010Block[] = OD_T("ACADR2010ROUNDTRIP");
// Equals pi/4. The comparison with it is exact, so an angle that differs only in its last bits
// still counts as changed and is written.
const double kJogDefault = 0.7853981633974483;

// The applications of the 2007 variables, in writing and reading order.
enum ExtApp { kTextFill, kExtEnabled, kExtLength, kJogAngle, kArcSymbol, kLinetype, kExt1Linetype, kExt2Linetype };
// Indexed by ExtApp, as is kAppTags: entry i of both arrays must belong to enumerator i. A new
// application needs its place in all three, and the loops that run to kExt2Linetype need a new end
// if it is added last.
const OdChar* const kAppNames[] = {
    OD_T("ACAD_DSTYLE_DIMTEXT_FILL"),      OD_T("ACAD_DSTYLE_DIMEXT_ENABLED"),
    OD_T("ACAD_DSTYLE_DIMEXT_LENGTH"),     OD_T("ACAD_DSTYLE_DIMJOGGED_JOGANGLE_SYMBOL"),
    OD_T("ACAD_DSTYLE_DIMARC_LENGTH_SYMBOL"), OD_T("ACAD_DSTYLE_DIM_LINETYPE"),
    OD_T("ACAD_DSTYLE_DIM_EXT1_LINETYPE"), OD_T("ACAD_DSTYLE_DIM_EXT2_LINETYPE")};
// The tag of each single-value application (the text fill walks its own pairs).
const int kAppTags[] = {376, 383, 378, 384, 379, 380, 381, 382};

// Narrows to 16 bits, so a value outside that range is not kept: 70000 would be stored as 4464.
OdResBufPtr int16(int code, int value) { return odResBufInt16(code, OdInt16(value)); }
OdResBufPtr real(int code, double value)
{
  OdResBufPtr item = OdResBuf::newRb(code);
  item->setDouble(value);
  return item;
}
// Stores the handle rather than the object id, since a handle can be written to a file and looked
// up again in the database that loads it.
OdResBufPtr handle(int code, const OdDbObjectId& id)
{
  OdResBufPtr item = OdResBuf::newRb(code);
  item->setHandle(OdUInt64(id.getHandle()));
  return item;
}

// A chain being built: head and last item.
struct Chain
{
  // Both are null until the first add, and both point to that item after it. Callers hand on head;
  // last only marks where the next item goes.
  OdResBufPtr head, last;
  void add(const OdResBufPtr& item)
  {
    if (head.isNull()) head = last = item;
    else last = last->setNext(item.get());
  }
  // The tag is a 1070 item in extended data and in round-trip blocks alike; only the value's group
  // differs. The loaders step through the items two at a time, so a tag must not be added without
  // its value.
  void pair(int tag, const OdResBufPtr& value)
  {
    add(int16(1070, tag));
    add(value);
  }
};

// The list of one application for a save to R2000 or R2004; null when its condition fails.
OdResBufPtr extendedDataOf(ExtApp app, const OdDimensionInfo& d)
{
  // The text fill is left out only if the fill is 0 and the colour equals this one.
  const OdCmColor byBlock = OdCmColor::constructWithMethod(0xC1);
  Chain list;
  // The application name has to head the list. When a case below returns null, this started list
  // is simply dropped.
  list.add(odResBufText(1001, OdString(kAppNames[app])));
  switch (app) {
    case kTextFill:
      if (d.dimtfill() == 0 && d.dimtfillclr() == byBlock) return OdResBufPtr();
      list.pair(376, int16(1070, d.dimtfill()));
      // The colour goes along only with fill 2. With fill 1 the list is 1001 name, 1070 376, 1070
      // 1; with fill 2 the items 1070 377 and 1004 chunk follow.
      if (d.dimtfill() == 2) {
        OdResBufPtr chunk = OdResBuf::newRb(1004);
        chunk->setBinaryChunk(odDimFillColorChunk(d.dimtfillclr()));
        list.pair(377, chunk);
      }
      break;
    case kExtEnabled:
      if (!d.dimfxlon()) return OdResBufPtr();
      list.pair(383, int16(1070, 1));
      break;
    case kExtLength:
      // The length depends on dimfxlon as well, so the two applications are written together or
      // not at all.
      if (!d.dimfxlon()) return OdResBufPtr();
      list.pair(378, real(1040, d.dimfxl()));
      break;
    case kJogAngle:
      if (d.dimjogang() == kJogDefault) return OdResBufPtr();
      list.pair(384, real(1040, d.dimjogang()));
      break;
    case kArcSymbol:
      if (d.dimarcsym() == 0) return OdResBufPtr();
      list.pair(379, int16(1070, d.dimarcsym()));
      break;
    case kLinetype:
    case kExt1Linetype:
    case kExt2Linetype: {
      const OdDbObjectId id = app == kLinetype ? d.dimltype() : (app == kExt1Linetype ? d.dimltex1() : d.dimltex2());
      // A null linetype writes nothing, and a load then leaves the variable as it is.
      if (id.isNull()) return OdResBufPtr();
      list.pair(kAppTags[app], handle(1005, id));
      break;
    }
  }
  return list.head;
}

// The pairs of the R14 block (variables of R2000), each left out at its listed value.
void r14Pairs(Chain& block, const OdDimensionInfo& d)
{
  // The omitted value must be what a reader assumes when the tag is absent. For example, dimdsep
  // 46 writes nothing, while 44 writes 1070 278 followed by 70 44.
  struct Int { int tag; OdInt16 value; OdInt16 omitted; };
  const Int ints[] = {{79, d.dimazin(), 0}};
  for (const Int& v : ints)
    if (v.value != v.omitted) block.pair(v.tag, int16(70, v.value));
  if (d.dimaltrnd() != 0.0) block.pair(148, real(40, d.dimaltrnd()));
  const Int more[] = {{179, d.dimadec(), 0}, {276, d.dimfrac(), 0}, {277, d.dimlunit(), 2},
                      {278, d.dimdsep(), 46}, {279, d.dimtmove(), 0}, {289, d.dimatfit(), 3}};
  for (const Int& v : more)
    if (v.value != v.omitted) block.pair(v.tag, int16(70, v.value));
  // The order fixes the tags, 341 + i: dimldrblk gets 341, dimblk 342, dimblk1 343 and dimblk2
  // 344. restorePair expects exactly this, so the array must not be reordered.
  const OdDbObjectId arrows[] = {d.dimldrblk(), d.dimblk(), d.dimblk1(), d.dimblk2()};
  for (int i = 0; i < 4; ++i)
    if (OdUInt64(arrows[i].getHandle()) != 0) block.pair(341 + i, handle(340, arrows[i]));
  if (d.dimlwd() != -2) block.pair(371, int16(70, d.dimlwd()));
  if (d.dimlwe() != -2) block.pair(372, int16(70, d.dimlwe()));
}

// The pairs of the R2010 block (variables of R2010).
void r2010Pairs(Chain& block, const OdDimensionInfo& d)
{
  // Texts are written in group 0 and numbers in 70 or 40; restorePair checks for these same
  // groups, so a change here needs the same change there.
  if (d.dimtxtdirection()) block.pair(294, int16(70, 1));
  if (d.dimaltmzf() != 100.0) block.pair(295, real(40, d.dimaltmzf()));
  if (!d.dimaltmzs().isEmpty()) block.pair(296, odResBufText(0, d.dimaltmzs()));
  if (d.dimmzf() != 100.0) block.pair(297, real(40, d.dimmzf()));
  if (!d.dimmzs().isEmpty()) block.pair(298, odResBufText(0, d.dimmzs()));
}

// Appends the block to the round-trip xrecord when it holds a pair.
void storeBlock(OdDbObject* object, OdDbDatabase* database, const OdChar* name,
                void (*pairs)(Chain&, const OdDimensionInfo&), const OdDimensionInfo& d)
{
  Chain block;
  block.add(odResBufText(102, OdString(name)));
  block.add(odResBufText(1000, OD_T("DSTYLE")));
  block.add(odResBufText(1002, OD_T("{")));
  // Remembers the opening brace. If last is still this item after pairs has run, no variable
  // differed from its omitted value, and the function returns before an xrecord is created for an
  // empty block.
  const OdResBufPtr open = block.last;
  pairs(block, d);
  if (block.last == open) return;
  block.add(odResBufText(1002, OD_T("}")));
  OdDbXrecordPtr xrecord = object->getOrCreateXrecord(OdString(kRoundTrip));
  // The chain is appended, not set, because a save to R14 or older can store both blocks in the
  // same xrecord.
  if (!xrecord.isNull()) xrecord->appendRbChain(block.head.get(), database);
}

// One pair of a round-trip block into the set; a value of another group than the tag expects
// is passed over.
void restorePair(OdDimensionInfo& d, OdDbDatabase* database, int tag, const OdResBuf* value)
{
  // Each getter is called only after its group has been checked. restoreBlocks does not catch
  // errors, unlike the extended data loop in completeLoad, so a mismatched value has to be
  // filtered out here.
  const int code = value->restype();
  // Without a database the id is null, and the arrow variable is then set to null.
  auto id = [&] { return database ? database->idFromHandle(OdDbHandle(value->getHandle()), false) : OdDbObjectId(); };
  switch (tag) {
    case 79: if (code == 70) d.setDimazin(value->getInt16()); break;
    case 148: if (code == 40) d.setDimaltrnd(value->getDouble()); break;
    case 179: if (code == 70) d.setDimadec(value->getInt16()); break;
    case 276: if (code == 70) d.setDimfrac(value->getInt16()); break;
    case 277: if (code == 70) d.setDimlunit(value->getInt16()); break;
    case 278: if (code == 70) d.setDimdsep(value->getInt16()); break;
    case 279: if (code == 70) d.setDimtmove(value->getInt16()); break;
    case 289: if (code == 70) d.setDimatfit(value->getInt16()); break;
    case 341: if (code == 340) d.setDimldrblk(id()); break;
    case 342: if (code == 340) d.setDimblk(id()); break;
    case 343: if (code == 340) d.setDimblk1(id()); break;
    case 344: if (code == 340) d.setDimblk2(id()); break;
    case 371: if (code == 70) d.setDimlwd(OdInt32(value->getInt16())); break;
    case 372: if (code == 70) d.setDimlwe(OdInt32(value->getInt16())); break;
    case 294: if (code == 70) d.setDimtxtdirection(value->getInt16() == 1); break;
    case 295: if (code == 40) d.setDimaltmzf(value->getDouble()); break;
    case 296: if (code == 0) d.setDimaltmzs(value->getString()); break;
    case 297: if (code == 40) d.setDimmzf(value->getDouble()); break;
    case 298: if (code == 0) d.setDimmzs(value->getString()); break;
    default: break;
  }
}

// Parses the blocks of the chain into the set and cuts them out. Returns whether a complete
// R14 block was met.
bool restoreBlocks(OdResBufPtr& chain, OdDimensionInfo& d, OdDbDatabase* database)
{
  // The chain is taken by reference because its head changes when the first item belongs to a
  // block; the caller must go on with the updated chain.
  bool r14Complete = false;
  OdResBufPtr previous;
  // The loop header has no step: each path through the body moves item on, either by one item or
  // past a whole block.
  for (OdResBufPtr item = chain; !item.isNull();) {
    bool r14 = false, r2010 = false;
    if (item->restype() == 102) {
      OdString name = item->getString();
      // Upper-casing makes the match independent of how the name is cased in the file.
      name.makeUpper();
      r14 = name == OdString(kR14Block);
      r2010 = name == OdString(kR2010Block);
    }
    if (!r14 && !r2010) {
      previous = item;
      item = item->next();
      continue;
    }
    // The block from its 102 item on: 1000, 1002, pairs, 1002.
    OdResBufPtr at = item->next();
    bool complete = false;
    // If the 1000 or the opening 1002 item is missing, no pair is read, and only the items passed
    // so far are cut out.
    if (!at.isNull() && at->restype() == 1000) {
      at = at->next();
      if (!at.isNull() && at->restype() == 1002) {
        at = at->next();
        // Set once the opening brace is found, before any pair is read, so a block without pairs
        // counts too.
        complete = true;
        while (!at.isNull() && at->restype() == 1070) {
          OdResBufPtr value = at->next();
          // A tag at the end of the chain has no value. Setting at to null ends the block there,
          // and the dangling tag is cut with it.
          if (value.isNull()) {
            at = value;
            break;
          }
          // Tags that restorePair does not know are skipped but still removed with the block.
          restorePair(d, database, at->getInt16(), value.get());
          at = value->next();
        }
        // The closing brace is optional: if another item ends the pairs, that item stays in the
        // chain.
        if (!at.isNull() && at->restype() == 1002) at = at->next();
      }
    }
    // previous stays on the last kept item, so neighbouring blocks both go: from A, R14 block,
    // R2010 block, B the chain becomes A, B.
    if (r14 && complete) r14Complete = true;
    // Everything the parse passed over goes.
    if (previous.isNull()) chain = at;
    else previous->setNext(at.get());
    item = at;
  }
  return r14Complete;
}

// The value item after the tag in the application's data (from the item after the 1001 item).
OdResBufPtr valueAfterTag(const OdResBufPtr& data, int tag)
{
  // Only the first pair is looked at. The result can also be null when the tag is the last item,
  // so the caller tests it before use.
  OdResBufPtr first = data.isNull() ? OdResBufPtr() : data->next();
  if (first.isNull() || first->restype() != 1070 || first->getInt16() != tag) return OdResBufPtr();
  return first->next();
}
}  // namespace

void OdDbDimStyleTableRecordImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  // The base class prepares the record even when round-trip data is switched off, so this call
  // stays ahead of the check.
  OdDbSymbolTableRecordImpl::prepareForSave(object, saveType, version);
  if (!OdDbAccess::saveRoundTrip(database())) return;
  if (version >= kDbRelease2000Early && version <= kDbRelease2004 && database()) {
    // Runs for DXF and DWG alike, as the saveType test comes only afterwards. A DWG save to R2000
    // therefore gets both this extended data and the R2010 block.
    for (int app = kTextFill; app <= kExt2Linetype; ++app) {
      OdResBufPtr list = extendedDataOf(ExtApp(app), *this);
      if (list.isNull()) continue;
      // Extended data needs its application name registered in the database, so this comes before
      // setXData.
      database()->newRegApp(OdString(kAppNames[app]));
      object->setXData(list.get());
    }
  }
  if (saveType != 0) return;
  // The conditions overlap: R14 and older get both blocks, later releases up to R2007 only the
  // second.
  if (version <= kDbRelease14) storeBlock(object, database(), kR14Block, &r14Pairs, *this);
  if (version <= kDbRelease2007) storeBlock(object, database(), kR2010Block, &r2010Pairs, *this);
}

void OdDbDimStyleTableRecordImpl::completeLoad(OdDbObject* object, int saveType, int version)
{
  OdDbSymbolTableRecordImpl::completeLoad(object, saveType, version);
  // Pre-2007 DWG texts keep what the code page lacks as escapes.
  if (version < kDbRelease2007 && saveType == 0) {
    // Decoding is given the style's text style, so dimtxsty has to be set by this point.
    setDimpost(odDbDecodePre2007Text(dimpost(), database(), dimtxsty()));
    setDimapost(odDbDecodePre2007Text(dimapost(), database(), dimtxsty()));
  }
  bool r14Complete = false;
  if (!m_extensionDictionary.isNull()) {
    OdDbObjectPtr dictionaryObject = m_extensionDictionary.openObject(OdDbObject::kForWrite);
    if (!dictionaryObject.isNull()) {
      OdDbDictionaryPtr dictionary = OdDbDictionary::castFrom(dictionaryObject.get());
      // An extension dictionary that opens as some other class stops the load with an error,
      // whereas a missing xrecord is simply skipped.
      if (dictionary.isNull()) throw OdError_NotThatKindOfClass(dictionaryObject->isA(), OdDbDictionary::desc());
      OdDbXrecordPtr xrecord =
          OdDbXrecord::castFrom(dictionary->getAt(OdString(kRoundTrip)).openObject(OdDbObject::kForWrite).get());
      if (!xrecord.isNull()) {
        OdResBufPtr chain = xrecord->rbChain(database());
        r14Complete = restoreBlocks(chain, *this, database());
        // What remains belongs to others and is written back; an xrecord left with nothing is
        // erased.
        if (!chain.isNull()) xrecord->setFromRbChain(chain.get(), database());
        else xrecord->erase();
        // The pointers opened for write are let go, innermost first, before
        // releaseEmptiedExtension deals with the owner's extension, so none of them still holds
        // it.
        xrecord.release();
        dictionary.release();
        dictionaryObject.release();
        releaseEmptiedExtension(object);
      }
    }
  }
  // Must come after the blocks are restored: a restored R14 block carries its own leader arrow,
  // which this fallback would overwrite. If dimblk is null, dimblk1 is used instead.
  if (!r14Complete && version <= kDbRelease14) {
    setDimldrblk(dimblk().isNull() ? dimblk1() : dimblk());
    if (version <= kDbRelease12 && database()) setDimunit(database()->getLUNITS());
  }
  if (version > kDbRelease2004) return;
  for (int app = kTextFill; app <= kExt2Linetype; ++app) {
    // Looked up for each application in turn; one without data keeps its variable unchanged.
    OdResBufPtr data = xData(OdString(kAppNames[app]), false);
    if (data.isNull()) continue;
    if (app == kTextFill) {
      // Takes the pairs in any order and skips unknown tags. It ends at the first item that is not
      // a 1070 tag, or at a tag without a value.
      for (OdResBufPtr tag = data->next(); !tag.isNull() && tag->restype() == 1070;) {
        OdResBufPtr value = tag->next();
        if (value.isNull()) break;
        if (tag->getInt16() == 376 && value->restype() == 1070) setDimtfill(value->getInt16());
        if (tag->getInt16() == 377 && value->restype() == 1004) {
          // Starts from the current colour and is set only when the chunk could be decoded, so an
          // unreadable chunk changes nothing.
          OdCmColor color = dimtfillclr();
          if (odDimColorFromFillChunk(value->getBinaryChunk(), color)) setDimtfillclr(color);
        }
        tag = value->next();
      }
    } else if (OdResBufPtr value = valueAfterTag(data, kAppTags[app])) {
      // The try covers one application, so an error in one value does not keep the later ones from
      // being read.
      try {
        switch (app) {
          case kExtEnabled: setDimfxlon(value->getInt16() != 0); break;
          case kExtLength: setDimfxl(value->getDouble()); break;
          case kJogAngle: setDimjogang(value->getDouble()); break;
          case kArcSymbol: setDimarcsym(value->getInt16()); break;
          case kLinetype: setDimltype(value->getObjectId(database())); break;
          case kExt1Linetype: setDimltex1(value->getObjectId(database())); break;
          case kExt2Linetype: setDimltex2(value->getObjectId(database())); break;
          default: break;
        }
      } catch (const OdError&) {
        // A value of another kind is passed over; the data goes all the same.
      }
    }
    // Only the application item is left: the data goes.
    OdResBufPtr only = odResBufText(1001, OdString(kAppNames[app]));
    setXData(only.get(), false, 16384);
  }
}
