// OdDwgR21FileSection: a named section of a 2007-format file, the paged stream that one entry
// of the section map describes, with the entry's reading and writing.
#pragma once
#include <vector>
#include "filers/dwg/paged2007/OdDwgR21PagedStream.h"

class OdDwgR21FileSection : public OdDwgR21PagedStream
{
public:
  KIT_RX_DECLARE(OdDwgR21FileSection);

  const OdString& name() const { return m_name; }
  void setName(const OdString& name) { m_name = name; }
  OdUInt64 hashCode() const { return m_hashCode; }
  void setHashCode(OdUInt64 value) { m_hashCode = value; }

  // Reads one entry at data[at] and moves at past it; the pages follow the entry's descriptors
  // with zero pages in the gaps; the stream is rewound. 5 for an entry cut short, a name not of
  // whole UTF-16 units, a page size, page data or stored size above kMaxPageSize, descriptors
  // out of order or overlapping, a page ending beyond the section's data size, a page id listed
  // twice, listed pages holding more than 16 times the controller's file plus a page size, or
  // gaps longer than a page size for each listed page and one more.
  void readEntry(const std::vector<OdUInt8>& data, size_t& at);
  // Appends the entry with one descriptor per page.
  void writeEntry(std::vector<OdUInt8>& out) const;

protected:
  OdDwgR21FileSection();
  ~OdDwgR21FileSection() override;

private:
  OdString m_name;
  OdUInt64 m_hashCode = 0;
  OdUInt64 m_reserved = 0;
};
typedef OdSmartPtr<OdDwgR21FileSection> OdDwgR21FileSectionPtr;
