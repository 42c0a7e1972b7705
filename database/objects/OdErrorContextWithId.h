// OdErrorContextWithId: the context of an error about one database object, and the errors
// that carry it.
#pragma once
#include "database/objects/OdDbObjectId.h"
#include "runtime/OdError.h"
#include "runtime/OdErrorContext.h"

class OdErrorContextWithId : public OdErrorContext
{
public:
  // The code's message, " object: " and the handle in parentheses, e.g. "... object: (1F)".
  OdString description() const override;
  OdResult code() const override;
  OdDbObjectId objectId() const { return m_id; }

  // A counted context with no previous one; the handle is taken through the id's
  // redirection at once.
  static OdErrorContextPtr create(OdResult code, const OdDbObjectId& id);

protected:
  OdErrorContextWithId(OdResult code, const OdDbObjectId& id);

private:
  OdDbObjectId m_id;
  OdUInt64 m_handle;
  OdResult m_code;
};

// An OdError whose context names the object.
OdError odErrorWithId(OdResult code, const OdDbObjectId& id);

class OdError_WasOpenForWrite : public OdError
{
public:
  explicit OdError_WasOpenForWrite(const OdDbObjectId& id);
};

class OdError_DuplicateRecordName : public OdError
{
public:
  explicit OdError_DuplicateRecordName(const OdDbObjectId& id);
};

class OdError_XdataSizeExceeded : public OdError
{
public:
  explicit OdError_XdataSizeExceeded(const OdDbObjectId& id);
};
