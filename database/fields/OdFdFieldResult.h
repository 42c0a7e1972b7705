// OdFdFieldResult: what an evaluator reports of one compile or evaluation: the value (null
// empties it) and the status with its error code and message. The field makes one on the
// stack for each compile and evaluation.
#pragma once
#include "database/fields/OdValue.h"
#include "runtime/OdRxObject.h"
#include "runtime/OdString.h"

class OdFdFieldResult : public OdRxObject
{
public:
  KIT_RX_DECLARE(OdFdFieldResult);
  virtual void setFieldValue(const OdValue* value) = 0;
  virtual void setEvaluationStatus(int status, int errorCode = 0, const OdString& message = OdString()) = 0;
};

// The result a field reads back: status 1, error 0, an empty value until set.
class OdFdFieldResultImpl : public OdFdFieldResult
{
public:
  void addRef() override {}
  void release() override {}
  void setFieldValue(const OdValue* value) override;
  void setEvaluationStatus(int status, int errorCode, const OdString& message) override;

  OdValue m_value;
  OdInt32 m_status = 1;
  OdInt32 m_errorCode = 0;
  OdString m_errorMessage;
};
