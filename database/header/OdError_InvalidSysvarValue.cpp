// OdError_InvalidSysvarValue and the texts of its two contexts.
#include "database/header/OdError_InvalidSysvarValue.h"
#include "database/filing/OdDxfGroupCodeKind.h"
#include "runtime/OdRxObjectImpl.h"

namespace {
// Builds the errors for a refused system-variable value and words their messages. The constructors
// wrap numeric bounds in result buffers and place them with the name in a context that the OdError
// base carries. When text is wanted, description() chooses the message by the kinds of the bounds,
// and the accessors reach the context again through a cast. The two bound tests must run before
// the values are read, because the reads check neither null nor type.
bool isIntegerBound(const OdResBuf* rb)
{
  if (!rb) return false;
  const int code = rb->restype();
  if (code == 5010 || code == 5003) return true;
  const int kind = odDxfGroupCodeKind(code);
  return kind == kDxfInt8 || kind == kDxfInt16 || kind == kDxfInt32;
}

OdInt32 integerOf(const OdResBuf* rb)
{
  // Each stored width has its own read, so the code picks the getter. Call it only for a buffer
  // that isIntegerBound accepted.
  const int code = rb->restype();
  if (code == 5010) return rb->getInt32();
  if (code == 5003) return rb->getInt16();
  switch (odDxfGroupCodeKind(code)) {
  case kDxfInt8: return rb->getInt8();
  case kDxfInt16: return rb->getInt16();
  default: return rb->getInt32();
  }
}

bool isRealBound(const OdResBuf* rb)
{
  if (!rb) return false;
  const int code = rb->restype();
  if (code == 5001 || code == 5004) return true;
  const int kind = odDxfGroupCodeKind(code);
  return kind == kDxfDouble || kind == kDxfAngle;
}

OdResBufPtr intBound(int value)
{
  OdResBufPtr rb = OdResBuf::newRb(5010);
  rb->setInt32(value);
  return rb;
}

OdResBufPtr realBound(double value)
{
  OdResBufPtr rb = OdResBuf::newRb(5001);
  rb->setDouble(value);
  return rb;
}

OdError makeError(OdErrorContext* context) { return OdError(context); }
}  // namespace

OdString OdInvalidSysvarValueErrCtx::description() const
{
  OdString text;
  if (isIntegerBound(m_lower.get()) && isIntegerBound(m_upper.get())) {
    const OdInt32 lo = integerOf(m_lower.get()), hi = integerOf(m_upper.get());
    // Neighbouring bounds such as 0 and 1 get the text that offers two values; 0 and 3 get the one
    // that names a range.
    text.format(odErrorMessageText(hi == lo + 1 ? eRequiresOrOnly : eRequiresAnIntegerBetweenAnd).c_str(), lo, hi);
    return text;
  }
  if (isRealBound(m_lower.get()) && isRealBound(m_upper.get())) {
    text.format(odErrorMessageText(eRequiresARealBetweenAnd).c_str(), m_lower->getDouble(), m_upper->getDouble());
    return text;
  }
  // Reached when a bound is missing or the two are of different kinds, such as an integer with a
  // real.
  return odErrorMessageText(eInvalidInput);
}

OdString OdInvalidSysvarValueDefErrCtx::description() const
{
  OdString text;
  text.format(odErrorMessageText(eCannotSetToThatValue).c_str(), name().c_str());
  return text;
}

// The context's smart pointer is a temporary that lives until the OdError base has been built from
// it.
OdError_InvalidSysvarValue::OdError_InvalidSysvarValue(const OdString& name, int lower, int upper)
    : OdError(makeError(OdRxObjectImpl<OdInvalidSysvarValueErrCtx, OdErrorContext>::createObject(
                            name, intBound(lower), intBound(upper)).get()))
{
}

OdError_InvalidSysvarValue::OdError_InvalidSysvarValue(const OdString& name, double lower, double upper)
    : OdError(makeError(OdRxObjectImpl<OdInvalidSysvarValueErrCtx, OdErrorContext>::createObject(
                            name, realBound(lower), realBound(upper)).get()))
{
}

OdError_InvalidSysvarValue::OdError_InvalidSysvarValue(const OdString& name)
    : OdError(makeError(OdRxObjectImpl<OdInvalidSysvarValueDefErrCtx, OdErrorContext>::createObject(name).get()))
{
}

const OdInvalidSysvarValueErrCtx* OdError_InvalidSysvarValue::valueContext() const
{
  // The name-only context derives from this class, so the cast succeeds for errors from all three
  // constructors; its bounds are then null.
  return dynamic_cast<const OdInvalidSysvarValueErrCtx*>(context());
}

OdString OdError_InvalidSysvarValue::sysvarName() const
{
  const OdInvalidSysvarValueErrCtx* c = valueContext();
  return c ? c->name() : OdString();
}

OdResBufPtr OdError_InvalidSysvarValue::lowerLimit() const
{
  const OdInvalidSysvarValueErrCtx* c = valueContext();
  return c ? c->lowerBound() : OdResBufPtr();
}

OdResBufPtr OdError_InvalidSysvarValue::upperLimit() const
{
  const OdInvalidSysvarValueErrCtx* c = valueContext();
  return c ? c->upperBound() : OdResBufPtr();
}
