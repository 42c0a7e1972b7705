// OdDwgFileController: the base of the DWG file loaders and writers of R13 and later. Beside
// the database filer controller's state (database, stream, file version, meter) it keeps the
// section-locator table and reads and writes the two text forms of the byte-aligned sections;
// the loaders and writers of the Unicode releases override them.
#pragma once
#include "database/core/io/OdDbDatabaseFilerController.h"
#include "filers/dwg/OdDwgFileSectionsInfo.h"

class OdDwgFileController : public OdDbDatabaseFilerController, public OdDwgFileSectionsInfo
{
public:
  KIT_RX_DECLARE(OdDwgFileController);

  // RS length (terminator included), then the bytes in the drawing's code page; the text
  // without its last byte. A negative length raises OdError eObjectImproperlyRead; a length beyond the stream
  // the stream's end-of-file error.
  virtual OdString readTerminatedText();
  // RL length, then the bytes without terminator in the current ANSI code page; 83 for a
  // negative length.
  virtual OdString readCountedText();
  // RS (characters + 1), the 8-bit characters in the drawing's code page and a zero.
  virtual void writeTerminatedText(const OdString& text);
  // RL length and the 8-bit characters without a terminator.
  virtual void writeCountedText(const OdString& text);

protected:
  OdDwgFileController();
  ~OdDwgFileController() override;
};
