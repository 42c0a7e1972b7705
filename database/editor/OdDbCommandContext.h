// OdDbCommandContext: the context a command of a drawing runs with: the drawing, the user's
// input and output and named data that lives as long as the context. Hosts implement it.
#pragma once
#include "runtime/OdString.h"
#include "runtime/edit/OdEdCommandContext.h"

class OdDbDatabase;
class OdDbUserIO;
class OdEdUserIO;

class OdDbCommandContext : public OdEdCommandContext
{
public:
  KIT_RX_DECLARE(OdDbCommandContext);
  ~OdDbCommandContext() override;

  // The context's database as a plain object (borrowed); null when it has none.
  virtual OdRxObject* databaseObject() const = 0;
  // The user input and output (borrowed); null when the host has none.
  virtual OdEdUserIO* userIO() = 0;
  // Keeps the object (a reference) under the key, replacing what was there; null removes it.
  virtual void setNamedData(const OdString& key, OdRxObject* data) = 0;
  // The object under the key (a reference added), or null.
  virtual OdRxObjectPtr namedData(const OdString& key) const = 0;

  // The database with a reference added; null when the context's object is no database.
  OdSmartPtr<OdDbDatabase> database() const;
  // The user input and output as a drawing's; OdError eNotThatKindOfClass when it is another
  // kind or missing.
  OdDbUserIO* dbUserIO();

  // The context as a drawing's; OdError eNotThatKindOfClass for another kind.
  static OdDbCommandContext* cast(OdEdCommandContext* context);

protected:
  OdDbCommandContext();
};
typedef OdSmartPtr<OdDbCommandContext> OdDbCommandContextPtr;
