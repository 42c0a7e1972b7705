// The exceptions of user input: cancel, empty input, a chosen keyword and other input. Each is an
// OdError carried by an error context of its own that reports code 312 (extended error).
#pragma once
#include "runtime/OdError.h"

class OdEdException : public OdError
{
public:
  explicit OdEdException(OdErrorContext* context) : OdError(context) {}
};

class OdEdCancel : public OdEdException
{
public:
  OdEdCancel();
  // A cancel carrying another error's context (a derived cancel passed on as a plain cancel).
  explicit OdEdCancel(OdErrorContext* context) : OdEdException(context) {}
};

class OdEdEmptyInput : public OdEdCancel
{
public:
  OdEdEmptyInput();
};

class OdEdKeyword : public OdEdException
{
public:
  OdEdKeyword(OdInt32 index, const OdString& keyword);
  OdInt32 keywordIndex() const;
  const OdString& keyword() const;
};

class OdEdOtherInput : public OdEdException
{
public:
  explicit OdEdOtherInput(const OdString& text);
  const OdString& string() const;
};
