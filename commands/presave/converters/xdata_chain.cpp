// Extended-data chains of the pass's tags.
#include "commands/presave/converters/xdata_chain.h"

namespace
{
// A new item of the group code given its value by set.
template <class Set>
OdResBufPtr newItem(int code, Set set)
{
  OdResBufPtr item = OdResBuf::newRb(code);
  set(*item);
  return item;
}
}  // namespace

xdata_chain::xdata_chain(const OdString& application)
{
  m_head = newItem(1001, [&](OdResBuf& item) { item.setString(application); });
  // Head and tail start as the same 1001 item, so the first append links right behind the
  // application name.
  m_last = m_head;
}

xdata_chain& xdata_chain::append(OdResBuf* item)
{
  // The link comes before the tail moves; the other way round, the item would become its own
  // successor.
  m_last->setNext(item);
  m_last = item;
  return *this;
}

xdata_chain& xdata_chain::text(const OdString& value)
{
  return append(newItem(1000, [&](OdResBuf& item) { item.setString(value); }).get());
}

xdata_chain& xdata_chain::int16(OdInt16 value)
{
  return append(newItem(1070, [&](OdResBuf& item) { item.setInt16(value); }).get());
}

// Repeated codes differ only by call order: the first of two MText parts gets 1071 = 2, then 1071
// = 1.
xdata_chain& xdata_chain::int32(OdInt32 value)
{
  return append(newItem(1071, [&](OdResBuf& item) { item.setInt32(value); }).get());
}

xdata_chain& xdata_chain::handle(OdUInt64 value)
{
  return append(newItem(1005, [&](OdResBuf& item) { item.setHandle(value); }).get());
}
