// Helpers of the 2004-format tests: the sample drawings of a release folder, the structure of
// a file read through a controller with every section read to its end, and edits of a file's
// header block and maps that keep their checksums right, so that a test can damage exactly
// one thing.
#pragma once
#include <gtest/gtest.h>
#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>
#include "filers/dwg/paged2004/OdDwgR18Bytes.h"
#include "filers/dwg/paged2004/OdDwgR18FileController.h"
#include "filers/dwg/OdStreamWithCrc.h"
#include "filers/dwg/paged2004/OdDwgR18PagedStream.h"
#include "runtime/OdFlatMemStream.h"
#include "runtime/OdMemoryStream.h"
#include "tests/filers/dwg/DwgTestSupport.h"
#include "tests/support/test_data.h"

inline DwgBytes r18ReadFile(const std::string& path)
{
  const std::vector<unsigned char> bytes = mc_read_bytes(path);
  return DwgBytes(bytes.begin(), bytes.end());
}

// The DWG files of a sample folder ("dwg/r2004"), sorted; empty when the folder is absent.
inline std::vector<std::string> r18SampleFiles(const std::string& folder)
{
  std::vector<std::string> files;
  const std::string dir = mc_data_path(folder);
  std::error_code ec;
  if (dir.empty() || !std::filesystem::is_directory(dir, ec)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
    std::string ext = entry.path().extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](char c) { return char(std::tolower(c)); });
    if (entry.is_regular_file() && ext == ".dwg") files.push_back(entry.path().string());
  }
  std::sort(files.begin(), files.end());
  return files;
}

inline std::string r18Narrow(const OdString& text)
{
  std::string out;
  for (int i = 0; i < text.getLength(); ++i) out += char(text[i]);
  return out;
}

inline OdBinaryData r18Binary(const DwgBytes& b)
{
  OdBinaryData d;
  d.resize(OdUInt32(b.size()));
  if (!b.empty()) std::memcpy(d.mutableData(), b.data(), b.size());
  return d;
}

inline DwgBytes r18Bytes(const OdBinaryData& d) { return DwgBytes(d.getPtr(), d.getPtr() + d.length()); }

// A file read through a controller: the structure, then each section to its end.
struct R18ReadFile
{
  OdFlatMemStreamPtr stream;
  OdDwgR18FileController controller;
  std::vector<DwgBytes> sections;  // in the order of the controller's sections

  explicit R18ReadFile(DwgBytes& bytes) : stream(OdFlatMemStream::createNew(bytes.data(), bytes.size()))
  {
    controller.setFileStream(stream.get());
  }
  OdResult readStructure() { return dwgErrorOf([&] { controller.readStructure(); }); }
  // The structure and every section; the first failure's code.
  OdResult readAll()
  {
    return dwgErrorOf([&] {
      controller.readStructure();
      for (OdUInt32 i = 0; i < controller.sectionCount(); ++i) {
        OdDwgR18PagedStream* s = controller.section(i);
        DwgBytes data(static_cast<size_t>(s->length()));
        s->rewind();
        if (!data.empty()) s->getBytes(data.data(), OdUInt32(data.size()));
        sections.push_back(data);
      }
    });
  }
  // The bytes of a named section read by readAll; empty when it is not there.
  DwgBytes sectionBytes(const char* name) const
  {
    for (OdUInt32 i = 0; i < sections.size() && i < controller.sectionCount(); ++i)
      if (r18Narrow(controller.section(i)->name()) == name) return sections[i];
    return DwgBytes();
  }
};

// Unmasks the header block of the file, lets edit change its fields and writes it back with
// its CRC and mask.
inline void r18EditHeaderBlock(DwgBytes& file, const std::function<void(OdDwgR18HeaderBlock&)>& edit)
{
  OdDwgR18FileController c;
  DwgBytes block(file.begin() + 0x80, file.begin() + 0x80 + 0x6C);
  c.readHeaderBlock(block.data());
  edit(c.headerBlock());
  c.writeHeaderBlock(&file[0x80]);
}

// Rewrites the maps of a file: the decompressed page map and section map are handed to the
// edits, then written as new system pages at the end of the file. The page map gets, after
// its own entries, a gap entry up to the new section map and the section map's entry, which
// replaces its old record; extraGap lengthens the gap, so that the map places the section map
// that far beyond where it lies. The header block gets the new page-map address.
inline DwgBytes r18RewriteMaps(const DwgBytes& original, const std::function<void(DwgBytes&)>& editSectionMap,
                               const std::function<void(DwgBytes&)>& editPageMap = nullptr, OdUInt32 extraGap = 0)
{
  DwgBytes copy = original;
  OdFlatMemStreamPtr in = OdFlatMemStream::createNew(copy.data(), copy.size());
  OdDwgR18FileController r;
  r.setFileStream(in.get());
  DwgBytes block(copy.begin() + 0x80, copy.begin() + 0x80 + 0x6C);
  r.readHeaderBlock(block.data());
  OdBinaryData pageMap, sectionMap;
  r.readSystemPage(r.headerBlock().pageMapAddress, OdDwgR18FileController::kPageMapType, pageMap);
  r.readPageMap(pageMap);
  const OdUInt32 sectionMapNumber = r.headerBlock().sectionMapPageNumber;
  r.readSystemPage(OdUInt64(r.page(sectionMapNumber).address), OdDwgR18FileController::kSectionMapType, sectionMap);
  const OdDwgR18FileController::PageRecord& last = r.page(r.headerBlock().lastPageNumber);
  const OdUInt64 endAddress = OdUInt64(last.address + last.size);

  DwgBytes sections = r18Bytes(sectionMap);
  if (editSectionMap) editSectionMap(sections);
  OdMemoryStreamPtr out = OdMemoryStream::createNew();
  out->putBytes(copy.data(), OdUInt32(copy.size()));
  OdDwgR18FileController w;
  w.setFileStream(out.get());
  out->seek(0, kOdSeekFromEnd);
  w.padToMultiple(*out, 32);
  // A map may record its last page larger than the file holds: the new page goes after that.
  while (out->tell() < endAddress) out->putBytes(w.maskSequence(), 32);
  const OdUInt64 sectionsAt = w.writeSystemPage(OdDwgR18FileController::kSectionMapType, r18Binary(sections));
  const OdUInt32 sectionsSize = OdUInt32((out->tell() - sectionsAt + 31) & ~OdUInt64(31));
  DwgBytes pages = r18Bytes(pageMap);
  OdUInt8 entry[24] = {};
  const OdUInt64 gap = sectionsAt + extraGap - endAddress;
  if (gap) {
    odPutLe32(entry, OdUInt32(-1));
    odPutLe32(entry + 4, OdUInt32(gap));
    pages.insert(pages.end(), entry, entry + 24);
  }
  odPutLe32(entry, sectionMapNumber);
  odPutLe32(entry + 4, sectionsSize);
  pages.insert(pages.end(), entry, entry + 8);
  if (editPageMap) editPageMap(pages);
  const OdUInt64 pagesAt = w.writeSystemPage(OdDwgR18FileController::kPageMapType, r18Binary(pages));
  DwgBytes result(static_cast<size_t>(out->length()));
  out->rewind();
  out->getBytes(result.data(), OdUInt32(result.size()));
  r18EditHeaderBlock(result, [&](OdDwgR18HeaderBlock& h) { h.pageMapAddress = pagesAt; });
  return result;
}

// The offset in a decompressed section map of the description of the named section (-1 when
// it is not there); each description is 96 bytes and 16 a page.
inline long r18FindDescription(const DwgBytes& map, const char* name)
{
  const OdUInt32 count = odLe32(map.data());
  size_t at = 20;
  for (OdUInt32 i = 0; i < count && at + 96 <= map.size(); ++i) {
    if (std::strncmp(reinterpret_cast<const char*>(&map[at + 32]), name, 64) == 0) return long(at);
    at += 96 + 16 * size_t(odLe32(&map[at + 8]));
  }
  return -1;
}

// Edits the decompressed first page of a section of a 2004 or 2010 file and writes the page
// back in place with its checksums right (the page must still fit where it was); false when
// the file has no such section or the page no longer fits.
inline bool dwgEditPagedFirstPage(DwgBytes& bytes, const char16_t* name,
                                  const std::function<void(std::vector<OdUInt8>&)>& edit)
{
  bool done = false;
  OdFlatMemStreamPtr stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
  dwgErrorOf([&] {
    OdDwgR18FileController file;
    file.setFileStream(stream.get());
    file.readStructure();
    OdDwgR18PagedStream* section = file.findSection(OdString(name));
    if (!section || !section->pageRecordCount() || !section->pageRecord(0).number) return;
    const OdUInt32 pageSize = section->pageSize();
    std::vector<OdUInt8> page(pageSize, 0);
    section->rewind();
    section->getBytes(page.data(), OdUInt32(std::min<OdUInt64>(pageSize, section->length())));
    edit(page);
    OdBinaryData packed;
    file.compressor().compress(page.data(), pageSize, packed);
    const OdDwgR18FileController::PageRecord& record = file.page(section->pageRecord(0).number);
    OdDwgR18PagedStream::PageHeader header = OdDwgR18PagedStream::readPageHeader(*stream, OdUInt64(record.address));
    if (packed.length() + OdDwgR18PagedStream::kPageHeaderSize > OdUInt32(record.size)) return;
    header.dataSize = packed.length();
    header.dataChecksum = pageChecksum(0, packed.getPtr(), packed.length());
    header.headerChecksum = OdDwgR18PagedStream::headerChecksum(header, header.dataChecksum);
    OdDwgR18PagedStream::writePageHeader(*stream, OdUInt64(record.address), header);
    std::copy(packed.getPtr(), packed.getPtr() + packed.length(),
              bytes.begin() + size_t(record.address) + OdDwgR18PagedStream::kPageHeaderSize);
    file.setFileStream(nullptr);
    done = true;
  });
  return done;
}
