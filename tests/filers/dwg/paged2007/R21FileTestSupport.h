// The sections of a 2007 file read through its file controller, and files made again from
// them by the controller, for tests that edit what a reader walks.
#pragma once
#include <functional>
#include <map>
#include <utility>
#include <vector>
#include "filers/dwg/paged2007/OdDwgR21FileController.h"
#include "filers/dwg/paged2007/OdDwgR21FileSection.h"
#include "tests/filers/dwg/loader/DwgLoaderTestSupport.h"

// The sections of a 2007 file read through the file controller.
struct R21Sections
{
  DwgBytes bytes;
  OdFlatMemStreamPtr stream;
  OdDwgR21FileController file;

  explicit R21Sections(const DwgBytes& source) : bytes(source)
  {
    stream = OdFlatMemStream::createNew(bytes.data(), bytes.size());
    file.setFileStream(stream.get());
    file.readStructure();
  }
  DwgBytes section(const char16_t* name)
  {
    OdDwgR21FileSection* s = file.findSection(OdString(name));
    if (!s) return DwgBytes();
    DwgBytes out(size_t(s->length()));
    s->rewind();
    if (!out.empty()) s->getBytes(out.data(), OdUInt32(out.size()));
    return out;
  }
  // The object records by handle.
  std::map<OdUInt64, DwgBytes> records()
  {
    DwgFileBytes objects{section(u"AcDb:AcDbObjects")};
    DwgFileBytes handles{section(u"AcDb:Handles")};
    std::map<OdUInt64, DwgBytes> out;
    for (const auto& entry : dwgObjectMap(handles, 0, handles.bytes.size()))
      out[entry.first] = dwgRecordAt(objects, size_t(entry.second));
    return out;
  }
};

// The sections of a 2007 file copied into a new file of the controller's making, in their
// order; each section's bytes go through edit first, which may change them and answers false
// to leave the section out.
inline DwgBytes r21CopySections(const DwgBytes& source, const std::function<bool(const OdString&, DwgBytes&)>& edit)
{
  R21Sections from(source);
  OdMemoryStreamPtr stream = OdMemoryStream::createNew(4096);
  OdDwgR21FileController file;
  file.setFileStream(stream.get());
  std::vector<std::pair<OdDwgR21FileSection*, DwgBytes>> sections;
  for (OdUInt32 i = 0; i < from.file.sectionCount(); ++i) {
    const OdString name = from.file.section(i)->name();
    DwgBytes bytes = from.section(name.c_str());
    if (!edit(name, bytes)) continue;
    sections.emplace_back(file.addSection(name, 0x1234, 0x7400, 0, 4, true), bytes);
  }
  file.beginFile();
  for (auto& s : sections) {
    if (!s.second.empty()) s.first->putBytes(s.second.data(), OdUInt32(s.second.size()));
    s.first->truncate();
  }
  file.finishFile();
  return dwgStreamBytes(stream.get());
}
