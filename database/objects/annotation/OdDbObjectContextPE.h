// The object context protocol: through it callers ask an object which context collections it
// supports, whether it has data for a context, add or remove contexts, choose the default one
// and fetch its context data. Every object answers the query (OdDbObject carries the default
// extension, which supports nothing); the annotative entity classes carry one that knows which
// context-data class to make for them.
#pragma once
#include "runtime/OdResult.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdSmartPtr.h"
#include "runtime/OdString.h"

class OdDbObject;
class OdDbObjectContext;
class OdDbObjectContextData;
class OdDbContextDataSubManager;
typedef OdSmartPtr<OdDbObjectContextData> OdDbObjectContextDataPtr;

class OdDbObjectContextInterface : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdDbObjectContextInterface);

  virtual bool supportsCollection(const OdDbObject* object, const OdString& collectionName) const = 0;
  virtual bool hasContext(const OdDbObject* object, const OdDbObjectContext& context) const = 0;
  virtual OdResult addContext(OdDbObject* object, const OdDbObjectContext& context) const = 0;
  virtual OdResult removeContext(OdDbObject* object, const OdDbObjectContext& context) const = 0;
};
typedef OdSmartPtr<OdDbObjectContextInterface> OdDbObjectContextInterfacePtr;

// Supports nothing: false, false, and 4 (not applicable) for adding and removing.
class OdDbObjectContextDefaultPE : public OdDbObjectContextInterface
{
public:
  KIT_RX_DECLARE(OdDbObjectContextDefaultPE);

  bool supportsCollection(const OdDbObject* object, const OdString& collectionName) const override;
  bool hasContext(const OdDbObject* object, const OdDbObjectContext& context) const override;
  OdResult addContext(OdDbObject* object, const OdDbObjectContext& context) const override;
  OdResult removeContext(OdDbObject* object, const OdDbObjectContext& context) const override;
};

// The operations over the object's context-data map; each concrete class makes the data.
// An object without a map answers false, null, or 3 (not implemented yet).
class OdDbObjectContextPE : public OdDbObjectContextInterface
{
public:
  KIT_RX_DECLARE(OdDbObjectContextPE);

  // Whether the map has a sub-manager of the name.
  bool supportsCollection(const OdDbObject* object, const OdString& collectionName) const override;
  // Whether the context's sub-manager holds data for it (by unique identifier).
  bool hasContext(const OdDbObject* object, const OdDbObjectContext& context) const override;
  // Appends new data made by createContextData (the sub-manager made when missing); the first
  // data of a collection becomes its default. A second call for the same context appends a
  // second data.
  OdResult addContext(OdDbObject* object, const OdDbObjectContext& context) const override;
  // Erases the context's data (26, key not found, when there is none); when it was the
  // default, the first remaining data becomes the default.
  OdResult removeContext(OdDbObject* object, const OdDbObjectContext& context) const override;
  // When the collection holds data for the context, only that data is marked default; else
  // nothing changes. 0 also without the sub-manager.
  virtual OdResult setDefaultContext(OdDbObject* object, const OdDbObjectContext& context) const;
  // The first data of the collection marked default, or null.
  virtual OdDbObjectContextDataPtr getDefaultContextData(const OdDbObject* object,
                                                         const OdString& collectionName) const;
  // New data for the context filled from the object: neither default nor resident.
  virtual OdDbObjectContextDataPtr createContextData(const OdDbObject* object,
                                                     const OdDbObjectContext& context) const = 0;
  // The data of the context, or null.
  virtual OdDbObjectContextDataPtr getContextData(const OdDbObject* object, const OdDbObjectContext& context) const;

protected:
  // The sub-manager of the context's collection, made when missing; null for an object
  // without a map.
  static OdDbContextDataSubManager* subManagerToAdd(OdDbObject* object, const OdDbObjectContext& context);
};
typedef OdSmartPtr<OdDbObjectContextPE> OdDbObjectContextPEPtr;

// Single-line texts get text data; attributes and their definitions attribute data (whose
// embedded multiline data, when there is one, takes the same context).
class OdDbObjectContextTextPE : public OdDbObjectContextPE
{
public:
  KIT_RX_DECLARE(OdDbObjectContextTextPE);
  OdDbObjectContextDataPtr createContextData(const OdDbObject* object,
                                             const OdDbObjectContext& context) const override;
};

// Multiline-text data, whose width and defined height are divided by the scale's ratio
// (unless that is within 1e-10 of zero or cannot be had).
class OdDbObjectContextMTextPE : public OdDbObjectContextPE
{
public:
  KIT_RX_DECLARE(OdDbObjectContextMTextPE);
  OdDbObjectContextDataPtr createContextData(const OdDbObject* object,
                                             const OdDbObjectContext& context) const override;
};

// Block-reference data.
class OdDbObjectContextBlkRefPE : public OdDbObjectContextPE
{
public:
  KIT_RX_DECLARE(OdDbObjectContextBlkRefPE);
  OdDbObjectContextDataPtr createContextData(const OdDbObject* object,
                                             const OdDbObjectContext& context) const override;
};

// The object's extension: the one attached to its class or nearest parent (the default one
// for any object), or null while the classes are not registered.
OdDbObjectContextInterfacePtr odDbObjectContextInterface(const OdDbObject* object);
// The same required to be a full extension: OdError_NotThatKindOfClass for an object that
// has only the default one.
OdDbObjectContextPEPtr odDbObjectContextPE(const OdDbObject* object);

// What the database module's start and stop do with the extensions: one instance of each
// concrete class attached to its classes, and removed again.
void odDbAttachDefaultObjectContext();
void odDbAttachMTextObjectContext();
void odDbAttachTextObjectContext();
void odDbAttachBlkRefObjectContext();
void odDbDetachObjectContexts();
