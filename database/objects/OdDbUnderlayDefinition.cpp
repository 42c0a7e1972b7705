// OdDbUnderlayDefinition and its DWF, DGN and PDF kinds: run-time classes, the two names, the
// load through the host protocol extension, posting to the drawing, DWG and DXF filing; and
// the run-time classes of the underlay interfaces.
#include "database/filing/OdDbFilingEntryPoints.h"
#include "database/objects/OdDbUnderlayDefinition.h"
#include "database/classes/OdDbClassMacros.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/core/host/OdDbHostAppServices.h"
#include "database/filing/OdDbDwgFieldIo.h"
#include "database/filing/OdDbDxfFieldIo.h"
#include "database/objects/OdDbDictionary.h"
#include "database/objects/OdDbObjectImpl.h"
#include "runtime/OdError.h"
#include "runtime/OdError_NotThatKindOfClass.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxModule.h"
#include "runtime/OdRxRuntime.h"

// Implements the definition that ties a drawing to one item of an external file. The two names are
// the persistent state; the found path and the loaded item are caches, dropped when the name they
// depend on changes. A load finds the host extension, asking for a format module if there is none,
// resolves the path, opens the file and picks the item by name. Methods that fill the caches are
// const and write through a const_cast, so they work on an object opened for read.
ODDB_DEFINE_LISTED_CLASS(OdDbUnderlayItem, nullptr)
ODDB_DEFINE_LISTED_CLASS(OdDbDgnUnderlayItem, nullptr)
ODDB_DEFINE_LISTED_CLASS(OdDbUnderlayFile, nullptr)
ODDB_DEFINE_LISTED_CLASS(OdDbUnderlayHostPE, nullptr)

namespace
{
class OdDbUnderlayDefinitionImpl : public OdDbObjectImpl
{
public:
  OdString m_sourceFileName;      // DXF 1
  OdString m_itemName;            // DXF 2
  // Cleared by the first isLoaded that returns, whatever its load gave, so a failing file is not
  // tried again at each query.
  bool m_loadPending = true;      // the first isLoaded still tries a load
  OdString m_activeFileName;      // the path found for the source file; not filed
  OdDbUnderlayItemPtr m_item;     // the loaded item; not filed

  // Asks once per process for the module that opens the kind's files; true when it asked.
  virtual bool loadUnderlayModule() { return false; }
};

// The modules "TD_DwfUnderlay" and "TD_DgnUnderlay" are asked for at most once each.
bool acquireOnce(bool& asked, const OdChar* module)
{
  if (asked) return false;
  // Set before the request, so a module that could not be had is not asked for again. The true
  // result means only that the request was made; the caller must look for the extension again.
  asked = true;
  if (OdRxDynamicLinker* linker = odRuntimeLinker()) linker->acquireModule(module, true);
  return true;
}

class OdDbDwfDefinitionImpl : public OdDbUnderlayDefinitionImpl
{
public:
  bool loadUnderlayModule() override
  {
    // Shared by all DWF definitions of the process, not kept per object.
    static bool s_asked = false;
    return acquireOnce(s_asked, OD_T("TD_DwfUnderlay"));
  }
};

class OdDbDgnDefinitionImpl : public OdDbUnderlayDefinitionImpl
{
public:
  bool loadUnderlayModule() override
  {
    static bool s_asked = false;
    return acquireOnce(s_asked, OD_T("TD_DgnUnderlay"));
  }
};

// Keeps the base's loadUnderlayModule, which answers false: a PDF load works only if the extension
// is already attached.
class OdDbPdfDefinitionImpl : public OdDbUnderlayDefinitionImpl
{
};
}  // namespace
ODDB_IMPL_OF(OdDbUnderlayDefinition, OdDbUnderlayDefinitionImpl);
ODDB_IMPL_OF(OdDbDgnDefinition, OdDbUnderlayDefinitionImpl);

// Each concrete kind is joined with its own implementation class; that is how the virtual
// loadUnderlayModule reaches the right module from the shared load code.
ODDB_DEFINE_ABSTRACT_CLASS(OdDbUnderlayDefinition)
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbDwfDefinition, OdDbDwfDefinitionImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbDwfDefinition, OdDbDwfDefinition_pseudoConstructor)
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbDgnDefinition, OdDbDgnDefinitionImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbDgnDefinition, OdDbDgnDefinition_pseudoConstructor)
ODDB_DEFINE_JOINED_CONSTRUCTION(OdDbPdfDefinition, OdDbPdfDefinitionImpl)
ODDB_DEFINE_LISTED_CLASS(OdDbPdfDefinition, OdDbPdfDefinition_pseudoConstructor)

OdDbUnderlayDefinition::OdDbUnderlayDefinition(OdDbObjectImpl* impl) : OdDbObject(impl) {}
OdDbUnderlayDefinition::~OdDbUnderlayDefinition() = default;
OdDbDwfDefinition::OdDbDwfDefinition(OdDbObjectImpl* impl) : OdDbUnderlayDefinition(impl) {}
OdDbDwfDefinition::~OdDbDwfDefinition() = default;
OdDbDgnDefinition::OdDbDgnDefinition(OdDbObjectImpl* impl) : OdDbUnderlayDefinition(impl) {}
OdDbDgnDefinition::~OdDbDgnDefinition() = default;
OdDbPdfDefinition::OdDbPdfDefinition(OdDbObjectImpl* impl) : OdDbUnderlayDefinition(impl) {}
OdDbPdfDefinition::~OdDbPdfDefinition() = default;

namespace
{

// One sequence serves reading and writing, so the order here is the file layout: swapping the
// lines would exchange the two names in existing drawings.
template <class Io, class Self>
OdDbSequenceOf<Self, OdDbUnderlayDefinitionImpl> fileDwg(Io& io, Self& d)
{
  io.text(d.m_sourceFileName);
  io.text(d.m_itemName);
}

using UnderlayDefinitionRows = DxfRows<OdDbUnderlayDefinitionImpl>;
const DxfTable<OdDbUnderlayDefinitionImpl> kDefinitionDxf(
    OD_T("AcDbUnderlayDefinition"),
    {UnderlayDefinitionRows::field(1, &OdDbUnderlayDefinitionImpl::m_sourceFileName),
     UnderlayDefinitionRows::field(2, &OdDbUnderlayDefinitionImpl::m_itemName)});
}  // namespace

OdString OdDbUnderlayDefinition::sourceFileName() const { return readImpl(this)->m_sourceFileName; }

// Path and item both came from the old file, so both go with its name.
void OdDbUnderlayDefinition::setSourceFileName(const OdString& name)
{
  OdDbUnderlayDefinitionImpl* impl = writeImpl(this);
  impl->m_sourceFileName = name;
  // On this string class empty() clears the text; isEmpty() is the test.
  impl->m_activeFileName.empty();
  impl->m_item.release();
}

OdString OdDbUnderlayDefinition::itemName() const { return readImpl(this)->m_itemName; }

void OdDbUnderlayDefinition::setItemName(const OdString& name)
{
  OdDbUnderlayDefinitionImpl* impl = writeImpl(this);
  impl->m_itemName = name;
  // The found path stays, since the file is the same; the next load only picks another item.
  impl->m_item.release();
}

OdString OdDbUnderlayDefinition::activeFileName() const
{
  OdDbUnderlayDefinitionImpl* impl = const_cast<OdDbUnderlayDefinitionImpl*>(readImpl(this));
  // A remembered path answers before the database check, so a definition given its path by
  // attachUnderlayItem can be asked outside a drawing.
  if (!impl->m_activeFileName.isEmpty()) return impl->m_activeFileName;
  if (!impl->database()) throw OdError(eNoDatabase);
  OdString found;
  if (OdDbHostAppServices* host = impl->database()->appServices())
    host->findFile(found, impl->m_sourceFileName, impl->database(), kUnderlayFile);
  // An empty result is stored too but does not count as remembered, so the next call searches
  // again.
  impl->m_activeFileName = found;
  return found;
}

OdResult OdDbUnderlayDefinition::load(const OdString& password) const
{
  OdDbUnderlayDefinitionImpl* impl = const_cast<OdDbUnderlayDefinitionImpl*>(readImpl(this));
  OdDbUnderlayHostPEPtr host = OdDbUnderlayHostPE::castFrom(this);
  if (host.isNull()) {
    // For DWF and DGN the first miss requests the module and looks once more; later misses get
    // false and return at once.
    if (!impl->loadUnderlayModule()) return eProtocolExtensionObjectIsBad;
    host = OdDbUnderlayHostPE::castFrom(this);
    if (host.isNull()) return eProtocolExtensionObjectIsBad;
  }
  OdDbUnderlayFilePtr file;
  // activeFileName() throws eNoDatabase when there is neither a path nor a drawing, so load can
  // throw as well as return a code.
  const OdResult result = host->load(activeFileName(), password, file);
  // A failed open returns before the assignment, so an item held earlier stays. A file that opens
  // but lacks the named item replaces it with null.
  if (result != eOk) return result;
  impl->m_item = file.isNull() ? OdDbUnderlayItemPtr() : file->getItem(impl->m_itemName);
  return impl->m_item.isNull() ? eKeyNotFound : eOk;
}

void OdDbUnderlayDefinition::unload() const
{
  // Only this object's reference goes; the found path stays for the next load.
  const_cast<OdDbUnderlayDefinitionImpl*>(readImpl(this))->m_item.release();
}

bool OdDbUnderlayDefinition::isLoaded() const
{
  OdDbUnderlayDefinitionImpl* impl = const_cast<OdDbUnderlayDefinitionImpl*>(readImpl(this));
  if (impl->m_loadPending) {
    // Tries an empty password and drops the result; the held item tells the outcome. If the load
    // throws, the flag below stays set and the next call tries again.
    load(OdString());
    impl->m_loadPending = false;
  }
  return !impl->m_item.isNull();
}

OdDbUnderlayItemPtr OdDbUnderlayDefinition::underlayItem() const { return readImpl(this)->m_item; }

void OdDbUnderlayDefinition::attachUnderlayItem(const OdString& sourceFileName, const OdString& activeFileName,
                                                OdDbUnderlayItem* item)
{
  // Checked before write access is taken, so a refused call leaves the definition as it was.
  if (!item) throw OdError(eInvalidInput);
  OdDbUnderlayDefinitionImpl* impl = writeImpl(this);
  impl->m_sourceFileName = sourceFileName;
  impl->m_activeFileName = activeFileName;
  impl->m_item = item;
}

OdDbObjectId OdDbUnderlayDefinition::postToDatabase(OdDbDatabase* database, const OdString& name)
{
  if (name.isEmpty()) throw OdError(eInvalidInput);
  // A resident definition returns its id with the database and name ignored, but an empty name has
  // already thrown above.
  if (isDatabaseResident()) return objectId();
  if (!database) throw OdError(eNoDatabase);
  // Built from the run-time class, so each kind gets its own dictionary: a DXF name of
  // PDFDEFINITION gives ACAD_PDFDEFINITIONS.
  const OdString dictionaryName = OdString(OD_T("ACAD_")) + isA()->getDxfClassName() + OD_T("S");
  OdDbObjectPtr namedObject = database->getNamedObjectsDictionaryId().openObjectOrThrow(OdDbObject::kForRead);
  OdDbDictionaryPtr named = OdDbDictionary::castFrom(namedObject.get());
  if (named.isNull()) throw OdError_NotThatKindOfClass(namedObject->isA(), OdDbDictionary::desc());
  OdDbObjectId id = named->getAt(dictionaryName);
  if (id.isNull()) {
    // Write access is taken only to add the missing dictionary; otherwise the named objects
    // dictionary is only read.
    named->upgradeOpen();
    id = named->setAt(dictionaryName, OdDbDictionary::createObject().get());
  }
  OdDbObjectPtr entry = id.openObjectOrThrow(OdDbObject::kForWrite);
  OdDbDictionaryPtr definitions = OdDbDictionary::castFrom(entry.get());
  if (definitions.isNull()) throw OdError_NotThatKindOfClass(entry->isA(), OdDbDictionary::desc());
  if (definitions->has(name)) throw OdError(eDuplicateKey);
  return definitions->setAt(name, this);
}

ODDB_DEFINE_FILING(OdDbUnderlayDefinition, OdDbObject, kDefinitionDxf)

// ---- the DGN item flags ----------------------------------------------------------------------

namespace
{
// Null both when nothing is loaded and when the held item is not a DGN item, so callers need one
// test for the two cases.
OdDbDgnUnderlayItemPtr dgnItem(const OdDbDgnDefinition* definition)
{
  return OdDbDgnUnderlayItem::castFrom(definition->underlayItem().get());
}
}  // namespace

bool OdDbDgnDefinition::firstDgnItemFlag() const
{
  OdDbDgnUnderlayItemPtr item = dgnItem(this);
  // The answer without an item is a fixed default, here true and for the second flag false.
  return item.isNull() ? true : item->firstFlag();
}

void OdDbDgnDefinition::setFirstDgnItemFlag(bool on)
{
  // Comes before the item test, so write access is demanded even when there is no item to change.
  // In that case the value is dropped: the definition keeps no copy and files none.
  assertWriteEnabled();
  if (OdDbDgnUnderlayItemPtr item = dgnItem(this)) item->setFirstFlag(on);
}

bool OdDbDgnDefinition::secondDgnItemFlag() const
{
  OdDbDgnUnderlayItemPtr item = dgnItem(this);
  return item.isNull() ? false : item->secondFlag();
}

void OdDbDgnDefinition::setSecondDgnItemFlag(bool on)
{
  assertWriteEnabled();
  if (OdDbDgnUnderlayItemPtr item = dgnItem(this)) item->setSecondFlag(on);
}
