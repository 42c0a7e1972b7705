// Helpers of the database tests: a filer over a memory stream and its bytes, and a real
// drawing database for the objects and ids the tests file.
#pragma once
#include <memory>
#include <string>
#include "database/core/database/OdDbDatabase.h"
#include "database/filing/OdDbFilerController.h"
#include "filers/dxf/OdDbAsciiDxfFilerImpl.h"
#include "filers/dxf/OdDbBinaryDxfFilerImpl.h"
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

// A real drawing database (RealDb), empty or with a new drawing's contents, made on first use
// so that a test that starts the run time and the database module makes it afterwards. The
// filings made while one lives hold the newest, so that the handles they read are ids of its
// own, made on demand as a loader makes them.
class RealDb;
class TestDatabase
{
public:
  explicit TestDatabase(bool defaults = false);
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  OdDbDatabase* database();
  RealDb& real();
  // Makes the object resident under a new handle with the owner (the object keeps its open state).
  OdDbObjectId add(OdDbObject* object, const OdDbObjectId& owner = OdDbObjectId());
  // The id of a handle, or null.
  OdDbObjectId find(OdUInt64 handle);
  // A new id without an object (an erased entry).
  OdDbObjectId addEmpty();
  // The id of the handle holding an object: a plain one is added under the handle when the
  // database has none there.
  OdDbObjectId idOf(OdUInt64 handle);
  // Gives every id that has no object yet a plain object, as loading the drawing's objects
  // would, so that ids read from group streams are written back with their handles.
  void loadObjects();
  // Lets the database go before the run time that made it stops.
  void reset();
  // The newest test database alive, or null.
  static TestDatabase* newest();

private:
  std::unique_ptr<RealDb> m_real;
  bool m_defaults;
  TestDatabase* m_previous;
};

// A plain database object (new, open for write).
OdDbObjectPtr newPlainObject();

// A text or binary filer writing into an empty memory stream.
// Each filing's controller holds the newest test database when one is alive.
TestFiling makeAsciiFiling(int version = 29);
TestFiling makeBinaryFiling(int version = 29);
// A filer reading the given bytes.
TestFiling asciiReading(const std::string& bytes, int version = 29);
TestFiling binaryReading(const std::string& bytes, int version = 29, int codeWidth = 2);

// The text DXF fields of the object (no carriage returns) from the subclass marker on (the
// whole text when the marker is absent).
std::string dxfFieldsFrom(const OdDbObject* object, const char* marker, int version = 29);
// Reads the object's DXF fields from the text (an ENDSEC is added behind it).
OdResult readDxfFieldsText(OdDbObject* object, const std::string& text, int version = 29);

OdDbAsciiDxfFilerImpl* asAscii(const TestFiling& f);
OdDbBinaryDxfFilerImpl* asBinary(const TestFiling& f);
