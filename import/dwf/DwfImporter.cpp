// Reading a DWF input sheet by sheet.
#include "import/dwf/DwfImporter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "database/blocks/OdDbBlockTableRecord.h"
#include "database/blocks/OdDbObjectIterator.h"
#include "database/core/database/OdDbDatabase.h"
#include "database/layouts/OdDbLayout.h"
#include "database/layouts/OdDbViewport.h"
#include "export/dwftoolkit/DwfPackageHeader.h"
#include "export/dwftoolkit/DwfPackageReader.h"
#include "export/dwftoolkit/DwfW2dParser.h"
#include "export/dwftoolkit/DwfXamlReader.h"
#include "export/dwftoolkit/DwfXmlElement.h"
#include "import/dwf/DwfImportProgress.h"
#include "import/dwf/DwfTemporaryFile.h"
#include "import/dwf/w2d/DwfEntityBuilder.h"
#include "import/dwf/w2d/DwfSheetTransform.h"
#include "import/dwf/w3d/DwfW3dImporter.h"
#include "runtime/OdError.h"
#include "runtime/color/OdColorPalette.h"
#include "runtime/OdRxDynamicLinker.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdRxRuntime.h"
#include "runtime/OdRxSystemServices.h"
#include "runtime/OdStreamBuf.h"

namespace {
// The largest member or stream read: a bigger one is refused, not allocated.
const std::uint64_t kMaxStreamBytes = 1024ull << 20;

std::string narrow(const OdString& text)
{
  std::u16string wide(text.c_str());
  return dwfUtf8(wide);
}

OdString wide(const std::string& utf8) { return OdString(dwfUtf16(utf8).c_str()); }

// The whole stream from its start; false when it is larger than the limit.
bool readAll(OdStreamBuf* stream, std::string& bytes)
{
  stream->rewind();
  const OdUInt64 length = stream->length();
  if (length > kMaxStreamBytes) return false;
  bytes.resize(size_t(length));
  if (length) stream->getBytes(&bytes[0], OdUInt32(length));
  stream->rewind();
  return true;
}

bool used(const std::set<OdString>& names, const OdString& name) { return names.count(name) != 0; }

// A resource of this form is a sheet's graphics: a W2D stream or a DWFx fixed page.
bool graphicsForm(const std::string& mime)
{
  return mime == "application/x-w2d" || mime == "application/x-w2d-s" ||
         mime == "application/vnd.adsk-package.dwfx-fixedpage+xml" ||
         mime == "application/vnd.ms-package.xps-fixedpage+xml";
}

// The entities a package's sections may make together: 16 per byte of the package, at least
// 100,000 (a stream that many sections name is drawn once per section).
std::uint64_t primitiveBudget(std::uint64_t packageBytes)
{
  return std::max<std::uint64_t>(100000, packageBytes * 16);
}

// The vertices the drawing of an input may make together (DwfEntityBuilder::setVertexBudget):
// one per 2 bytes of the input (a point of a real stream takes some 2 deflated bytes), at least
// 1,200,000, which every output writes within some 5 s and 500 MB (an R12 save, the costliest,
// makes an object of each vertex: some 400 bytes of memory and 110 of DXF text).
std::uint64_t vertexBudget(std::uint64_t inputBytes)
{
  return std::max<std::uint64_t>(1200000, inputBytes / 2);
}

std::uint64_t madeSoFar(const DwfEntityBuilder::Counts& c)
{
  return std::uint64_t(c.lines) + c.polylines + c.hatches + c.circles + c.arcs + c.ellipses + c.points + c.texts +
         c.gradients + c.images;
}

// The sheet's layout name: its "Layout Name" property, else its title; a name given already
// gives way to the section's name, and that to none.
OdString sheetLayoutName(const DwfPackageReader::Section& section, const std::set<OdString>& usedNames)
{
  const std::string* value = nullptr;
  for (const auto& p : section.propertyValues)
    if (p.first == "Layout Name") {
      value = &p.second;
      break;
    }
  if (!value) return OdString();
  OdString name = wide(value->empty() ? section.title : *value);
  if (!used(usedNames, name)) return name;
  name = wide(section.name);
  return used(usedNames, name) ? OdString() : name;
}

// The builder advances the meter while the guard lives.
struct ProgressInUse
{
  ProgressInUse(DwfEntityBuilder& builder, DwfImportProgress& progress, int start, double share) : builder(builder)
  {
    builder.setProgress(&progress, start, share);
  }
  ~ProgressInUse() { builder.setProgress(nullptr, 0, 0); }
  ProgressInUse(const ProgressInUse&) = delete;
  ProgressInUse& operator=(const ProgressInUse&) = delete;
  DwfEntityBuilder& builder;
};

// The first "Layout1", "Layout2" ... from *next on that the drawing does not have; *next moves past
// it, so that the names of a package's sections take linear time together.
OdString uniqueLayoutName(OdDbDatabase* db, int& next)
{
  for (;; ++next) {
    char text[24];
    std::snprintf(text, sizeof(text), "Layout%d", next);
    if (db->findLayoutNamed(OdString(text)).isNull()) return OdString(text);
  }
}
}  // namespace

DwfImporter::DwfImporter() : m_properties(DwfProperties::createObject()) {}
DwfImporter::~DwfImporter() = default;

OdDwfImportPtr DwfImporter::createObject() { return OdRxObjectImpl<DwfImporter, OdDwfImport>::createObject(); }

OdRxDictionaryPtr DwfImporter::properties() { return OdRxDictionaryPtr(m_properties.get()); }

const OdArray<OdString>& DwfImporter::problems() const { return m_problems; }

void DwfImporter::problem(const std::string& text) { m_problems.append(wide(text)); }

OdInt32 DwfImporter::import()
{
  m_problems.clear();
  m_database = m_properties->database();
  OdDbDatabase* db = m_properties->database();
  if (!db) return kDwfImportNoDatabase;
  m_transform.reset(new DwfSheetTransform());
  m_builder.reset(new DwfEntityBuilder(db, *m_transform));
  m_w3d.reset();
  m_builder->setPreserveColorIndices(m_properties->preserveColorIndices());
  m_builder->setProcessGradients(m_properties->processGradients());
  m_builder->setStableImageNames(m_properties->useStableImageNames());
  m_vertexBudgetSaid = false;

  OdStreamBufPtr stream(m_properties->stream());
  std::string path;
  if (stream.isNull()) {
    OdRxDynamicLinker* linker = odRuntimeLinker();
    OdRxSystemServicesPtr services = linker ? linker->getSystemServices() : OdRxSystemServicesPtr();
    if (services.isNull()) return kDwfImportCannotRead;
    stream = services->openFileStream(m_properties->dwfPath(), 0x80000000u, 0x40, 3);
    if (stream.isNull()) return kDwfImportCannotRead;
    path = narrow(m_properties->dwfPath());
  }
  std::string head(12, '\0');
  stream->rewind();
  const OdUInt64 length = stream->length();
  head.resize(size_t(std::min<OdUInt64>(length, 12)));
  if (!head.empty()) stream->getBytes(&head[0], OdUInt32(head.size()));
  stream->rewind();
  const DwfInputKind kind = dwfInputKind(head);
  if (kind == kDwfInputUnknown) return kDwfImportCannotRead;
  if (kind == kDwfInputW2d || kind == kDwfInputOldW2d) {
    std::string bytes;
    if (!readAll(stream.get(), bytes)) {
      problem("the W2D stream is larger than " + std::to_string(kMaxStreamBytes) + " bytes");
      return kDwfImportCannotRead;
    }
    return importBareW2d(bytes);
  }
  if (path.empty()) {
    // A package given as a stream is read through a temporary copy.
    std::string bytes;
    if (!readAll(stream.get(), bytes)) return kDwfImportCannotRead;
    DwfTemporaryFile copy(bytes);
    if (copy.path().empty()) return kDwfImportCannotRead;
    return importPackage(copy.path(), kind == kDwfInputZip);
  }
  stream.release();
  return importPackage(path, kind == kDwfInputZip);
}

OdInt32 DwfImporter::importBareW2d(const std::string& bytes)
{
  OdDbDatabase* db = m_properties->database();
  const OdDbObjectId block = db->getTILEMODE() ? db->getModelSpaceId() : db->getPaperSpaceId();
  m_builder->setTargetBlock(block);
  const std::uint64_t vertices = vertexBudget(bytes.size());
  m_builder->setVertexBudget(vertices);
  DwfImportProgress progress(db);
  ProgressInUse inUse(*m_builder, progress, 0, 100.0);
  readW2dStream(bytes, "the W2D stream", m_properties->paperWidth(), m_properties->paperHeight(), true,
                block == db->getModelSpaceId(), false, false);
  vertexBudgetSpent(vertices, "the W2D stream", "");
  progress.advanceTo(100);
  m_builder->resetSheet();
  return kDwfImportOk;
}

void DwfImporter::readW2dPass(const std::string& bytes, const std::string& name, bool extents, bool page)
{
  m_builder->setExtentsPass(extents);
  // What came before a fault stays; the fault is said once, in the drawing pass.
  if (page) {
    // Pictures named relative to the page are looked up from its folder.
    DwfXamlReader::PartSource parts;
    if (m_pageParts)
      parts = [this, &name](const std::string& part, std::string& out) {
        return m_pageParts(DwfPackageReader::partName(name, part), out);
      };
    const DwfXamlReader::Result r = DwfXamlReader::read(bytes, *m_builder, parts, m_pageOptions);
    m_page = r;
    if (!r.ok && !extents) problem(name + ": " + r.error + "; the page is not read");
    if (r.imagesLeftOut && !extents)
      problem(name + ": " + std::to_string(r.imagesLeftOut) + " image(s) whose part is missing or not PNG or JPEG not imported");
    if (r.pathsLeftOut && !extents)
      problem(name + ": " + std::to_string(r.pathsLeftOut) + " path(s) whose data do not read not imported");
    return;
  }
  const DwfW2dParser::Result r = DwfW2dParser::parse(bytes, *m_builder);
  if (!r.ok && !extents) problem(name + ": " + r.error + "; what follows is not read");
  if (r.laterMinor && !extents)
    problem(name + ": W2D version " + std::to_string(r.version / 100) + "." + std::to_string(r.version % 100 / 10) +
            std::to_string(r.version % 10) + " is later than the versions known; what it adds is stepped over");
}

void DwfImporter::readW2dStream(const std::string& bytes, const std::string& name, double paperWidth,
                                double paperHeight, bool millimetres, bool modelSpace, bool page, bool sheetPaper)
{
  OdDbDatabase* db = m_properties->database();
  m_transform->reset();
  // A page's graphics extension: its units, and the shape-font texts it records (both
  // passes hand them over as a W2D stream's text nodes).
  std::string w2x;
  const bool extended = page && pageExtension(name, w2x);
  m_pageOptions.markedTexts.clear();
  if (extended) m_pageOptions.markedTexts = DwfXamlReader::markedTextsOf(w2x);
  readW2dPass(bytes, name, true, page);
  double units[16];
  if (extended && pageUnits(w2x, m_page, units)) m_transform->setUnits(units);
  OdDbObjectId layoutId;
  if (OdDbBlockTableRecordPtr block = m_builder->targetBlock().openObject()) layoutId = block->getLayoutId();
  m_transform->setupPaper(db, layoutId, paperWidth, paperHeight, millimetres, sheetPaper);
  m_transform->fitToPaper(db, layoutId, modelSpace);
  const unsigned before = m_builder->counts().imagesLeftOut;
  readW2dPass(bytes, name, false, page);
  m_pageOptions.markedTexts.clear();
  if (m_builder->background() >= 0) m_properties->setBackground(m_builder->background());
  const unsigned images = m_builder->counts().imagesLeftOut - before;
  if (images) problem(name + ": " + std::to_string(images) + " raster image(s) without pixels or area not imported");
}

bool DwfImporter::pageExtension(const std::string& page, std::string& w2x)
{
  if (!m_pageParts) return false;
  // The page's relationships: <folder>/_rels/<name>.rels.
  const std::size_t slash = page.find_last_of('/');
  const std::string folder = slash == std::string::npos ? std::string() : page.substr(0, slash + 1);
  const std::string file = slash == std::string::npos ? page : page.substr(slash + 1);
  std::string rels, error;
  if (!m_pageParts(folder + "_rels/" + file + ".rels", rels)) return false;
  std::unique_ptr<DwfXmlElement> root = DwfXmlElement::parse(rels, error);
  if (!root) return false;
  std::string target;
  for (const auto& r : root->children) {
    static const std::string kType = "/relationships/graphics2dextensionresource";
    const std::string type = r->attribute("Type");
    if (type.size() >= kType.size() && type.compare(type.size() - kType.size(), kType.size(), kType) == 0) {
      target = DwfPackageReader::partName(page, r->attribute("Target"));
      break;
    }
  }
  return !target.empty() && m_pageParts(target, w2x);
}

bool DwfImporter::pageUnits(const std::string& w2x, const DwfXamlReader::Result& read, double matrix[16])
{
  if (!read.ok || !read.hasSheetTransform) return false;
  std::string error;
  std::unique_ptr<DwfXmlElement> extension = DwfXmlElement::parse(w2x, error);
  if (!extension) return false;
  for (const auto& e : extension->children) {
    if (e->localName() != "Units") continue;
    // Drawing to the sheet's logical units, row by row for row vectors.
    double units[16];
    std::istringstream in(e->attribute("transform"));
    for (double& v : units)
      if (!(in >> v) || !std::isfinite(v)) return false;
    double sheet[16];
    DwfXamlReader::sheetToReader(read, sheet);
    for (int r = 0; r < 4; ++r)
      for (int c = 0; c < 4; ++c) {
        double v = 0;
        for (int k = 0; k < 4; ++k) v += units[r * 4 + k] * sheet[k * 4 + c];
        matrix[r * 4 + c] = v;
      }
    return true;
  }
  return false;
}

OdInt32 DwfImporter::readW3dSection(const DwfPackageReader::Package& package, const DwfPackageReader::Section& section)
{
  const DwfPackageReader::Resource* model = nullptr;
  for (const DwfPackageReader::Resource& resource : section.resources)
    if (resource.role == "3d streaming graphics") {
      model = &resource;
      break;
    }
  if (!model) {
    problem("the 3D model section " + section.name + " has no model stream");
    return kDwfImportCannotRead;
  }
  if (model->mime == "application/x-w3d-s") {
    problem(model->href + ": a W3D stream of the form " + model->mime + " is not read");
    return kDwfImportUnreadableForm;
  }
  std::string bytes, error;
  if (!DwfPackageReader::member(package, model->href, bytes, kMaxStreamBytes, error)) {
    problem(model->href + ": " + error);
    return kDwfImportOk;
  }
  if (!m_w3d) m_w3d.reset(new DwfW3dImporter(m_properties->database(), &m_builder->textStyles()));
  std::vector<std::string> problems;
  m_w3d->read(bytes, model->href, problems);
  for (const std::string& p : problems) problem(p);
  return kDwfImportOk;
}

OdInt32 DwfImporter::importPackage(const std::string& path, bool dwfx)
{
  OdDbDatabase* db = m_properties->database();
  const std::string password = narrow(m_properties->password());
  const DwfPackageReader::Package package = DwfPackageReader::read(path, kMaxStreamBytes, password);
  if (package.passwordRefused) {
    problem("the package is protected by a password " +
            std::string(password.empty() ? "and none was given" : "that does not open it"));
    return kDwfImportBadPassword;
  }
  if (!package.archive) {
    problem("the package cannot be read: " + package.error);
    return kDwfImportCannotRead;
  }
  if (package.tooManySections) {
    problem("the package is not read: " + package.error);
    return kDwfImportTooMuchWork;
  }
  if (!package.ok) {
    problem("the package cannot be read: " + package.error);
    return kDwfImportFailed;
  }
  for (const std::string& missing : package.missingParts) problem("the package names " + missing + ", which it lacks");
  // The pictures of DWFx pages: members of the package by their absolute part names.
  m_pageParts = [&package](const std::string& name, std::string& bytes) {
    std::string error;
    const std::string member = !name.empty() && name[0] == '/' ? name.substr(1) : name;
    return DwfPackageReader::member(package, member, bytes, kMaxStreamBytes, error);
  };
  struct Forget
  {
    DwfXamlReader::PartSource& parts;
    ~Forget() { parts = DwfXamlReader::PartSource(); }
  } forget{m_pageParts};

  int sheets = 0;
  for (const auto& s : package.sections)
    if (s.type == "com.autodesk.dwf.ePlot" || s.type == "com.autodesk.dwf.eModel") ++sheets;
  const OdInt32 wanted = m_properties->layoutNumber();
  if (sheets < wanted) return kDwfImportFailed;

  // The meter's 100 steps shared by the sheets and models read.
  int reading = wanted == -1 ? sheets : 1;
  if (m_properties->importW3d())
    for (const auto& s : package.sections) reading += s.type == "com.autodesk.dwf.eModel" ? 1 : 0;
  const double share = 100.0 / std::max(reading, 1);
  DwfImportProgress progress(db);
  int done = 0;
  OdInt32 position = 0;
  // A graphics stream that several sections name is read (inflated) once and kept while needed.
  std::map<std::string, int> named;
  for (const DwfPackageReader::Section& section : package.sections)
    for (const DwfPackageReader::Resource& resource : section.resources) ++named[DwfPackageReader::memberName(package, resource.href)];
  std::map<std::string, std::string> kept;
  std::set<OdString> usedNames(m_usedLayoutNames.begin(), m_usedLayoutNames.end());
  int nextLayoutNumber = 1;
  std::uint64_t packageBytes = 0;
  {
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    if (in) packageBytes = std::uint64_t(std::max<std::streamoff>(0, in.tellg()));
  }
  const std::uint64_t primitives = primitiveBudget(packageBytes);
  const std::uint64_t madeBefore = madeSoFar(m_builder->counts());
  const std::uint64_t vertices = vertexBudget(packageBytes);
  m_builder->setVertexBudget(vertices);
  bool budgetSaid = false;
  std::string drawn;  // the name of the last section drawn
  std::vector<OdDbObjectId> sheetLayouts;  // the layouts of the sheets read, in order
  // Sections and graphics resources the manifest left without their kind (a damaged package),
  // and whether any graphics were read.
  int damaged = 0;
  bool anyRead = false;
  // The graphics members that could not be read, by the cause (the error without the member's
  // name): one line a cause, however many sections meet it.
  std::map<std::string, std::vector<std::string>> unread;
  for (const DwfPackageReader::Section& section : package.sections) {
    // The vertices spent in the section drawn before: the sections after it are not read.
    if (vertexBudgetSpent(vertices, drawn, section.name)) break;
    if (madeSoFar(m_builder->counts()) - madeBefore > primitives) {
      // The package's sections have made what its size allows: the rest are not read.
      if (!budgetSaid)
        problem("the package's sections made more than " + std::to_string(primitives) +
                " entities, its budget; the sections from " + section.name + " on are not read");
      budgetSaid = true;
      break;
    }
    if (section.type.empty()) {
      problem("the section " + section.name + " names no type: skipped");
      ++damaged;
      continue;
    }
    if (section.type == "com.autodesk.dwf.eModel") {
      if (!m_properties->importW3d()) continue;
      const OdInt32 r = readW3dSection(package, section);
      if (r != kDwfImportOk) return r;
      anyRead = true;
      progress.advanceTo(int(share * ++done));
      continue;
    }
    if (section.type != "com.autodesk.dwf.ePlot") continue;
    const bool selected = wanted == -1 || wanted == position;
    if (wanted != -1) ++position;
    if (!selected) continue;
    ProgressInUse inUse(*m_builder, progress, int(share * done), share);
    drawn = "the section " + section.name;

    // The paper: the section's, else 215.9 x 279.4 mm white.
    double width = 215.899994, height = 279.399994;
    bool millimetres = true;
    std::uint32_t color = 0xFFFFFF;
    if (section.hasPaper) {
      width = section.paperWidth, height = section.paperHeight, color = section.paperColor;
      millimetres = section.paperUnits == "mm";
    }
    m_properties->setBackground(OdInt32((color & 0xFF) << 16 | (color & 0xFF00) | ((color >> 16) & 0xFF)));
    // A DWFx page's colours that are entries of the palette of its paper take their index (the
    // foreground colour 7 drawn black on white paper included); its paper is no entity.
    m_pageOptions = DwfXamlReader::Options();
    m_pageOptions.paperColor = color & 0xFFFFFF;
    {
      const std::uint32_t bgr = (color & 0xFF) << 16 | (color & 0xFF00) | ((color >> 16) & 0xFF);
      const OdUInt32* palette = odPaletteForBackground(bgr);
      for (int i = 0; i < 256; ++i) {
        const OdUInt32 v = palette[i];  // red in bits 0-7
        m_pageOptions.colorMap.push_back((v & 0xFF) << 16 | (v & 0xFF00) | ((v >> 16) & 0xFF));
      }
    }

    // The sheet's layout.
    OdString name = sheetLayoutName(section, usedNames);
    OdDbObjectId layoutId = name.isEmpty() ? OdDbObjectId() : db->findLayoutNamed(name);
    if (layoutId.isNull() || used(usedNames, name)) {
      if (name.isEmpty() || used(usedNames, name)) name = uniqueLayoutName(db, nextLayoutNumber);
      layoutId = db->createLayout(name);
    }
    m_usedLayoutNames.push_back(name);
    usedNames.insert(name);
    sheetLayouts.push_back(layoutId);
    db->setCurrentLayout(layoutId);
    OdDbLayoutPtr layout = layoutId.openObject();
    const OdDbObjectId block = layout->getBlockTableRecordId();
    layout.release();
    m_builder->setTargetBlock(block);

    for (const DwfPackageReader::Resource& resource : section.resources)
      if (resource.role.empty() && graphicsForm(resource.mime)) {
        problem("the section " + section.name + " names the graphics " + resource.href + " without a role: skipped");
        ++damaged;
      }
    for (const char* role : {"2d streaming graphics", "2d vector overlay", "2d vector markup"}) {
      for (const DwfPackageReader::Resource& resource : section.resources) {
        if (resource.role != role) continue;
        if (resource.mime == "application/x-w2d-s") {
          m_builder->resetSheet();
          return kDwfImportUnreadableForm;
        }
        const std::string key = DwfPackageReader::memberName(package, resource.href);
        std::string read, error;
        auto found = kept.find(key);
        if (found == kept.end()) {
          if (!DwfPackageReader::member(package, resource.href, read, kMaxStreamBytes, error)) {
            // The member named in either form of separator.
            std::string slashed = key;
            std::replace(slashed.begin(), slashed.end(), '\\', '/');
            for (const std::string& form : {key, slashed})
              for (size_t at; !form.empty() && (at = error.find(form)) != std::string::npos;) error.replace(at, form.size(), "");
            while (!error.empty() && error.back() == ' ') error.pop_back();
            unread[error].push_back(resource.href);
            continue;
          }
          if (named[key] > 1) found = kept.emplace(key, std::move(read)).first;
        }
        const std::string& bytes = found == kept.end() ? read : found->second;
        // A DWFx sheet's graphics are its fixed page.
        readW2dStream(bytes, resource.href, width, height, millimetres, block == db->getModelSpaceId(), dwfx, true);
        anyRead = true;
        if (found != kept.end() && --named[key] <= 0) kept.erase(found);
      }
    }
    m_builder->resetSheet();
    progress.advanceTo(int(share * ++done));
  }
  for (const auto& cause : unread) {
    const std::vector<std::string>& hrefs = cause.second;
    if (hrefs.size() == 1) {
      problem(hrefs[0] + ": " + cause.first);
      continue;
    }
    std::string names;
    for (size_t i = 0; i < std::min<size_t>(hrefs.size(), 3); ++i) names += (i ? ", " : "") + hrefs[i];
    if (hrefs.size() > 3) names += " and " + std::to_string(hrefs.size() - 3) + " more";
    problem(std::to_string(hrefs.size()) + " graphics members are not read (" + names + "): " + cause.first);
  }
  vertexBudgetSpent(vertices, drawn, "");
  // A damaged manifest that left nothing to read: the package is not read.
  if (damaged > 0 && !anyRead) return kDwfImportFailed;
  leaveFirstSheetCurrent(db, sheetLayouts);
  return kDwfImportOk;
}

void DwfImporter::leaveFirstSheetCurrent(OdDbDatabase* db, const std::vector<OdDbObjectId>& sheetLayouts)
{
  if (sheetLayouts.empty()) return;
  // The sheet a viewer opens first, unless it holds nothing and a later one does: a page made
  // of the drawing then prints what the package drew.
  for (const OdDbObjectId& id : sheetLayouts) {
    OdDbLayoutPtr layout = id.openObject();
    if (layout.isNull()) continue;
    OdDbBlockTableRecordPtr block = layout->getBlockTableRecordId().openObject();
    if (block.isNull()) continue;
    for (OdDbObjectIteratorPtr it = block->newIterator(); !it->done(); it->step()) {
      // A layout's own viewport is no drawing.
      if (OdDbViewport::castFrom(it->objectId().openObject().get()).isNull()) {
        db->setCurrentLayout(id);
        return;
      }
    }
  }
  db->setCurrentLayout(sheetLayouts.front());
}

bool DwfImporter::vertexBudgetSpent(std::uint64_t budget, const std::string& drawnInPart, const std::string& next)
{
  if (!m_builder->vertexBudgetSpent()) return false;
  if (!m_vertexBudgetSaid)
    problem("the drawing would take more than " + std::to_string(budget) + " vertices, the budget of an input of its size; " +
            drawnInPart + " is drawn in part" + (next.empty() ? std::string() : ", the sections from " + next + " on are not read"));
  m_vertexBudgetSaid = true;
  return true;
}
