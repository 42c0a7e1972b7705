// OdDbUnderlayDefinition: the object that names an external DWF, DGN or PDF file and the item
// of it (sheet, model or page) that underlay references show, and loads that item through the
// host protocol extension a format module attaches to its class. The kit has no such module:
// a load answers 302 and the names are filed and kept as read.
#pragma once
#include "database/objects/OdDbObject.h"
#include "database/objects/OdDbUnderlayItem.h"
#include "runtime/OdString.h"

class OdDbUnderlayDefinition : public OdDbObject
{
public:
  KIT_RX_DECLARE(OdDbUnderlayDefinition);

  OdString sourceFileName() const;
  // Forgets the found path and unloads.
  void setSourceFileName(const OdString& name);
  OdString itemName() const;
  // Unloads.
  void setItemName(const OdString& name);
  // The path found for the source file through the host (remembered once found); OdError
  // eNoDatabase outside a drawing.
  OdString activeFileName() const;
  // 302 without a protocol extension that opens the format, 26 when the file has no item of
  // the name, else the extension's code.
  OdResult load(const OdString& password) const;
  void unload() const;
  // The first call tries one load; whether an item is held.
  bool isLoaded() const;
  // The item with an added reference, or null.
  OdDbUnderlayItemPtr underlayItem() const;
  // An item the caller opened; OdError eInvalidInput for a null item.
  void attachUnderlayItem(const OdString& sourceFileName, const OdString& activeFileName, OdDbUnderlayItem* item);
  // Adds the definition under the name to the drawing's "ACAD_" + DXF name + "S" dictionary
  // (made when missing); an own id when it is in a database already. OdError eInvalidInput for
  // an empty name, eDuplicateKey for a name in use.
  virtual OdDbObjectId postToDatabase(OdDbDatabase* database, const OdString& name);

  ODDB_DECLARE_FILING;

protected:
  // Keeps the address of the implementation (not constructed yet when joined).
  explicit OdDbUnderlayDefinition(OdDbObjectImpl* impl);
  ~OdDbUnderlayDefinition() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbUnderlayDefinition> OdDbUnderlayDefinitionPtr;

#define ODDB_UNDERLAY_DEFINITION_KIND(Kind)                  \
  class Kind : public OdDbUnderlayDefinition                 \
  {                                                          \
  public:                                                    \
    KIT_RX_DECLARE(Kind);                                    \
                                                             \
  protected:                                                 \
    explicit Kind(OdDbObjectImpl* impl);                     \
    ~Kind() override;                                        \
    template <class, class>                                  \
    friend class OdObjectWithImpl;                           \
  };                                                         \
  typedef OdSmartPtr<Kind> Kind##Ptr
ODDB_UNDERLAY_DEFINITION_KIND(OdDbDwfDefinition);
ODDB_UNDERLAY_DEFINITION_KIND(OdDbPdfDefinition);
#undef ODDB_UNDERLAY_DEFINITION_KIND

// A DGN definition also forwards two flags to its item (true and false without one).
class OdDbDgnDefinition : public OdDbUnderlayDefinition
{
public:
  KIT_RX_DECLARE(OdDbDgnDefinition);
  bool firstDgnItemFlag() const;
  void setFirstDgnItemFlag(bool on);
  bool secondDgnItemFlag() const;
  void setSecondDgnItemFlag(bool on);

protected:
  explicit OdDbDgnDefinition(OdDbObjectImpl* impl);
  ~OdDbDgnDefinition() override;
  template <class, class>
  friend class OdObjectWithImpl;
};
typedef OdSmartPtr<OdDbDgnDefinition> OdDbDgnDefinitionPtr;
