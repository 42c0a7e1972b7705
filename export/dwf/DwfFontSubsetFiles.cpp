// Font subsets of the faces a DWF 6 package's layouts drew, prepared for its sections.
#include "export/dwf/DwfFontSubsetFiles.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <utility>

#include "export/2d/Od2dFontSubset.h"
#include "export/dwf/DwfText.h"

namespace {
// The bytes to a new file of the temporary folder (made exclusively); empty when they could not
// be written whole.
std::string writeTemporary(const std::string& bytes)
{
  const char* folder = std::getenv("TMPDIR");
  const std::string suffix = ".ttf";
  std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/dwffont-XXXXXX" + suffix;
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  const int fd = mkstemps(name.data(), int(suffix.size()));
  if (fd < 0) return std::string();
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += size_t(n);
  }
  const bool closed = ::close(fd) == 0;
  if (done != bytes.size() || !closed) {
    ::unlink(name.data());
    return std::string();
  }
  return name.data();
}
}  // namespace

DwfFontSubsetFiles::~DwfFontSubsetFiles()
{
  for (const std::string& file : m_files) ::unlink(file.c_str());
}

void DwfFontSubsetFiles::attachTo(DwfExportOptions& options)
{
  options.prepareFonts = [this](const std::vector<std::vector<DwfDrawnFace>>& drawn,
                                std::vector<OdArray<DwfFontSpec>>& fonts) { prepare(drawn, fonts); };
}

void DwfFontSubsetFiles::prepare(const std::vector<std::vector<DwfDrawnFace>>& drawn,
                                 std::vector<OdArray<DwfFontSpec>>& fonts)
{
  // The characters of each face over the whole package, the faces in first use.
  std::vector<std::pair<std::pair<std::string, OdUInt32>, DwfDrawnFace>> faces;
  std::map<std::pair<std::string, OdUInt32>, size_t> known;
  for (const std::vector<DwfDrawnFace>& layout : drawn)
    for (const DwfDrawnFace& face : layout) {
      const auto key = std::make_pair(dwfNarrow(face.file), face.faceIndex);
      auto at = known.find(key);
      if (at == known.end()) {
        at = known.emplace(key, faces.size()).first;
        faces.emplace_back(key, face);
        continue;
      }
      std::vector<bool>& all = faces[at->second].second.characters;
      if (all.size() < face.characters.size()) all.resize(face.characters.size(), false);
      for (size_t c = 0; c < face.characters.size(); ++c)
        if (face.characters[c]) all[c] = true;
    }
  // One file a face.
  std::map<std::pair<std::string, OdUInt32>, std::string> fileOf;
  for (const auto& face : faces) {
    std::ifstream in(face.first.first, std::ios::binary);
    std::ostringstream whole;
    if (in) whole << in.rdbuf();
    if (!in || whole.fail()) {
      m_problems.push_back("cannot read the font file " + face.first.first);
      continue;
    }
    // A face whose embedding bits forbid embedding does not go with the package.
    if (!RI_ZAZ::fontFileMayEmbed(whole.str(), face.first.second)) {
      m_problems.push_back("the font file " + face.first.first + " does not allow embedding");
      continue;
    }
    std::string subset;
    if (!RI_ZAZ::subsetFontFile(whole.str(), face.second.characters, subset, face.first.second)) subset = whole.str();
    const std::string path = writeTemporary(subset);
    if (path.empty()) {
      m_problems.push_back("cannot write the font subset of " + face.first.first);
      continue;
    }
    m_files.push_back(path);
    fileOf[face.first] = path;
  }
  // Each layout names the files of the faces it drew.
  fonts.resize(drawn.size());
  for (size_t i = 0; i < drawn.size(); ++i)
    for (const DwfDrawnFace& face : drawn[i]) {
      const auto file = fileOf.find(std::make_pair(dwfNarrow(face.file), face.faceIndex));
      if (file == fileOf.end()) continue;
      DwfFontSpec spec;
      spec.path = OdString(dwfUtf16(file->second).c_str());
      spec.privilege = 1;      // previewPrint: a subset serves to show the texts, not to edit them
      spec.characterCode = 1;  // unicode: the subset keeps the face's Unicode character map
      spec.canonicalName = face.family;
      spec.logfontName = face.family;
      fonts[i].append(spec);
    }
}
