// OdDbDxfLoader: reads a whole text or binary DXF file into an empty drawing database. The
// read driver makes it on the DXF filer of the stream (class name "OdDbDxfLoader"), attaches
// it to the database and lets the database's load completion run finishLoading, which reads
// the file from start to end: header, sections in file order, then the fix-ups that need
// every object in memory.
#pragma once
#include <string>
#include "database/core/io/OdDbDatabaseFilerController.h"
#include "database/objects/OdDbObjectId.h"
#include "database/symtab/OdDbDxfLoadResolver.h"
#include "geometry/OdGePoint2d.h"
#include "geometry/OdGePoint3d.h"
#include "runtime/OdString.h"

class OdDbCommonDxfFilerImpl;
class OdDbDxfFiler;
class OdDbObject;
class OdRxClass;
class OdDbDatabaseSummaryInfo;
typedef OdSmartPtr<OdDbDxfFiler> OdDbDxfFilerPtr;
typedef OdSmartPtr<OdDbObject> OdDbObjectPtr;

class OdDbDxfLoader : public OdDbDatabaseFilerController, public OdDbDxfResolverQueue
{
public:
  KIT_RX_DECLARE(OdDbDxfLoader);

  // Takes a reference to the filer (null: none yet) and becomes its controller.
  void setFiler(OdDbDxfFiler* filer);
  OdDbDxfFiler* filer() const { return m_pFiler.get(); }
  // The filer as one of the file filers, else null.
  OdDbCommonDxfFilerImpl* commonFiler() const { return m_pCommon; }

  bool isDwg() const override { return false; }
  // The whole read; errors pass on after the host's warning (see the .cpp).
  void finishLoading() override;
  // The record at the filer's position (offset 0) or at the offset: its object, or null for
  // a record type without a class (its groups skipped) or a record dropped as invalid.
  OdDbObjectPtr loadObject(OdUInt64 offset = 0);
  OdSmartPtr<OdDbObject> loadDxfObject(OdDbDxfFiler* filer) override;
  // The class that creates records of the type (letter case ignored); null when none.
  OdRxClass* classByDxfName(const OdString& name) const;
  void setClassForDxfName(const OdString& name, OdRxClass* cls);
  // The id of the record being loaded (null between records).
  const OdDbObjectId& currentObjectId() const { return m_currentId; }
  // The handle of the record that starts at the filer (after its group 0). An R12 record whose
  // handle an object holds already gets a new one; given, when asked for, receives the handle
  // an R12 record names (0: none).
  OdUInt64 readObjectHandle(OdUInt64* given = nullptr);
  // The first non-empty group 2 before the next group 0, 100 or 1001; the filer's position
  // is given back.
  OdString peekName();
  // The preview only: fills the byte array from the THUMBNAILIMAGE section of a text DXF of
  // a release above R14, or leaves it untouched.
  void readPreview(void* binaryDataOut) override;

  // Where the next unread group starts (position and line), and going back there.
  struct Mark { OdUInt64 position; OdUInt64 line; };
  Mark mark() const;
  void restore(const Mark& at);

  // The steps of the read, public for their tests.
  // Header scan from the filer's position: version (16 without $ACADVER), handle seed and
  // where the HEADER section's content starts (0 without one), with its line.
  void scanHeader(OdInt32& version, OdUInt64& handseed, OdUInt64& headerPosition, OdUInt64& headerLine);
  void readHeaderSection();
  void resolveHeaderNames();
  // After the records are resolved: a header still without a current layer (a file without a
  // layer table, or whose layer table came without layer 0) takes layer 0, else the first layer.
  void completeCurrentLayer();
  void addR12DefaultRecords();
  // The space blocks of an R12 file take the names of the later releases.
  void nameR12SpaceBlocks();

protected:
  OdDbDxfLoader();
  ~OdDbDxfLoader() override;

private:
  struct ClassMap;
  struct HeaderState;

  void readDxf();
  void readSections();
  void readSectionsR12();
  // The name of the next section, empty at EOF.
  OdString nextSection();
  // A section of a name no DXF holds is passed over and named in a warning.
  void noteUnknownSection(const OdString& name);
  void readClassesSection();
  void readTablesSection();
  void readBlocksSection();
  void readEntitiesSection();
  void readObjectsSection();
  void readThumbnailSection(void* binaryDataOut);
  // The THUMBNAILIMAGE section into the database's preview when the database keeps it.
  void keepPreview();
  // The object of the handle, or a new one of the class bound to it.
  OdDbObjectPtr objectAt(OdUInt64 handle, OdDbObjectPtr (*create)());
  void skipToNextGroupZero();
  void bindDependentRecords();
  // One host warning naming each record type skipped for want of a class, with its count.
  void reportUnreadRecords();
  void updateProgress();
  OdUInt64 nextFreeHandle() const;
  // Reports a dropped or repaired record: audit line, else a host warning.
  void reportRecord(const OdString& type, OdUInt64 handle, OdDbObject* object);
  void reportRepeatedHandle(const OdString& type, OdUInt64 handle, OdUInt64 fresh);

  OdDbObjectId m_currentId;
  OdInt32 m_progressCount = 1;
  OdUInt64 m_progressStep = 1;
  ClassMap* m_pClassMap = nullptr;
  OdDbDxfFilerPtr m_pFiler;
  OdDbCommonDxfFilerImpl* m_pCommon = nullptr;  // the filer as one of the file filers, else null
  HeaderState* m_pHeader = nullptr;
  bool m_r12DefaultsDone = false;
};
typedef OdSmartPtr<OdDbDxfLoader> OdDbDxfLoaderPtr;

// The text's characters below 128, each other one as '?': version strings compare exactly.
std::string odDbAsciiOf(const OdString& text);

// The handle of the current group (code 5, 105, or a reference code), text or binary.
OdUInt64 odDbDxfHandleOf(OdDbDxfFiler* filer, int code);

// The factory of the read driver: a loader on the filer.
OdDbDatabaseFilerControllerPtr odDbNewDxfLoader(OdDbFiler* dxfFiler);
// Registers the loader's and the placeholders' classes and the factory "OdDbDxfLoader"
// (unless a factory of that name is registered already); the removal takes them out again
// (the factory only when it is this one).
void odDbDxfLoaderInit();
void odDbDxfLoaderUninit();
