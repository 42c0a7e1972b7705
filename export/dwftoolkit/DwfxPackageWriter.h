// DwfxPackageWriter: a DWFx package: an Open Packaging container whose fixed document sequence
// holds one XPS fixed page per ePlot section (any XPS viewer shows them), each page related to
// its W2X companion and to the fonts and images it uses, beside the DWF manifest and section
// descriptors that name the pages as their graphic resources.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <utility>
#include <string>
#include <vector>

#include "export/dwftoolkit/DwfPackageSection.h"
#include "export/dwftoolkit/DwfZipWriter.h"

class DwfxPackageWriter
{
public:
  // In memory: write() gives the package's bytes.
  DwfxPackageWriter();
  // Onto the output (kept alive by the caller while this is).
  explicit DwfxPackageWriter(DwfOutput& output);
  ~DwfxPackageWriter();

  // Writes the fixed page of section `index` (from 0, deflated already), its W2X companion, the
  // parts it holds (those with bytes, deflated at the level) and its relationships at once, so
  // that none of them stays in memory; a part without bytes is one the package holds once
  // (addPart). The section added later for that index then carries no page.
  void writePage(size_t index, const DwfDeflateStream& page, const std::string& w2x,
                 const std::vector<DwfPackageSection::Part>& parts, int level);
  // The fixed page of section `index` written as it is drawn: its member opens here and takes
  // the bytes given to the sink (deflated at the level) until endPage, which closes it and
  // writes the rest as writePage does. No other part may be written in between.
  std::function<void(const char*, std::size_t)> beginPage(size_t index, int level);
  void endPage(size_t index, const std::string& w2x, const std::vector<DwfPackageSection::Part>& parts, int level);
  // A part of the package's own that pages refer to (a face they share), written at once.
  void addPart(const std::string& name, const std::string& contentType, const std::string& bytes, int level);
  // The section's first resource holds its fixed page; w2x and pageParts its companions.
  void addSection(DwfPackageSection section) { m_sections.push_back(std::move(section)); }
  // Writes the pages not written yet, the descriptors, the document and the manifest; the
  // package's bytes in memory (empty onto an output).
  std::string write(const DwfPackageProduct& product, int level = 9);

  // Where the fixed page of section i (from 0) and its parts go.
  static std::string pageName(size_t index);
  static const char* const kResourceFolder;  // "/Documents/1/Resources/"

  static const char* const kFixedRepresentation;
  static const char* const kRequiredResource;
  static const char* const kGraphics2dExtension;
  static const char* const kDwfManifest;
  static const char* const kDwfDescriptor;

private:
  // A part into the archive once, with its content type for the types part.
  void add(const std::string& part, const std::string& type, const std::string& bytes, int level);
  // The page's relationships: its W2X part and the parts it uses.
  void addPageRelationships(size_t index, const std::vector<DwfPackageSection::Part>& parts);
  // What follows a page in the archive: its parts with bytes, its W2X part, its relationships.
  void writePageCompanions(size_t index, const std::string& w2x, const std::vector<DwfPackageSection::Part>& parts,
                           int level);

  std::unique_ptr<DwfZipWriter> m_zip;
  std::vector<DwfPackageSection> m_sections;
  std::map<std::string, std::string> m_overrides;  // part name -> content type
  std::set<std::string> m_written;
  std::set<size_t> m_pagesWritten;
};
