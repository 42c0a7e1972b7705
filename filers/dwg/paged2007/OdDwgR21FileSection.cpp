// OdDwgR21FileSection: the section map entry of a 2007-format section.
#include "filers/dwg/paged2007/OdDwgR21FileSection.h"
#include <algorithm>
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "filers/dwg/paged2007/OdDwgR21FileController.h"
#include "runtime/OdError.h"
#include "runtime/OdRxClass.h"

KIT_RX_DEFINE_DYNAMIC(OdDwgR21FileSection, OdDwgR21PagedStream);

OdDwgR21FileSection::OdDwgR21FileSection() = default;
OdDwgR21FileSection::~OdDwgR21FileSection() = default;

namespace {
const size_t kEntryHead = 64;
const size_t kDescriptor = 56;
// The pages a section lists hold at most this many times the bytes of the whole file (real
// sections stay below four); one page more is always allowed.
const OdUInt64 kMaxSectionExpansion = 16;

void sectionPut64(std::vector<OdUInt8>& out, OdUInt64 value)
{
  OdUInt8 bytes[8];
  odPutLe64(bytes, value);
  out.insert(out.end(), bytes, bytes + 8);
}
}  // namespace

void OdDwgR21FileSection::readEntry(const std::vector<OdUInt8>& data, size_t& at)
{
  if (at > data.size() || data.size() - at < kEntryHead) throw OdError(eInvalidInput);
  const OdUInt8* head = data.data() + at;
  const OdUInt64 dataSize = odLe64(head);
  const OdUInt64 pageSize = odLe64(head + 8);
  setEncryption(odLe64(head + 16));
  m_hashCode = odLe64(head + 24);
  const OdUInt64 nameLength = odLe64(head + 32);
  m_reserved = odLe64(head + 40);
  setEncoding(odLe64(head + 48));
  const OdUInt64 pageCount = odLe64(head + 56);
  at += kEntryHead;
  const size_t left = data.size() - at;
  if (nameLength % 2 || nameLength > left || pageCount > (left - nameLength) / kDescriptor ||
      pageSize > kMaxPageSize)
    throw OdError(eInvalidInput);
  OdString name;
  for (OdUInt64 i = 0; i + 1 < nameLength; i += 2) {
    const OdChar unit = OdChar(data[at + i] | (data[at + i + 1] << 8));
    if (!unit) break;
    name += unit;
  }
  m_name = name;
  at += size_t(nameLength);
  setPageSize(pageSize);
  // Whether the pages were compressed shows in each page's sizes.
  setCompressed(false);

  // The listed pages together hold no more than the file can give, and the gaps, which read
  // as zeros, are no more than a page size for each listed page and one more.
  OdStreamBuf* file = controller() ? controller()->fileStream() : nullptr;
  const OdUInt64 fileLength = file ? file->length() : 0;
  const OdUInt64 maxListed = fileLength ? kMaxSectionExpansion * fileLength + pageSize : ~OdUInt64(0);
  const OdUInt64 maxGaps = (pageCount + 1) * std::max<OdUInt64>(pageSize, 1);
  OdUInt64 listed = 0, gaps = 0;
  std::vector<OdUInt64> ids;
  ids.reserve(size_t(pageCount));
  OdUInt64 end = 0;  // of the pages so far
  for (OdUInt64 p = 0; p < pageCount; ++p, at += kDescriptor) {
    const OdUInt8* d = data.data() + at;
    Page page;
    page.dataOffset = odLe64(d);
    page.capacity = odLe64(d + 8);
    page.id = odLe64(d + 16);
    page.dataSize = odLe64(d + 24);
    page.storedSize = odLe64(d + 32);
    page.checksum = odLe64(d + 40);
    page.crc = odLe64(d + 48);
    if (page.dataSize > kMaxPageSize || page.storedSize > kMaxPageSize || page.dataOffset < end ||
        page.dataOffset > dataSize || dataSize - page.dataOffset < page.dataSize)
      throw OdError(eInvalidInput);
    listed += page.dataSize;
    gaps += page.dataOffset - end;
    if (listed > maxListed || gaps > maxGaps) throw OdError(eInvalidInput);
    ids.push_back(page.id);
    if (page.dataOffset > end) {
      // The file leaves the gap out: it reads as zeros.
      Page gap;
      gap.dataOffset = end;
      gap.dataSize = gap.capacity = page.dataOffset - end;
      gap.gap = true;
      appendPage(std::move(gap));
    }
    end = page.dataOffset + page.dataSize;
    page.capacity = std::max(page.capacity, page.dataSize);
    page.written = true;
    appendPage(std::move(page));
  }
  // A page of the file holds one slice of one section: listed twice, it would make the
  // section longer than its data without costing the file a byte.
  std::sort(ids.begin(), ids.end());
  if (std::adjacent_find(ids.begin(), ids.end()) != ids.end()) throw OdError(eInvalidInput);
  if (dataSize - end > maxGaps - gaps) throw OdError(eInvalidInput);
  if (dataSize > end) {
    Page gap;
    gap.dataOffset = end;
    gap.dataSize = gap.capacity = dataSize - end;
    gap.gap = true;
    appendPage(std::move(gap));
  }
  setLength(dataSize);
  rewind();
}

void OdDwgR21FileSection::writeEntry(std::vector<OdUInt8>& out) const
{
  const int nameUnits = m_name.getLength();
  OdUInt32 pagesInFile = 0;
  for (OdUInt32 i = 0; i < pageCount(); ++i)
    if (page(i).written && !page(i).gap) ++pagesInFile;
  sectionPut64(out, const_cast<OdDwgR21FileSection*>(this)->length());
  sectionPut64(out, pageSize());
  sectionPut64(out, encryption());
  sectionPut64(out, m_hashCode);
  sectionPut64(out, nameUnits ? OdUInt64(nameUnits + 1) * 2 : 0);
  sectionPut64(out, m_reserved);
  sectionPut64(out, encoding());
  sectionPut64(out, pagesInFile);
  if (nameUnits) {
    const OdChar* units = m_name.c_str();
    for (int i = 0; i <= nameUnits; ++i) {
      const OdUInt16 unit = i < nameUnits ? OdUInt16(units[i]) : 0;
      out.push_back(OdUInt8(unit));
      out.push_back(OdUInt8(unit >> 8));
    }
  }
  for (OdUInt32 i = 0; i < pageCount(); ++i) {
    const Page& p = page(i);
    if (!p.written || p.gap) continue;
    sectionPut64(out, p.dataOffset);
    sectionPut64(out, pageSize());
    sectionPut64(out, p.id);
    sectionPut64(out, p.dataSize);
    sectionPut64(out, p.storedSize);
    sectionPut64(out, p.checksum);
    sectionPut64(out, p.crc);
  }
}
