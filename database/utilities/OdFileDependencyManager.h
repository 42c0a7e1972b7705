// The outside files a drawing depends on (fonts of text styles, referenced drawings, images,
// plot files): one entry per feature and file name, counted by the objects that register it,
// and the holder through which an object registers one file name.
#pragma once
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"
#include <memory>
#include <vector>

class OdDbDatabase;
class OdRxDictionary;
typedef OdSmartPtr<OdRxDictionary> OdRxDictionaryPtr;

// One dependency. A new entry has empty texts, clear flags and zero numbers.
class OdFileDependencyInfo : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdFileDependencyInfo);
  // All twelve fields.
  void copyFrom(const OdRxObject* source) override;

  OdString m_fullFileName;     // the name as the drawing gives it
  OdString m_fileName;         // the name part of where the host found it; empty until resolved
  OdString m_foundPath;        // the found folder with its backslash, when it differs from the name
  OdString m_fingerprintGuid;  // of a referenced drawing
  OdString m_versionGuid;
  OdString m_feature;          // "Acad:Text", "Acad:XRef", ...
  bool m_isModified = false;
  bool m_affectsGraphics = false;
  OdInt32 m_index = 0;  // the position in the list (above 65536: a copy from a referenced drawing)
  OdInt32 m_timeStamp = 0;
  OdInt32 m_fileSize = 0;
  OdInt32 m_referenceCount = 0;
};
typedef OdSmartPtr<OdFileDependencyInfo> OdFileDependencyInfoPtr;

// The drawing's list. Positions start at 1 and stay with their entry; keys (feature followed by
// the file name) ignore letter case. An index above 65536 is taken less 65536.
class OdFileDependencyManager : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdFileDependencyManager);
  // The entry's index; an existing entry counts one more registration unless told not to.
  virtual OdInt32 createEntry(const OdString& feature, const OdString& fullFileName, bool affectsGraphics = false,
                              bool noIncrement = false) = 0;
  // 28 for a position without an entry, 26 for an unknown key. Without the cached information
  // the entry is looked up through the host (26, and dropped, when the file is not found) and
  // its time and size refreshed.
  virtual OdResult getEntry(OdInt32 index, OdFileDependencyInfoPtr& entry, bool useCachedInfo = false) = 0;
  virtual OdResult getEntry(const OdString& feature, const OdString& fullFileName, OdFileDependencyInfoPtr& entry,
                            bool useCachedInfo = false) = 0;
  // Looks the entry up and refreshes it, then clears its modified flag.
  virtual OdResult updateEntry(OdInt32 index) = 0;
  virtual OdResult updateEntry(const OdString& feature, const OdString& fullFileName) = 0;
  // One registration less; the entry goes when none is left or when forced (its position stays).
  virtual OdResult eraseEntry(OdInt32 index, bool forceRemove = false) = 0;
  virtual OdResult eraseEntry(const OdString& feature, const OdString& fullFileName, bool forceRemove = false) = 0;
  // The live entries; entries not looked up yet are looked up first (missing files dropped).
  virtual OdInt32 countEntries() = 0;
  // Starts a walk over the entries in position order: only those of the feature (all when
  // empty), only modified ones, only ones affecting graphics; with walkXrefTree the entries of
  // referenced drawings follow each reference (each drawing loaded once per list).
  virtual void iteratorInitialize(const OdString& feature, bool modifiedOnly = false, bool affectsGraphicsOnly = false,
                                  bool walkXrefTree = false) = 0;
  // The next entry's index (copies from referenced drawings above 65536), 0 at the end.
  virtual OdInt32 iteratorNext() = 0;
  // A new dictionary whose keys are the features of the live entries, in order of first
  // appearance (letter case kept apart).
  virtual void collectFeatures(OdRxDictionaryPtr& features) = 0;
  // Takes out the copies that walks added from referenced drawings.
  virtual void removeXrefTreeEntries() = 0;
};
typedef OdSmartPtr<OdFileDependencyManager> OdFileDependencyManagerPtr;

// One entry of the list a drawing's file held, as the file held it, with its feature's name.
struct OdFileDependencyAsRead
{
  OdString feature;
  OdString fullFileName;
  OdString foundPath;  // the folder where the program that wrote the file found it
  OdString fingerprintGuid;
  OdString versionGuid;
  OdUInt32 timeStamp = 0;
  OdUInt32 fileSize = 0;
  bool affectsGraphics = false;
  OdUInt32 referenceCount = 0;
};
// The list a drawing's file held: its feature names in their order and its entries.
struct OdFileDependenciesAsRead
{
  std::vector<OdString> features;
  std::vector<OdFileDependencyAsRead> entries;
};

// The load hands the list the file held to the drawing's list. An entry the drawing registers
// that the host does not find here stays on the list when the file listed it (same feature,
// same file name in any letter case), found where the file says, with the file's time and size.
void odDbKeepFileDependenciesAsRead(OdDbDatabase* database, OdFileDependenciesAsRead list);
// The list the drawing's file held; null when the load handed none.
const OdFileDependenciesAsRead* odDbFileDependenciesAsRead(OdDbDatabase* database);
// The entry of the file's list for the feature and file name (any letter case); null when the
// file listed none.
const OdFileDependencyAsRead* odDbFileDependencyAsRead(OdDbDatabase* database, const OdString& feature,
                                                       const OdString& fullFileName);
// Whether objects of the kit register the feature's files (fonts, referenced drawings, plot
// configurations and plot styles): an entry of another feature that a file listed is the
// file's own to keep.
bool odDbFileDependencyFeatureRegistered(const OdString& feature);

// The drawing's list, made on the first request and kept by the drawing.
OdFileDependencyManagerPtr odDbFileDependencyManager(OdDbDatabase* database);
// The drawing's list when it has been made; null otherwise (none is made).
OdFileDependencyManagerPtr odDbExistingFileDependencyManager(OdDbDatabase* database);

// A file name worked out when it is first needed, once. Looking a TrueType face up through the
// host starts the system's font configuration, which a load should not pay for when nothing
// reads the list afterwards (a conversion to DXF, say).
class OdFileDependencyNameSource
{
public:
  virtual ~OdFileDependencyNameSource() = default;
  const OdString& name() const
  {
    if (!m_worked) {
      m_name = workOut();
      m_worked = true;
    }
    return m_name;
  }

  // Where the source found the file itself (the font file of a TrueType face), for a name
  // the host's look-up by name does not find; empty when it found none.
  virtual OdString foundElsewhere() const { return OdString(); }

protected:
  virtual OdString workOut() const = 0;

private:
  mutable OdString m_name;
  mutable bool m_worked = false;
};
typedef std::shared_ptr<const OdFileDependencyNameSource> OdFileDependencyNameSourcePtr;

// The name source's registration is held by the drawing's list until the list is first used
// (any of its calls), then made in the order the registrations came: the list then holds what it
// would have held had each name been worked out at once.
void odDbRegisterDependencyLater(OdDbDatabase* database, const OdString& feature,
                                 const OdFileDependencyNameSourcePtr& source);

// One file name an object keeps as a dependency of its drawing, under a fixed feature.
class OdFileDependencyHolder
{
public:
  explicit OdFileDependencyHolder(const OdChar* feature) : m_feature(feature) {}
  // With update and a drawing the entry moves from the old name to the new one and the holder
  // is registered; without update it is only marked registered. The name is kept in any case.
  void setFileName(const OdString& name, OdDbDatabase* database, bool update = true);
  // Registers a name not registered yet.
  void registerName(OdDbDatabase* database);
  // Registers, when not registered yet, the name the source gives, worked out when the list is
  // first used.
  void registerNameLater(OdDbDatabase* database, const OdFileDependencyNameSourcePtr& source);
  // Erasing takes the entry out and clears the mark; un-erasing registers it again.
  void eraseOrUnerase(bool erasing, OdDbDatabase* database);
  const OdString& fileName() const { return m_source ? m_source->name() : m_fileName; }
  bool isRegistered() const { return m_registered; }

private:
  // Takes the source's name as the holder's own, the drawing's held registrations made first.
  void settle(OdDbDatabase* database);

  bool m_registered = false;
  OdString m_fileName;
  OdFileDependencyNameSourcePtr m_source;  // the name until it is settled
  OdString m_feature;
};
