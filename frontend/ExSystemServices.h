// ExSystemServices: the host's system services: file streams and file queries over the
// platform layer, result-code messages from the kit's table, and the code page.
#pragma once
#include "runtime/OdRxSystemServices.h"

class ExSystemServices : public OdRxSystemServices
{
public:
  // codePage: the code page id that systemCodePage answers; -1 takes the id of the
  // platform's ANSI code page.
  explicit ExSystemServices(int codePage = -1);
  ~ExSystemServices() override;

  // A stream over the file: access 0x80000000 alone reads, any write access (0x40000000)
  // writes; creation disposition 1 create new, 2 create always, 3 open existing, 4 open
  // always, 5 truncate existing. The share mode is kept but not enforced. An empty name
  // raises code 51 ("No filename"); a file that cannot be opened raises
  // OdError_CantOpenFile (code 48) with the name. The stream closes the file when it is
  // released; a write that fails raises OdError_FileWriteError (code 50).
  OdStreamBufPtr openFileStream(const OdString& fileName, OdUInt32 access, OdUInt32 shareMode,
                                OdUInt32 creationDisposition) override;
  // True for an existing file (not a folder) that allows the access: 0 asks whether it
  // exists; 0x80000000 or 4 reading, 0x40000000 or 2 writing.
  bool fileAccessible(const OdString& fileName, int accessMode) override;
  // Seconds since 1970 (UTC), -1 when the file is missing.
  OdInt64 fileCreationTime(const OdString& fileName) override;
  OdInt64 fileModificationTime(const OdString& fileName) override;
  // Bytes, -1 when the file is missing.
  OdInt64 fileLength(const OdString& fileName) override;
  // The message of a code from the 827-entry table; a code outside it gives "Unknown
  // message (code: %d)" with the code. With arguments the text is formatted with them.
  OdString messageText(OdResult code, va_list* args) override;
  int systemCodePage() const override;
  int hostQueryA() const override;  // 3
  int hostQueryB() const override;  // 3

private:
  int m_codePage;
};
