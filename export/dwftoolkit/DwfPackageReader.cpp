// Manifests, descriptors, content types and relationships read back.
#include "export/dwftoolkit/DwfPackageReader.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>

#include "export/dwftoolkit/DwfXmlElement.h"
#include "export/dwftoolkit/DwfZipReader.h"

namespace {
// The form in which members are looked up: "\dwf\a.xml" and "/dwf/a.xml" both become "dwf/a.xml".
// Hrefs must pass through here before they are compared or given to the archive.
std::string packagePath(std::string name)
{
  for (char& c : name)
    if (c == '\\') c = '/';
  while (!name.empty() && name[0] == '/') name.erase(0, 1);
  return name;
}

// A part name given against a folder ("" for the root), its "." and ".." folded.
std::string partNameIn(const std::string& folder, const std::string& target)
{
  // An absolute target ignores the folder and returns at once, so its "." and ".." pieces are not
  // folded.
  if (!target.empty() && (target[0] == '/' || target[0] == '\\')) return packagePath(target);
  const std::string path = folder + packagePath(target);
  std::vector<std::string> parts;
  size_t start = 0;
  // The bound includes path.size() so that an empty path or the empty piece after a trailing slash
  // still takes one turn; start then becomes size + 1 and the loop ends.
  while (start <= path.size()) {
    size_t slash = path.find('/', start);
    if (slash == std::string::npos) slash = path.size();
    const std::string piece = path.substr(start, slash - start);
    if (piece == "..") {
      // A ".." at the root is dropped, so "a/../../b" gives "b".
      if (!parts.empty()) parts.pop_back();
    } else if (!piece.empty() && piece != ".") {
      parts.push_back(piece);
    }
    start = slash + 1;
  }
  std::string out;
  for (const std::string& p : parts) out += (out.empty() ? "" : "/") + p;
  return out;
}

// A relationship target resolved against the folder of its source part.
std::string resolveTarget(const std::string& relsMember, const std::string& target)
{
  // The source part's folder is what stands before "_rels/": for "dwf/_rels/manifest.xml.rels" it
  // is "dwf/", so the target "../x.png" becomes "x.png". For "_rels/.rels" it is empty, the root.
  const std::string base = packagePath(relsMember);
  const size_t rels = base.find("_rels/");
  return partNameIn(rels == std::string::npos ? std::string() : base.substr(0, rels), target);
}
}  // namespace

std::string DwfPackageReader::partName(const std::string& source, const std::string& target)
{
  const std::string base = packagePath(source);
  const size_t slash = base.rfind('/');
  // The slash stays on the folder because partNameIn joins the two strings without adding one.
  return partNameIn(slash == std::string::npos ? std::string() : base.substr(0, slash + 1), target);
}

namespace {
// The state of one read: the archive, the limit per member and the package being filled. The
// package is held by reference, so what the methods find, faults included, goes straight into the
// caller's object.
struct Reader
{
  DwfZipReader zip;
  DwfPackageReader::Package& package;
  std::uint64_t limit;
  // Keyed by the archive's own member name, so two spellings of one href share an entry. Failed
  // reads are kept too, which saves trying them again and repeating their problem.
  std::map<std::string, std::pair<bool, DwfW2dReader::Result>> w2dRead;  // per member: read, what it holds

  // Reads a member under the limit. A failure is recorded in the package here, so callers just
  // skip the member and need not report it again.
  bool member(const std::string& name, std::string& bytes)
  {
    std::string error;
    if (zip.read(packagePath(name), bytes, limit, error)) return true;
    package.problems.push_back(error);
    if (zip.passwordRefused()) package.passwordRefused = true;
    return false;
  }
  // Null when the member cannot be read or does not parse; either way one problem has been
  // recorded.
  std::unique_ptr<DwfXmlElement> xml(const std::string& name)
  {
    std::string bytes, error;
    if (!member(name, bytes)) return nullptr;
    auto root = DwfXmlElement::parse(bytes, error);
    if (!root) package.problems.push_back(name + ": " + error);
    return root;
  }
  std::uint64_t sizeOf(const std::string& name) const { return zip.sizeOf(packagePath(name)); }

  void readSections(const DwfXmlElement& manifest)
  {
    const std::vector<const DwfXmlElement*> sections = manifest.descendants("Section");
    // Tested before any resource is looked at, so a refused manifest costs no member reads and
    // adds no sections.
    if (sections.size() > DwfPackageReader::kMaxSections) {
      package.tooManySections = true;
      package.error = "the manifest lists " + std::to_string(sections.size()) + " sections, more than the " +
                      std::to_string(DwfPackageReader::kMaxSections) + " a package may hold";
      return;
    }
    for (const DwfXmlElement* s : sections) {
      DwfPackageReader::Section section;
      section.name = s->attribute("name");
      section.type = s->attribute("type");
      section.title = s->attribute("title");
      std::string descriptorHref;
      for (const DwfXmlElement* r : s->descendants("Resource")) {
        DwfPackageReader::Resource resource;
        resource.role = r->attribute("role");
        resource.mime = r->attribute("mime");
        resource.href = r->attribute("href");
        resource.present = !zip.find(packagePath(resource.href)).empty();
        resource.size = sizeOf(resource.href);
        if (!resource.present) package.missingParts.push_back(resource.href);
        // When several resources have this role, the last one is the descriptor that is read.
        if (resource.role == "descriptor") descriptorHref = resource.href;
        if (resource.present && resource.mime == "application/x-w2d") {
          // A stream that many sections name is read once.
          const std::string key = zip.find(packagePath(resource.href));
          auto known = w2dRead.find(key);
          if (known == w2dRead.end()) {
            std::string bytes;
            DwfW2dReader::Result result;
            const bool read = member(resource.href, bytes);
            if (read) result = DwfW2dReader::read(bytes);
            known = w2dRead.emplace(key, std::make_pair(read, result)).first;
          }
          // hasW2d says only that the bytes could be read. A stream that was read but is faulty
          // has hasW2d true and w2d.ok false, which read() later turns into a problem.
          resource.hasW2d = known->second.first;
          if (resource.hasW2d) resource.w2d = known->second.second;
        }
        section.resources.push_back(resource);
      }
      // The descriptor comes after the whole resource list because readDescriptor matches its
      // entries against section.resources; an earlier call would add listed resources a second
      // time.
      if (!descriptorHref.empty() && !zip.find(packagePath(descriptorHref)).empty()) readDescriptor(descriptorHref, section);
      package.sections.push_back(section);
    }
  }

  // Adds the paper, the properties and the unlisted resources to a section. An unreadable
  // descriptor leaves the section with what the manifest gave it.
  void readDescriptor(const std::string& href, DwfPackageReader::Section& section)
  {
    auto root = xml(href);
    if (!root) return;
    for (const DwfXmlElement* paper : root->descendants("Paper")) {
      section.paperUnits = paper->attribute("units");
      section.paperWidth = std::atof(paper->attribute("width").c_str());
      section.paperHeight = std::atof(paper->attribute("height").c_str());
      section.hasPaper = true;
      // The colour counts only when all three numbers parse: "255 128 0" gives 0xFF8000, while
      // "255 128" keeps the section's default white. The masks keep a larger number from spilling
      // into its neighbour.
      unsigned r = 255, g = 255, b = 255;
      if (std::sscanf(paper->attribute("color").c_str(), "%u %u %u", &r, &g, &b) == 3)
        section.paperColor = (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
      // Only the first Paper element is used.
      break;
    }
    for (const DwfXmlElement* p : root->descendants("Property")) {
      ++section.properties;
      section.propertyValues.emplace_back(p->attribute("name"), p->attribute("value"));
    }
    // Resources the descriptor names that the manifest does not (fonts, pictures).
    for (const auto& child : root->children) {
      if (child->localName() != "Resources") continue;
      for (const auto& r : child->children) {
        const std::string h = r->attribute("href");
        bool listed = false;
        // The loop runs on after a match, so a resource the manifest lists twice gets its element
        // name in both entries.
        for (auto& known : section.resources)
          if (packagePath(known.href) == packagePath(h)) {
            known.element = r->localName();
            listed = true;
          }
        if (listed) continue;
        // Resources added here are checked for presence and size only; their W2D content is not
        // read, so hasW2d stays false.
        DwfPackageReader::Resource resource;
        resource.role = r->attribute("role"), resource.mime = r->attribute("mime"), resource.href = h;
        resource.element = r->localName();
        resource.present = !zip.find(packagePath(h)).empty();
        resource.size = sizeOf(h);
        if (!resource.present) package.missingParts.push_back(h);
        section.resources.push_back(resource);
      }
    }
  }

  // The DWFx path: it checks the parts named by the content types and relationships, reads the
  // sections from the manifest, then goes through their fixed pages. The pages come last because
  // they are found through the sections' resources.
  void readOpc()
  {
    auto types = xml("[Content_Types].xml");
    if (types) {
      for (const DwfXmlElement* o : types->descendants("Override")) {
        const std::string part = o->attribute("PartName");
        if (zip.find(packagePath(part)).empty()) package.missingParts.push_back(part);
      }
    }
    for (const auto& m : zip.members()) {
      const std::string name = packagePath(m.name);
      // The length test comes first, since size() - 5 would wrap round on a shorter name.
      if (name.size() < 5 || name.compare(name.size() - 5, 5, ".rels") != 0) continue;
      auto rels = xml(name);
      if (!rels) continue;
      for (const DwfXmlElement* r : rels->descendants("Relationship")) {
        // External targets lie outside the package, so they cannot be missing from it.
        if (r->attribute("TargetMode") == "External") continue;
        const std::string target = resolveTarget(name, r->attribute("Target"));
        if (zip.find(target).empty()) package.missingParts.push_back("/" + target);
      }
    }
    auto manifest = xml("dwf/manifest.xml");
    if (manifest) readSections(*manifest);
    // An empty list when the manifest was unreadable or refused, so no page is read then.
    for (DwfPackageReader::Section& section : package.sections)
      for (const DwfPackageReader::Resource& r : section.resources) {
        if (r.role != "2d streaming graphics" || !r.present) continue;
        // The page as a stream of events: only its glyph runs are built, one at a time.
        std::string bytes, error;
        if (!member(r.href, bytes)) continue;
        // The first start event carries the page's size. The flag keeps the Width and Height of
        // later elements from overwriting it.
        bool root = true;
        DwfXmlElement::Events events;
        events.whole = [](const std::string& local) { return local == "Glyphs"; };
        events.start = [&](const DwfXmlElement& e) {
          if (root) {
            section.pageWidth = std::atof(e.attribute("Width").c_str());
            section.pageHeight = std::atof(e.attribute("Height").c_str());
            root = false;
          }
          return true;
        };
        events.element = [&](const DwfXmlElement& g) {
          std::string s = g.attribute("UnicodeString");
          // A leading "{}" is the XAML escape for text that starts with a brace: "{}{A}" stands
          // for "{A}".
          if (s.compare(0, 2, "{}") == 0) s.erase(0, 2);
          section.pageTexts.push_back(dwfUtf16(s));
        };
        // A parse error becomes a problem, and the strings gathered before it stay in pageTexts.
        if (!DwfXmlElement::parseEvents(bytes, error, events)) package.problems.push_back(r.href + ": " + error);
      }
  }
};
}  // namespace

// Reads the header, opens the archive, sets the password and the budget, and only then reads
// members, so that both apply to all of them. ok is set at the very end; each early return leaves
// it false.
DwfPackageReader::Package DwfPackageReader::read(const std::string& path, std::uint64_t maxMemberBytes,
                                                 const std::string& password)
{
  Package package;
  Reader reader{DwfZipReader(), package, maxMemberBytes, {}};
  std::ifstream in(path, std::ios::binary);
  char head[12] = {};
  in.read(head, sizeof(head));
  package.header.assign(head, size_t(in.gcount()));
  if (!reader.zip.open(path, package.error)) return package;
  package.archive = true;
  reader.zip.setPassword(password);
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  // tellg gives -1 on failure, which would turn into a huge unsigned size; 0 gives the smallest
  // budget instead.
  reader.zip.setInflationBudget(DwfZipReader::inflationBudgetFor(size > 0 ? std::uint64_t(size) : 0));
  for (const auto& m : reader.zip.members()) package.members.push_back(m.name);
  package.dwfx = !reader.zip.find("[Content_Types].xml").empty();
  if (package.dwfx) {
    reader.readOpc();
  } else {
    // A different header is noted, but reading goes on.
    if (package.header != "(DWF V06.00)") package.problems.push_back("no DWF 6 header");
    auto manifest = reader.xml("manifest.xml");
    // Without its manifest a DWF 6 package fails, whereas readOpc only records the problem and ok
    // can still become true.
    if (!manifest) {
      package.error = "no readable manifest.xml";
      return package;
    }
    reader.readSections(*manifest);
  }
  package.zip = reader.zip;
  package.budgetSpent = reader.zip.inflationBudgetSpent();
  if (package.tooManySections) return package;
  // Faulty streams are reported but do not fail the package: ok means that it could be read, not
  // that problems is empty.
  for (const Section& s : package.sections)
    for (const Resource& r : s.resources)
      if (r.hasW2d && !r.w2d.ok) package.problems.push_back(r.href + ": " + r.w2d.error);
  package.ok = true;
  return package;
}

std::string DwfPackageReader::memberName(const Package& package, const std::string& href)
{
  return package.zip.find(packagePath(href));
}

// Reads through the archive the package holds, so the password given to read() need not be passed
// again.
bool DwfPackageReader::member(const Package& package, const std::string& href, std::string& bytes,
                              std::uint64_t maxBytes, std::string& error)
{
  return package.zip.read(packagePath(href), bytes, maxBytes, error);
}

// Opens the archive anew for this one member, which makes the overload above cheaper for repeated
// reads.
bool DwfPackageReader::member(const std::string& path, const std::string& href, std::string& bytes,
                              std::uint64_t maxBytes, std::string& error, const std::string& password)
{
  DwfZipReader zip;
  zip.setPassword(password);
  // When the open fails the read is not tried, so error keeps the reason for the failed open.
  return zip.open(path, error) && zip.read(packagePath(href), bytes, maxBytes, error);
}

std::string DwfPackageReader::describe(const Package& p)
{
  std::string out = std::string(p.dwfx ? "DWFx" : "DWF 6") + " package, " + std::to_string(p.members.size()) +
                    " members, " + std::to_string(p.sections.size()) + " sections\n";
  for (const Section& s : p.sections) {
    char paper[96];
    // Gives for example "297 x 210 mm". The units come from the file and may have any length;
    // snprintf cuts the text to the buffer.
    std::snprintf(paper, sizeof(paper), "%g x %g %s", s.paperWidth, s.paperHeight, s.paperUnits.c_str());
    out += "section " + s.name + " (" + s.type + ") \"" + s.title + "\", paper " + paper + ", " +
           std::to_string(s.properties) + " properties\n";
    for (const Resource& r : s.resources) {
      out += "  resource " + r.role + " " + r.mime + " " + r.href + " " + std::to_string(r.size) + " bytes" +
             (r.present ? "" : " MISSING") + "\n";
      if (r.hasW2d) {
        const DwfStreamCounts& c = r.w2d.counts;
        out += "    W2D " + std::to_string(r.w2d.version) + (r.w2d.ok ? "" : " error: " + r.w2d.error) + ": " +
               std::to_string(c.polylines) + " polylines, " + std::to_string(c.polygons) + " polygons, " +
               std::to_string(c.ellipses) + " ellipses, " + std::to_string(c.texts) + " texts, " +
               std::to_string(c.images) + " images, " + std::to_string(c.layers) + " layers\n";
      }
    }
  }
  for (const std::string& m : p.missingParts) out += "missing part " + m + "\n";
  for (const std::string& m : p.problems) out += "problem: " + m + "\n";
  return out;
}
