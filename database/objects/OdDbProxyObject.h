// OdDbProxyObject: a database object standing for an object of a class this system does not
// know; it keeps that class's data and writes it back unchanged.
#pragma once
#include <functional>
#include "database/objects/OdDbObject.h"
#include "runtime/OdArray.h"

class OdDbDxfFiler;
class OdDbDwgFiler;
class OdProxyStuff;

class OdDbProxyObject : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbProxyObject);

  enum { kEraseAllowed = 0x1, kCloningAllowed = 0x80, kMergeReplace = 0x100, kMergeMangleName = 0x200 };

  // The represented class's flags and names (0 and empty without one); 61 unless read-enabled.
  int proxyFlags() const;
  OdString originalClassName() const;
  OdString originalDxfName() const;
  OdString applicationDescription() const;
  bool eraseAllowed() const;
  bool cloningAllowed() const;
  // The referenced ids of the stored data (the array's buffer is shared).
  void getReferences(OdArray<OdDbObjectId>& ids) const;

  // 0 when the represented class allows erasing, else 208 (not allowed for this proxy).
  OdResult subErase(bool erasing) override;
  // 1 without flags; 2 for "replace"; 4 for "mangle name"; else 1.
  int mergeStyle() const override;

  // The whole DXF object; read from a file, the proxy then turns into an object of its
  // represented class when that class is registered (see restoreFromProxy).
  OdResult readDxf(OdDbDxfFiler* filer) override;
  // The whole DXF object, under its represented class's record name when it goes out as that
  // class (the decision is taken before the record's name is written).
  void writeDxf(OdDbDxfFiler* filer) const override;
  // The common object fields, then the proxy data.
  OdResult readDwgFields(OdDbDwgFiler* filer) override;
  void writeDwgFields(OdDbDwgFiler* filer) const override;
  // The proxy groups after "AcDbProxyObject" or "AcDbZombieObject", else the class's own
  // groups; 288 (no class id) when no represented class is known afterwards.
  OdResult readDxfFields(OdDbDxfFiler* filer) override;
  void writeDxfFields(OdDbDxfFiler* filer) const override;
  // The class the object is filed as: the represented class when it goes out as that class.
  OdRxClass* saveAsClass(OdRxClass* given) const override;

  // Deep clone only when the represented class allows cloning; wblock clone also in the
  // contexts that copy a whole drawing (3, 6, 9, 10, and 7 when the mapping's flag allows).
  // Otherwise OdError eNotAllowedForThisProxy.
  OdSmartPtr<OdDbObject> cloneForDeepClone(OdDbIdMapping* mapping) const override;
  OdSmartPtr<OdDbObject> cloneForWblock(OdDbIdMapping* mapping) const override;

  OdProxyStuff* proxyStuff() const;

protected:
  explicit OdDbProxyObject(OdDbObjectImpl* impl);
  ~OdDbProxyObject() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbProxyObject> OdDbProxyObjectPtr;

// The round-trip form of an object that a file version cannot hold: a new proxy object that
// carries the object's class and its own DWG fields as written for that version (the common
// object fields become the proxy's), with their references and, from the 2007 layout on,
// their texts apart. It is not resident; the caller hands the object's identity over to it.
// Null when the DWG streams are not installed.
OdDbProxyObjectPtr odDbCreateProxyForVersion(const OdDbObject* object, OdInt32 version, OdInt32 maintenance = 0);
// What that proxy and a proxy entity share: the record of the new proxy filled with the
// object's class, version word, data, texts and references as written for the version, after
// readCommon has passed over the common fields (or read them into the proxy). False without
// the DWG streams.
bool odDbFillProxyRecord(const OdDbObject* object, OdDbObject* proxy, OdInt32 version, OdInt32 maintenance,
                         const std::function<OdResult(OdDbObject* proxy, OdDbDwgFiler* filer)>& readCommon);

// The save step of a class that R14 and older lack (saveType: 0 DWG, 1 text DXF, 2 binary
// DXF): nothing for newer versions; R12 and older, or R13 and R14 with the host's
// SAVEROUNDTRIP off, erase the object; with it on, a DWG save leaves the object and a DXF
// save hands its identity (with extended data and extension dictionary) to a proxy of it,
// which is prepared in turn (erased where no proxy can be made).
void odDbProxyOrEraseForOldRelease(OdDbObject* object, int saveType, int version);
