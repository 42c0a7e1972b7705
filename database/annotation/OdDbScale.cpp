// OdDbScale: run-time class, accessors, the DWG and DXF filing, the save and load steps, the
// cloning into another scale list and the scale list's defaults and name searches.
#include "database/annotation/OdDbScale.h"
#include <cmath>
#include "database/annotation/OdDbAnnotationScale.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbCoreServiceHooks.h"
#include "database/core/database/OdDbCreateObject.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/database/OdDbDatabaseAccess.h"
#include "database/core/database/OdDbDatabaseImpl.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbCloneIdPair.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbProxyObject.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"

// Joins the database object state with the annotation-scale record (name, units, flags). Because
// the record is a base class, readScaleRecord can copy it out with one assignment.
class OdDbScaleImpl : public OdDbObjectImpl, public OdDbAnnotationScaleImpl
{
public:
  // R12 and older erase the scale; R13 and R14 erase it or, by SAVEROUNDTRIP, keep it (DWG)
  // or hand it to a proxy (DXF).
  void prepareForSave(OdDbObject* object, int saveType, int version) override;
  // A scale that no list holds joins the drawing's scale list.
  void completeLoad(OdDbObject* object, int loadType, int version) override;

  // One field list serves both directions, so the order of the calls is the stored order and must
  // not change. Self lets the same body take a const object when writing.
  template <class Io, class Self>
  static void fileDwg(Io& io, Self& d);
};
ODDB_IMPL_OF(OdDbScale, OdDbScaleImpl);

ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbScale, OdDbScaleImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbScale, OdDbScale_pseudoConstructor)

OdDbScale::OdDbScale(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbScale::~OdDbScale() = default;

namespace
{
// Serves both as the limit below which drawing units count as zero and as the allowed difference
// when two scales are matched by their units.
const double kScaleUnitsTolerance = 1e-10;
}

// The getters go through readImpl and the setters through writeImpl. The setters store what they
// are given without a range check, so zero drawing units can be held; scale() copes with them.
OdString OdDbScale::scaleName() const { return readImpl(this)->name; }
void OdDbScale::setScaleName(const OdString& name) { writeImpl(this)->name = name; }
double OdDbScale::paperUnits() const { return readImpl(this)->paperUnits; }
void OdDbScale::setPaperUnits(double units) { writeImpl(this)->paperUnits = units; }
double OdDbScale::drawingUnits() const { return readImpl(this)->drawingUnits; }
void OdDbScale::setDrawingUnits(double units) { writeImpl(this)->drawingUnits = units; }
bool OdDbScale::isUnitScale() const { return readImpl(this)->isUnitScale; }
void OdDbScale::setIsUnitScale(bool unit) { writeImpl(this)->isUnitScale = unit; }
bool OdDbScale::scaleFlag() const { return readImpl(this)->scaleFlag; }
// The flag lasts only in memory, as both the DWG and the DXF filing write 0 in its place.
void OdDbScale::setScaleFlag(bool flag) { writeImpl(this)->scaleFlag = flag; }

double OdDbScale::scale() const
{
  const OdDbScaleImpl* impl = readImpl(this);
  // Paper units per drawing unit: 1:50 gives 0.02, and 0.125 to 12 gives about 0.0104. Drawing
  // units within the tolerance of zero give 0 instead of a division, so callers must expect 0.
  return std::fabs(impl->drawingUnits) > kScaleUnitsTolerance ? impl->paperUnits / impl->drawingUnits : 0.0;
}

// ---- filing -------------------------------------------------------------------------------

// The flag word is read into the scale flag (only 1 sets it) and always written as 0.
template <class Io, class Self>
void OdDbScaleImpl::fileDwg(Io& io, Self& d)
{
  // A stored 3, for example, reads as false, since the test is for equality with 1 and not for a
  // non-zero value.
  io.converted(d.scaleFlag, [](bool) { return OdInt16(0); }, [](OdInt16 flag) { return flag == 1; },
               [](auto& inner, auto& v) { inner.int16(v); });
  io.text(d.name);
  io.real(d.paperUnits);
  io.real(d.drawingUnits);
  io.boolean(d.isUnitScale);
}

namespace
{
using SR = DxfRows<OdDbScaleImpl>;
// The DXF reader takes the value of group 70 off the filer and drops it, so the scale flag keeps
// its present state; the other rows map straight to fields of the annotation-scale record.
const DxfTable<OdDbScaleImpl> kScaleDxf(OD_T("AcDbScale"), {
    SR::custom(70, [](OdDbDxfFiler* f, OdDbScaleImpl&, OdDbObject*) { f->readInt16(); },
               [](OdDbDxfFiler* f, const OdDbScaleImpl&, const OdDbObject*) { f->writeInt16(70, 0); }),
    SR::field(300, &OdDbAnnotationScaleImpl::name),
    SR::field(140, &OdDbAnnotationScaleImpl::paperUnits),
    SR::field(141, &OdDbAnnotationScaleImpl::drawingUnits),
    SR::field(290, &OdDbAnnotationScaleImpl::isUnitScale),
});
}  // namespace

ODDB_DEFINE_FILING(OdDbScale, OdDbObject, kScaleDxf)

// ---- save and load ------------------------------------------------------------------------

void OdDbScaleImpl::prepareForSave(OdDbObject* object, int saveType, int version)
{
  OdDbObjectImpl::prepareForSave(object, saveType, version);
  odDbProxyOrEraseForOldRelease(object, saveType, version);
}

void OdDbScaleImpl::completeLoad(OdDbObject* object, int loadType, int version)
{
  OdDbObjectImpl::completeLoad(object, loadType, version);
  OdDbDatabase* database = object->database();
  // Without a database there is no scale list to join.
  if (!database) return;
  // A file loader reads objects one by one: a scale with an owner belongs to the list the
  // file holds, which may not be read yet, and asking for the list then would make a new one.
  if (!OdDbDatabaseImpl::getImpl(database)->m_pFileController.isNull() && !object->ownerId().isNull()) return;
  const OdDbObjectId listId = database->getScaleListDictionaryId(true);
  OdDbObjectPtr listObject = listId.openObject(OdDbObject::kForRead);
  OdDbDictionary* list = dynamic_cast<OdDbDictionary*>(listObject.get());
  // An empty name means the list does not hold this scale yet. The list is opened for read first
  // and upgraded only when there is something to add, so loading a scale already listed leaves it
  // unmodified.
  if (!list || !list->nameAt(object->objectId()).isEmpty()) return;
  list->upgradeOpen();
  // The key is an anonymous one that the dictionary completes to a unique name; searches go by the
  // scale's own name, not by this key.
  list->setAt(OdString(OD_T("*A")), object);
}

// ---- name searches ------------------------------------------------------------------------

namespace
{
const OdDbScale* scaleEntry(const OdDbObject* entry)
{
  const OdDbScale* scale = dynamic_cast<const OdDbScale*>(entry);
  // A null entry, one that did not open, raises the same error as an object of another class.
  if (!scale) throw OdError_NotThatKindOfClass(entry ? entry->isA() : nullptr, OdDbScale::desc());
  return scale;
}

OdString numbered(const OdString& base, int counter)
{
  OdString name;
  // Base "1:50" with counter 1 gives "1:50(1)".
  name.format(OD_T("%ls(%d)"), base.c_str(), counter);
  return name;
}

// The free-name loop over the list: every clash restarts the walk with the next numbered
// form of the base name. onClash(entry) sees each clashing scale.
template <class OnClash>
bool findFreeName(const OdString& baseName, const OdDbDictionary* list, OdString& outName, OnClash onClash)
{
  // baseName and outName must be different strings, because every numbered form is built from
  // baseName after outName has been overwritten.
  outName = baseName;
  int counter = 1;
  bool clashed = false;
  for (bool again = true; again;) {
    again = false;
    for (OdDbDictionaryIteratorPtr it = list->newIterator(); !it->done(); it->next()) {
      OdDbObjectPtr entry = it->getObject(OdDbObject::kForRead);
      const OdDbScale* scale = scaleEntry(entry.get());
      if (scale->scaleName() != outName) continue;
      clashed = true;
      onClash(scale);
      // With "1:50" and "1:50(1)" in the list, the first walk moves on to "1:50(1)", the second to
      // "1:50(2)", and the third finds no clash. The counter only rises, so the loop ends once it
      // passes the names in use.
      outName = numbered(baseName, counter++);
      // The walk starts over because an entry already passed may hold the new name.
      again = true;
      break;
    }
  }
  // True means that the base name itself was taken, even though outName is now free.
  return clashed;
}

OdDbDictionaryPtr openScaleListForScale(OdDbDatabase* database, OdDbObject::OpenMode mode)
{
  if (!database) throw OdError(eNullObjectPointer);
  // openObjectOrThrow raises when the list cannot be opened, so only the class is left to check.
  OdDbObjectPtr object = database->getScaleListDictionaryId(true).openObjectOrThrow(mode);
  OdDbDictionaryPtr list = OdDbDictionary::castFrom(object.get());
  if (list.isNull()) throw OdError_NotThatKindOfClass(object->isA(), OdDbDictionary::desc());
  return list;
}
}  // namespace

bool odDbGetUniqueScaleName(const OdString& baseName, OdString* outName, OdDbDatabase* database)
{
  OdDbDictionaryPtr list = openScaleListForScale(database, OdDbObject::kForRead);
  // With an output string the caller gets a free name; with null it only learns whether the base
  // name is taken, which needs a single walk. The return value means the same in both cases.
  if (outName) return findFreeName(baseName, list.get(), *outName, [](const OdDbScale*) {});
  for (OdDbDictionaryIteratorPtr it = list->newIterator(); !it->done(); it->next()) {
    OdDbObjectPtr entry = it->getObject(OdDbObject::kForRead);
    if (scaleEntry(entry.get())->scaleName() == baseName) return true;
  }
  return false;
}

bool odDbFindScaleNameInList(const OdString& baseName, const OdDbDictionary* list, const OdDbScale* scale,
                             OdString& outName, OdDbObjectId& outId)
{
  outId = OdDbObjectId();
  if (!list) throw OdError(eNullObjectPointer);
  const OdDbScaleImpl* own = implOf(scale);
  // Numbered forms are examined too: if "1:50" has other units but "1:50(1)" has the same ones,
  // outId becomes the id of "1:50(1)".
  return findFreeName(baseName, list, outName, [&](const OdDbScale* entry) {
    // The first match is kept; later clashes only move the name on.
    if (!outId.isNull()) return;
    const OdDbScaleImpl* other = implOf(entry);
    // Both units must agree, not just their ratio, so 1:2 and 2:4 are different scales here.
    if (std::fabs(other->drawingUnits - own->drawingUnits) <= kScaleUnitsTolerance &&
        std::fabs(other->paperUnits - own->paperUnits) <= kScaleUnitsTolerance)
      outId = entry->objectId();
  });
}

// ---- cloning ------------------------------------------------------------------------------

void OdDbScale::appendToOwner(OdDbCloneIdPair& pair, OdDbObject* owner, OdDbIdMapping* mapping)
{
  OdDbDictionary* list = dynamic_cast<OdDbDictionary*>(owner);
  if (!list) throw OdError(eInvalidOwnerObject);
  const OdDbObjectId startOwner = ownerId();
  // The copy still carries the link to its former owner, which has to go before it gets a new one.
  if (!startOwner.isNull()) removePersistentReactor(startOwner);
  // A copied scale list still names the source scale: the reference pass turns that entry
  // into the copy, so the copy is neither renamed nor matched against the list.
  if (!pair.key.isNull() && !list->nameAt(pair.key).isEmpty()) {
    setOwnerId(list->objectId());
    return;
  }

  OdString name = scaleName();
  OdString newName;
  OdDbObjectId existing;
  bool clash = odDbFindScaleNameInList(name, list, this, newName, existing);
  const OdString kXref(OD_T("_XREF"));
  const bool suffixed = newName.getLength() >= 5 && newName.right(5) == kXref;
  // A name that is free is searched for again with the suffix, so that a scale of equal units
  // already listed as, say, "1:50_XREF" is found and reused.
  const bool retry = !clash || (existing.isNull() && !OdDbAccess::idMapXrefBlockId(mapping).isNull() && !suffixed);
  if (retry) {
    name += kXref;
    clash = odDbFindScaleNameInList(name, list, this, newName, existing);
  }
  if (clash && !existing.isNull()) {
    // The mapping now leads to the scale already in the list, so references to the source scale
    // resolve to that one instead of a duplicate.
    pair.value = existing;
    if (OdDbAccess::idMapDuplicateRecordCloning(mapping) == 2) {
      swapIdWith(existing);
      OdDbObjectPtr replaced = existing.openObject(kForWrite);
      if (!replaced.isNull()) replaced->removePersistentReactor(list->objectId());
      addPersistentReactor(list->objectId());
    } else {
      // The copy is not put in the list: its owner becomes the destination database, and the pair
      // is marked as not cloned because its value names an existing object.
      setOwnerId(OdDbAccess::databaseId(OdDbAccess::idMapDestination(mapping)));
      pair.cloned = false;
    }
    return;
  }
  // A plain copy of "1:50" that meets a "1:50" of other units still has the old text in name and
  // "1:50(1)" in newName, so it is renamed before it joins the list.
  if (newName != name) setScaleName(newName);
  list->setAt(OdString(OD_T("*A")), this);
}

// ---- the default list ---------------------------------------------------------------------

namespace
{
// Paper units over drawing units. In the feet-and-inches rows both are inches: 1/8" = 1'-0" is
// 0.125 to 12, a ratio of 1 to 96.
struct DefaultScale
{
  const OdChar* name;
  double paper;
  double drawing;
};

// The row order matters: a row's position gives its key, and the first row becomes the unit scale
// and the current annotation scale. New rows belong at the end, or the keys of later ones shift.
const DefaultScale kDefaultScales[] = {
    {OD_T("1:1"), 1, 1},           {OD_T("1:2"), 1, 2},           {OD_T("1:4"), 1, 4},
    {OD_T("1:5"), 1, 5},           {OD_T("1:8"), 1, 8},           {OD_T("1:10"), 1, 10},
    {OD_T("1:16"), 1, 16},         {OD_T("1:20"), 1, 20},         {OD_T("1:30"), 1, 30},
    {OD_T("1:40"), 1, 40},         {OD_T("1:50"), 1, 50},         {OD_T("1:100"), 1, 100},
    {OD_T("2:1"), 2, 1},           {OD_T("4:1"), 4, 1},           {OD_T("8:1"), 8, 1},
    {OD_T("10:1"), 10, 1},         {OD_T("100:1"), 100, 1},
    {OD_T("1/128\" = 1'-0\""), 0.0078125, 12}, {OD_T("1/64\" = 1'-0\""), 0.015625, 12},
    {OD_T("1/32\" = 1'-0\""), 0.03125, 12},    {OD_T("1/16\" = 1'-0\""), 0.0625, 12},
    {OD_T("3/32\" = 1'-0\""), 0.09375, 12},    {OD_T("1/8\" = 1'-0\""), 0.125, 12},
    {OD_T("3/16\" = 1'-0\""), 0.1875, 12},     {OD_T("1/4\" = 1'-0\""), 0.25, 12},
    {OD_T("3/8\" = 1'-0\""), 0.375, 12},       {OD_T("1/2\" = 1'-0\""), 0.5, 12},
    {OD_T("3/4\" = 1'-0\""), 0.75, 12},        {OD_T("1\" = 1'-0\""), 1, 12},
    {OD_T("1-1/2\" = 1'-0\""), 1.5, 12},       {OD_T("3\" = 1'-0\""), 3, 12},
    {OD_T("6\" = 1'-0\""), 6, 12},             {OD_T("1'-0\" = 1'-0\""), 12, 12},
};

// The key of the entry at position n: 'A' + n / 10, then the digit n % 10.
OdString defaultKey(int n)
{
  OdString key;
  // Position 0 gives "A0", 17 gives "B7" and the last row, 32, gives "D2". The letters reach 'Z'
  // at position 259.
  key.format(OD_T("%c%d"), int('A' + n / 10), n % 10);
  return key;
}

// Fills the list with the defaults when it is empty.
void fillScaleList(OdDbDatabase* database, OdDbDictionary* list)
{
  // One entry is enough to leave the list alone, so a second call adds nothing and an edited list
  // does not get its removed defaults back.
  if (!list || list->numEntries() > 0) return;
  int n = 0;
  for (const DefaultScale& row : kDefaultScales) {
    OdDbScalePtr scale = OdDbScale::createObject();
    scale->setScaleName(OdString(row.name));
    scale->setDrawingUnits(row.drawing);
    scale->setPaperUnits(row.paper);
    scale->setIsUnitScale(n == 0);
    // The scale gets its id by joining the list, so the current annotation scale below can only be
    // linked to it after this call.
    const OdDbObjectId id = list->setAt(defaultKey(n), scale.get());
    // A null database still gets a filled list, only without a current annotation scale being set.
    if (n == 0 && database) {
      OdDbAnnotationScalePtr current = OdDbAnnotationScale::createObject();
      current->setScaleId(id);
      database->setCANNOSCALE(current.get());
    }
    ++n;
  }
}

bool readScaleRecord(const OdDbObject* object, OdDbAnnotationScaleImpl& out)
{
  const OdDbScale* scale = dynamic_cast<const OdDbScale*>(object);
  if (!scale) return false;
  const OdDbScaleImpl* impl = implOf(scale);
  // The assignment below copies the whole record, including the id field, so the caller's link to
  // the scale is saved first and put back afterwards.
  const OdDbObjectId kept = out.scaleId;
  out = *impl;
  out.scaleId = kept;
  return true;
}
}  // namespace

void odDbCreateDefaultScaleList(OdDbDatabase* database)
{
  if (!database) throw OdError(eNullObjectPointer);
  OdDbObjectPtr namedObject = database->getNamedObjectsDictionaryId().openObjectOrThrow(OdDbObject::kForWrite);
  OdDbDictionary* named = dynamic_cast<OdDbDictionary*>(namedObject.get());
  if (!named) throw OdError_NotThatKindOfClass(namedObject->isA(), OdDbDictionary::desc());
  const OdString key(OD_T("ACAD_SCALELIST"));
  OdDbObjectPtr found = named->getAt(key).openObject(OdDbObject::kForWrite);
  OdDbDictionaryPtr list = OdDbDictionary::castFrom(found.get());
  // Reached both when no object was found under the key and when the one found is not a
  // dictionary; the new list takes the key in either case.
  if (list.isNull()) {
    list = odDbCreateObject<OdDbDictionary>();
    named->setAt(key, list.get());
  }
  // Runs for a list that was already there as well, so an existing empty one gets the defaults.
  fillScaleList(database, list.get());
}

void odDbAttachScaleList()
{
  // Other code reaches the two file-local functions only through these hooks, so they must be
  // attached before a scale record is read or a list filled that way.
  odDbSetScaleReader(readScaleRecord);
  odDbSetScaleListFiller(fillScaleList);
}

void odDbDetachScaleList()
{
  // Null clears the hooks, after which neither function is reached through them until the next
  // attach.
  odDbSetScaleReader(nullptr);
  odDbSetScaleListFiller(nullptr);
}
