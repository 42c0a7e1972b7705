// OdDwgR18PageScan: the data pages of a 2004 or 2010 file found without its maps, for the
// recovery of a file whose page map or section map is refused. The file is searched at every
// 32-byte step from the end of the file header for a masked data page header whose checksums
// hold; each page found is noted by its section, its offset in the section and its place in
// the file, and a section's bytes are decoded again from the file when they are asked for.
//
// The work is bounded by the input: the bytes read and decoded by the whole search stay
// within 16 times the file plus 4 MB (the search ends there), a page taken without the map
// claims at most the data of the largest compressed page, and a section copy is no longer
// than twice the bytes of the pages found for it plus one page.
#pragma once
#include <vector>
#include "database/filing/OdBinaryData.h"

class OdDwgR18Compressor;
class OdStreamBuf;

class OdDwgR18PageScan
{
public:
  // One page found.
  struct Page
  {
    OdUInt32 section = 0;     // the section id of its header
    OdUInt64 start = 0;       // its offset in the section
    OdUInt64 fileOffset = 0;  // of its header
    OdUInt32 size = 0;        // bytes it decodes to
  };

  // The start of a section: the first bytes (up to 2048, enough to tell what the section
  // is) of the first page found at its offset 0.
  struct SectionStart
  {
    OdUInt32 section = 0;
    std::vector<OdUInt8> bytes;
  };

  // Both borrowed; they must outlive the scan.
  OdDwgR18PageScan(OdStreamBuf& file, OdDwgR18Compressor& codec);

  // Searches the file, within the work budget.
  void findPages();
  const std::vector<Page>& pages() const { return m_pages; }
  // One for each section whose page at offset 0 was found, in the order found.
  const std::vector<SectionStart>& sectionStarts() const { return m_starts; }
  // The bytes of the section: its pages decoded again, in order of their offsets (the first
  // page found of an offset taken), gaps as zeros; false when no page of it was found.
  bool copySection(OdUInt32 section, OdBinaryData& out);

  // The work so far: bytes read from the file and bytes decoded; the places tried.
  OdUInt64 work() const { return m_work; }
  OdUInt64 placesTried() const { return m_tried; }
  // The most work the search of this file may do.
  OdUInt64 budget() const;
  // Whether the search ended at its budget before the end of the file.
  bool budgetSpent() const { return m_spent; }

private:
  OdStreamBuf& m_file;
  OdDwgR18Compressor& m_codec;
  std::vector<Page> m_pages;
  std::vector<SectionStart> m_starts;
  OdUInt64 m_work = 0;
  OdUInt64 m_tried = 0;
  bool m_spent = false;
};
