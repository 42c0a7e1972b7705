// Extended-data chains of the pass's tags.
#include "commands/presave/converters/xdata_chain.h"

xdata_chain::xdata_chain(const OdString& application)
{
  m_head = OdResBuf::newRb(1001);
  m_head->setString(application);
  m_last = m_head;
}

xdata_chain& xdata_chain::append(OdResBuf* item)
{
  m_last->setNext(item);
  m_last = item;
  return *this;
}

xdata_chain& xdata_chain::text(const OdString& value)
{
  OdResBufPtr item = OdResBuf::newRb(1000);
  item->setString(value);
  return append(item.get());
}

xdata_chain& xdata_chain::int32(OdInt32 value)
{
  OdResBufPtr item = OdResBuf::newRb(1071);
  item->setInt32(value);
  return append(item.get());
}
