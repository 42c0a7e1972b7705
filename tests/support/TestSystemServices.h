// System services for tests that open no files: every file query answers "none", messages
// come from the result-code table, the code page is 30. A test overrides what it needs.
#pragma once
#include <cstdarg>
#include "runtime/OdError.h"
#include "runtime/OdResult.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStreamBuf.h"

class TestSystemServices : public OdRxSystemServices
{
public:
  // The answer of both host queries.
  explicit TestSystemServices(int hostQuery = 0) : m_hostQuery(hostQuery) {}

  OdStreamBufPtr openFileStream(const OdString&, OdUInt32, OdUInt32, OdUInt32) override
  {
    throw OdError(eNotImplementedYet);
  }
  bool fileAccessible(const OdString&, int) override { return false; }
  OdInt64 fileCreationTime(const OdString&) override { return -1; }
  OdInt64 fileModificationTime(const OdString&) override { return -1; }
  OdInt64 fileLength(const OdString&) override { return -1; }
  OdString messageText(OdResult code, va_list*) override
  {
    const OdChar* text = odResultMessage(code);
    return text ? OdString(text) : OdString();
  }
  int systemCodePage() const override { return 30; }
  int hostQueryA() const override { return m_hostQuery; }
  int hostQueryB() const override { return m_hostQuery; }

private:
  int m_hostQuery;
};
