// OdDwgFileController: the base of the DWG file loaders and writers of R13 and later. Beside
// the database filer controller's state (database, stream, file version, meter) it writes the
// two text forms of the byte-aligned sections; the writers of the Unicode releases override
// them.
#pragma once
#include "database/core/io/OdDbDatabaseFilerController.h"

class OdDwgFileController : public OdDbDatabaseFilerController
{
public:
  // RS (characters + 1), the 8-bit characters in the drawing's code page and a zero.
  virtual void writeTerminatedText(const OdString& text);
  // RL length and the 8-bit characters without a terminator.
  virtual void writeCountedText(const OdString& text);

protected:
  OdDwgFileController();
  ~OdDwgFileController() override;
};
