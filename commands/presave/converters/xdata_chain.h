// Internal to the pass: building the extended-data chains of its tags.
#pragma once
#include "database/filing/OdResBuf.h"

// A chain that starts with 1001 and the application name; append adds groups at its end.
class xdata_chain
{
public:
  explicit xdata_chain(const OdString& application);
  xdata_chain& text(const OdString& value);  // 1000
  xdata_chain& int16(OdInt16 value);         // 1070
  xdata_chain& int32(OdInt32 value);         // 1071
  xdata_chain& handle(OdUInt64 value);       // 1005
  const OdResBuf* head() const { return m_head.get(); }

private:
  xdata_chain& append(OdResBuf* item);
  OdResBufPtr m_head;
  OdResBufPtr m_last;
};
