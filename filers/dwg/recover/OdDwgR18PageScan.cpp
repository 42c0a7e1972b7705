// OdDwgR18PageScan: the search of a 2004 or 2010 file for its data pages, and the section
// copies made from the pages found.
#include "filers/dwg/recover/OdDwgR18PageScan.h"
#include <algorithm>
#include <cstring>
#include "filers/dwg/paged2004/OdDwgR18FileController.h"
#include "filers/dwg/paged2004/OdDwgR18PagedStream.h"
#include "runtime/OdStreamBuf.h"

namespace {
// The search may read and decode this many times the file's bytes, and this much more: a
// real file costs about its own length in bytes read and a few times it in bytes decoded.
const OdUInt64 kBudgetPerByte = 16;
const OdUInt64 kBudgetFloor = OdUInt64(1) << 22;
// What a section's first page must keep to tell what the section is (an object map page is
// at most 2034 bytes).
const size_t kStartBytes = 2048;
// The largest page a compressed section has.
const OdUInt64 kLargestPage = 0x7400;
}  // namespace

OdDwgR18PageScan::OdDwgR18PageScan(OdStreamBuf& file, OdDwgR18Compressor& codec) : m_file(file), m_codec(codec) {}

OdUInt64 OdDwgR18PageScan::budget() const { return kBudgetPerByte * m_file.length() + kBudgetFloor; }

void OdDwgR18PageScan::findPages()
{
  const OdUInt64 length = m_file.length();
  const OdUInt64 limit = budget();
  std::vector<OdUInt32> started;  // sorted: the sections in m_starts
  OdDwgR18PagedStream::PageHeader header;
  std::vector<OdUInt8> data;
  const OdUInt64 headerSize = OdDwgR18PagedStream::kPageHeaderSize;
  for (OdUInt64 at = OdDwgR18FileController::kFileHeaderSize; at <= length && length - at >= headerSize;) {
    if (m_work >= limit) {
      m_spent = true;
      return;
    }
    ++m_tried;
    if (!OdDwgR18PagedStream::readLoosePage(m_file, at, m_codec, header, data, true, &m_work)) {
      at += OdDwgR18FileController::kPageAlignment;
      continue;
    }
    Page page;
    page.section = header.sectionId;
    page.start = header.start;
    page.fileOffset = at;
    page.size = OdUInt32(data.size());
    m_pages.push_back(page);
    if (page.start == 0) {
      auto place = std::lower_bound(started.begin(), started.end(), page.section);
      if (place == started.end() || *place != page.section) {
        started.insert(place, page.section);
        SectionStart first;
        first.section = page.section;
        first.bytes.assign(data.begin(), data.begin() + long(std::min(kStartBytes, data.size())));
        m_starts.push_back(std::move(first));
      }
    }
    // The next page follows this one's padding: the page's size in the file, when the header
    // holds a plausible one.
    const OdUInt64 stored = (headerSize + header.dataSize + 31) & ~OdUInt64(31);
    at += header.pageSize >= stored && header.pageSize % 32 == 0 ? OdUInt64(header.pageSize) : stored;
  }
}

bool OdDwgR18PageScan::copySection(OdUInt32 section, OdBinaryData& out)
{
  out = OdBinaryData();
  std::vector<Page> own;
  OdUInt64 found = 0;
  for (const Page& page : m_pages) {
    if (page.section != section) continue;
    own.push_back(page);
    found += page.size;
  }
  if (own.empty()) return false;
  // The first page found of an offset counts; a page far beyond what the pages found can
  // fill is left out, so that the copy stays as long as its data.
  std::stable_sort(own.begin(), own.end(), [](const Page& a, const Page& b) { return a.start < b.start; });
  own.erase(std::unique(own.begin(), own.end(), [](const Page& a, const Page& b) { return a.start == b.start; }),
            own.end());
  const OdUInt64 longest = std::min<OdUInt64>(2 * found + kLargestPage, 0x7FFFFFFFu);
  OdUInt64 end = 0;
  for (const Page& page : own)
    if (page.start <= longest && page.size <= longest - page.start) end = std::max(end, page.start + page.size);
  if (!end) return false;
  out.resize(OdUInt32(end));
  std::memset(out.mutableData(), 0, size_t(end));
  OdDwgR18PagedStream::PageHeader header;
  std::vector<OdUInt8> data;
  for (const Page& page : own) {
    if (page.start > end || page.size > end - page.start) continue;
    if (!OdDwgR18PagedStream::readLoosePage(m_file, page.fileOffset, m_codec, header, data, true, &m_work)) continue;
    std::copy_n(data.begin(), std::min<size_t>(data.size(), size_t(end - page.start)), out.mutableData() + page.start);
  }
  return true;
}
