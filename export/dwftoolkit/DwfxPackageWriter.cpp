// The OPC parts of a DWFx package.
#include "export/dwftoolkit/DwfxPackageWriter.h"

#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>

#include "export/dwftoolkit/DwfDeflateStream.h"
#include "export/dwftoolkit/DwfDescriptorXml.h"
#include "export/dwftoolkit/DwfUuid.h"
#include "export/dwftoolkit/DwfXmlWriter.h"
#include "export/dwftoolkit/DwfZipWriter.h"

// Ends in a slash because w2xName appends the file's name directly. The strings after it are
// relationship types: identifiers that readers compare character by character.
const char* const DwfxPackageWriter::kResourceFolder = "/Documents/1/Resources/";
const char* const DwfxPackageWriter::kFixedRepresentation = "http://schemas.microsoft.com/xps/2005/06/fixedrepresentation";
const char* const DwfxPackageWriter::kRequiredResource = "http://schemas.microsoft.com/xps/2005/06/required-resource";
const char* const DwfxPackageWriter::kGraphics2dExtension =
    "http://schemas.autodesk.com/dwfx/2007/relationships/graphics2dextensionresource";
const char* const DwfxPackageWriter::kDwfManifest = "http://schemas.autodesk.com/dwfx/2007/relationships/manifest";
const char* const DwfxPackageWriter::kDwfDescriptor = "http://schemas.autodesk.com/dwfx/2007/relationships/descriptor";

namespace {
const char* const kRelationshipsType = "application/vnd.openxmlformats-package.relationships+xml";

struct Relationship
{
  std::string type, target;
};

std::string opcRelationships(const std::vector<Relationship>& list)
{
  DwfXmlWriter x;
  x.open("Relationships").attribute("xmlns", "http://schemas.openxmlformats.org/package/2006/relationships");
  // Ids need to be unique only within one relationships part, so each part counts from R1 again.
  int id = 0;
  for (const Relationship& r : list)
    x.open("Relationship").attribute("Type", r.type).attribute("Target", r.target).attribute("Id", "R" + std::to_string(++id)).close();
  return x.finish();
}

// "/a/b/c.x" relationships part: "/a/b/_rels/c.x.rels".
std::string opcRelsOf(const std::string& part)
{
  // Without a slash rfind gives npos, and npos + 1 wraps to 0: "c.x" becomes "_rels/c.x.rels".
  const size_t slash = part.rfind('/');
  return part.substr(0, slash + 1) + "_rels/" + part.substr(slash + 1) + ".rels";
}

// Member names have no leading slash.
std::string opcMember(const std::string& part) { return part.empty() || part[0] != '/' ? part : part.substr(1); }
}  // namespace

// Indexes count from 0 and names from 1: index 0 is "/Documents/1/Pages/1.fpage".
std::string DwfxPackageWriter::pageName(size_t index) { return "/Documents/1/Pages/" + std::to_string(index + 1) + ".fpage"; }

namespace {
const char* const kPageType = "application/vnd.ms-package.xps-fixedpage+xml";
// Pictures below this size are stored in the package, not deflated.
const size_t kStoredPictureBytes = 4096;
std::string w2xName(size_t index) { return DwfxPackageWriter::kResourceFolder + std::to_string(index + 1) + ".w2x.xml"; }
}  // namespace

DwfxPackageWriter::DwfxPackageWriter() : m_zip(new DwfZipWriter()) {}

// No prefix: the package starts with the ZIP archive itself.
DwfxPackageWriter::DwfxPackageWriter(DwfOutput& output) : m_zip(new DwfZipWriter(output, std::string())) {}

DwfxPackageWriter::~DwfxPackageWriter() = default;

// The first part of a name wins: a later one is dropped without an error, even when its bytes
// differ. That lets pages that share a font or picture each hand it over.
void DwfxPackageWriter::add(const std::string& part, const std::string& type, const std::string& bytes, int level)
{
  if (!m_written.insert(part).second) return;
  // Font programs gain little from a slow deflate. A small picture (JPEG or PNG, compressed
  // already) is stored: its deflate saved a few hundred bytes of its tables at the cost of the
  // Huffman trees it built, which for a page of thousands of small pictures was most of the
  // export. A larger one is deflated (a JPEG of flat colours keeps a third of its bytes so).
  const bool smallPicture = (type == "image/jpeg" || type == "image/png") && bytes.size() < kStoredPictureBytes;
  // A PNG of 4095 bytes is stored, one of 4096 deflated at the level. A font at level 9 gets level
  // 1, and at level 0 stays stored.
  m_zip->add(opcMember(part), bytes,
             smallPicture ? 0 : type == "application/vnd.ms-opentype" ? std::min(level, 1) : level);
  // Relationships parts come with an empty type: the Default entry for "rels" in the types part
  // covers them.
  if (!type.empty()) m_overrides[part] = type;
}

void DwfxPackageWriter::addPageRelationships(size_t index, const std::vector<DwfPackageSection::Part>& parts)
{
  // The W2X part comes first, so it has the id R1 and the page's parts follow from R2.
  std::vector<Relationship> pageRels = {{kGraphics2dExtension, w2xName(index)}};
  for (const DwfPackageSection::Part& p : parts) {
    // A part without bytes is the package's own: only its type is known here.
    if (p.bytes.empty()) {
      // The bytes must reach the package through addPart under this same name, or the types part
      // and the relationship would name a part that is not there.
      if (!p.contentType.empty()) m_overrides[p.name] = p.contentType;
    } else {
      // Both callers have written these parts at their own level by now, so this finds the name
      // taken and returns.
      add(p.name, p.contentType, p.bytes, 1);
    }
    pageRels.push_back({kRequiredResource, p.name});
  }
  add(opcRelsOf(pageName(index)), "", opcRelationships(pageRels), 1);
}

void DwfxPackageWriter::writePage(size_t index, const DwfDeflateStream& page, const std::string& w2x,
                                  const std::vector<DwfPackageSection::Part>& parts, int level)
{
  const std::string name = pageName(index);
  // A page given twice is ignored together with its companions, whereas beginPage throws, since
  // its caller would have no member to stream into.
  if (!m_written.insert(name).second) return;
  m_zip->addDeflated(opcMember(name), page);
  m_overrides[name] = kPageType;
  writePageCompanions(index, w2x, parts, level);
}

std::function<void(const char*, std::size_t)> DwfxPackageWriter::beginPage(size_t index, int level)
{
  const std::string name = pageName(index);
  if (!m_written.insert(name).second) throw std::runtime_error("the page " + name + " is written already");
  m_zip->begin(opcMember(name), level);
  m_overrides[name] = kPageType;
  DwfZipWriter* zip = m_zip.get();
  // The sink holds a plain pointer to the archive's writer, so it must not be called once this
  // object is gone. It passes on what write throws, for example when the page grows too large for
  // a member without ZIP64 records.
  return [zip](const char* data, std::size_t size) { zip->write(data, size); };
}

// The index must be the one given to beginPage. The page's member is closed first because the
// archive refuses a new member while one is open.
void DwfxPackageWriter::endPage(size_t index, const std::string& w2x, const std::vector<DwfPackageSection::Part>& parts,
                                int level)
{
  m_zip->end();
  writePageCompanions(index, w2x, parts, level);
}

void DwfxPackageWriter::writePageCompanions(size_t index, const std::string& w2x,
                                            const std::vector<DwfPackageSection::Part>& parts, int level)
{
  for (const DwfPackageSection::Part& p : parts)
    if (!p.bytes.empty()) add(p.name, p.contentType, p.bytes, level);
  add(w2xName(index), "text/xml", w2x, level);
  addPageRelationships(index, parts);
  // Marked last, once everything of the page is in the archive; write() then only lists the page
  // in the document.
  m_pagesWritten.insert(index);
}

void DwfxPackageWriter::addPart(const std::string& name, const std::string& contentType, const std::string& bytes, int level)
{
  add(name, contentType, bytes, level);
}

// Joins the sections to the pages by position: section i belongs to the page written with index i,
// so a page written early still needs its addSection, in the same order. It can run only once, for
// after finish() the archive refuses members.
std::string DwfxPackageWriter::write(const DwfPackageProduct& product, int level)
{
  const std::string sequence = "/FixedDocumentSequence.fdseq", document = "/Documents/1/FixedDocument.fdoc";
  const std::string manifestPart = "/dwf/manifest.xml";
  std::vector<DwfDescriptorXml::ManifestSection> listed;
  DwfXmlWriter fdoc;
  fdoc.open("FixedDocument").attribute("xmlns", "http://schemas.microsoft.com/xps/2005/06");
  for (size_t i = 0; i < m_sections.size(); ++i) {
    const DwfPackageSection& s = m_sections[i];
    const std::string page = pageName(i);
    const std::string w2x = w2xName(i);
    if (!m_pagesWritten.count(i)) {
      for (const DwfPackageSection::Part& p : s.pageParts)
        if (!p.bytes.empty()) add(p.name, p.contentType, p.bytes, level);
      if (!s.resources.empty() && s.resources[0].deflated) {
        // The deflated page bypasses add, so its name and its type are recorded here by hand.
        if (m_written.insert(page).second) m_zip->addDeflated(opcMember(page), *s.resources[0].deflated);
        m_overrides[page] = kPageType;
      } else {
        add(page, kPageType, s.resources.empty() ? std::string() : s.resources[0].bytes, level);
      }
      add(w2x, "text/xml", s.w2x, level);
      addPageRelationships(i, s.pageParts);
    }
    fdoc.open("PageContent").attribute("Source", page).close();

    DwfDescriptorXml::ManifestSection m;
    // Points into m_sections, which must not change until the manifest is written from `listed`
    // below.
    m.section = &s;
    // A new UUID for each section keeps the descriptor paths apart.
    m.name = "com.autodesk.dwf.ePlot_" + dwfNewUuid();
    std::vector<std::string> ids;
    for (size_t r = 0; r < s.resources.size(); ++r) {
      ids.push_back(dwfNewUuid());
      // The first resource is the page and any other is the W2X part: three resources give page,
      // w2x, w2x. hrefs and ids stay parallel, one entry for each resource.
      m.hrefs.push_back(r == 0 ? page : w2x);
    }
    m.descriptorHref = "/dwf/" + m.name + "/descriptor.xml";
    add(m.descriptorHref, "text/xml", DwfDescriptorXml::descriptor(s, m.hrefs, ids), level);
    listed.push_back(m);
  }
  add(document, "application/vnd.ms-package.xps-fixeddocument+xml", fdoc.finish(), level);
  DwfXmlWriter fdseq;
  fdseq.open("FixedDocumentSequence").attribute("xmlns", "http://schemas.microsoft.com/xps/2005/06");
  fdseq.open("DocumentReference").attribute("Source", document).close();
  add(sequence, "application/vnd.ms-package.xps-fixeddocumentsequence+xml", fdseq.finish(), level);
  add(manifestPart, "text/xml", DwfDescriptorXml::manifest(dwfNewUuid(), product, listed), level);
  std::vector<Relationship> manifestRels;
  for (const auto& m : listed) manifestRels.push_back({kDwfDescriptor, m.descriptorHref});
  add(opcRelsOf(manifestPart), "", opcRelationships(manifestRels), level);
  // The package's own relationships, where a reader starts: one leads to the XPS document, the
  // other to the DWF manifest.
  add("/_rels/.rels", "", opcRelationships({{kFixedRepresentation, sequence}, {kDwfManifest, manifestPart}}), level);

  DwfXmlWriter types;
  types.open("Types").attribute("xmlns", "http://schemas.openxmlformats.org/package/2006/content-types");
  types.open("Default").attribute("Extension", "rels").attribute("ContentType", kRelationshipsType).close();
  // Comes after the last add, when m_overrides holds the type of every part; the map lists them
  // sorted by part name.
  for (const auto& o : m_overrides) types.open("Override").attribute("PartName", o.first).attribute("ContentType", o.second).close();
  // Goes to the archive directly: it is no part of the package, so it gets neither a type nor a
  // leading slash.
  m_zip->add("[Content_Types].xml", types.finish(), level);
  return m_zip->finish();
}
