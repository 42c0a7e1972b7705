// The texts that describe the database library, and the creation of the kit's core
// database module.
#pragma once
#include "runtime/OdString.h"

class OdRxModule;

// Library information: five texts, each supplied by a subclass.
class OdDbLibraryInfo
{
public:
  virtual ~OdDbLibraryInfo();
  virtual OdString productName() const = 0;
  virtual OdString companyName() const = 0;
  virtual OdString legalNotice() const = 0;
  virtual OdString productVersion() const = 0;
  virtual OdString buildComments() const = 0;

protected:
  OdDbLibraryInfo();
};

// The library information of the database module (its texts are those of the functions
// below; the build comments are empty).
const OdDbLibraryInfo* odDbGetLibraryInfo();

void odDbGetProductName(OdString& out);
void odDbGetCompanyName(OdString& out);
void odDbGetLegalNotice(OdString& out);
void odDbGetProductVersion(OdString& out);

// The name of the core database module inside the kit.
const OdString& odDbDatabaseModuleName();

// The database module, created through the run-time's load-or-create operation under
// odDbDatabaseModuleName() (found by name when it exists already). The kit must be
// running.
OdRxModule* odDbCreateDatabaseModule();
