// Helpers of the database tests: a filer over a memory stream and its bytes.
#pragma once
#include <string>
#include "database/filers/OdDbAsciiDxfFilerImpl.h"
#include "database/filers/OdDbBinaryDxfFilerImpl.h"
#include "database/filers/OdDbFilerController.h"
#include "runtime/OdStreamBuf.h"

// A controller over a stream with a file version; the filer borrows it.
struct TestFiling
{
  OdDbFilerControllerPtr controller;
  OdStreamBufPtr stream;
  OdDbDxfFilerPtr filer;
  // The whole stream as bytes (the position is kept).
  std::string bytes() const;
  // Rewinds the stream for reading what was written.
  void rewind();
};

// A stand-in drawing database whose ids are stubs made on demand, each holding an object so
// that it is not erased. Installs the handle resolver while it lives.
class OdDbDatabase;
struct TestDatabase
{
  TestDatabase();
  ~TestDatabase();
  OdDbDatabase* database() const;
};

// A text or binary filer writing into an empty memory stream.
// Each filing's controller holds the test database when one is alive.
TestFiling makeAsciiFiling(int version = 29);
TestFiling makeBinaryFiling(int version = 29);
// A filer reading the given bytes.
TestFiling asciiReading(const std::string& bytes, int version = 29);
TestFiling binaryReading(const std::string& bytes, int version = 29, int codeWidth = 2);

OdDbAsciiDxfFilerImpl* asAscii(const TestFiling& f);
OdDbBinaryDxfFilerImpl* asBinary(const TestFiling& f);
