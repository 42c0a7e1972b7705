// Locating the real sample files and the test fixtures from tests.
#include "tests/support/test_data.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <sys/stat.h>
#include <unistd.h>

// stat follows symbolic links, so a link to a folder counts as one.
static bool is_folder(const std::string& path)
{
  struct stat st;
  return !path.empty() && stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

std::string mc_data_dir()
{
  // A variable that is set but names no folder gives an empty result; the built-in default is used
  // only when it is unset or empty.
  const char* env = std::getenv("MC_DATA_DIR");
  std::string dir = env && *env ? env : MC_DEFAULT_DATA_DIR;
  return is_folder(dir) ? dir : std::string();
}

std::string mc_data_path(const std::string& relative)
{
  std::string dir = mc_data_dir();
  // Without a data folder the path stays empty instead of turning into "/" and the relative name,
  // which would point at the root of the file system.
  return dir.empty() ? dir : dir + "/" + relative;
}

std::string mc_source_dir()
{
  return MC_SOURCE_DIR;
}

bool mc_has_extension(const std::string& path, std::initializer_list<const char*> extensions)
{
  for (const char* extension : extensions) {
    const size_t n = std::strlen(extension);
    // The name must be longer than the extension, so a file called just ".dwg" does not match. The
    // comparison ignores case and covers the end of the path: for "A.DWG" and ".dwg" it starts at
    // index 1.
    if (path.size() <= n) continue;
    size_t i = 0;
    while (i < n && std::tolower(static_cast<unsigned char>(path[path.size() - n + i])) ==
                        std::tolower(static_cast<unsigned char>(extension[i])))
      ++i;
    if (i == n) return true;
  }
  return false;
}

std::vector<std::string> mc_sample_files(std::initializer_list<const char*> folders,
                                         std::initializer_list<const char*> extensions, bool damaged)
{
  std::vector<std::string> out;
  const std::string root = mc_data_dir();
  if (root.empty()) return out;
  for (const char* folder : folders) {
    std::error_code ec;
    // With the error code passed in, a folder that is missing gives the end iterator and is
    // skipped without an exception.
    for (auto it = std::filesystem::recursive_directory_iterator(root + "/" + folder, ec);
         it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (ec) break;
      const std::string relative = std::filesystem::relative(it->path(), root, ec).string();
      if (it->is_directory(ec)) {
        // Has to happen before the iterator moves on, since it cancels the descent the next
        // increment would make.
        if (!damaged && it->path().filename() == "damaged") it.disable_recursion_pending();
        continue;
      }
      if (!it->is_regular_file(ec)) continue;
      if (mc_has_extension(relative, extensions)) out.push_back(relative);
    }
  }
  // Directory order is unspecified, so sorting makes the list repeatable. It also brings together
  // the duplicates that overlapping folders give ("a" and "a/b" both find "a/b/x.dwg"), which
  // unique needs.
  std::sort(out.begin(), out.end());
  out.erase(std::unique(out.begin(), out.end()), out.end());
  return out;
}

std::vector<std::string> mc_sample_paths(std::initializer_list<const char*> folders,
                                         std::initializer_list<const char*> extensions, bool damaged)
{
  std::vector<std::string> out = mc_sample_files(folders, extensions, damaged);
  for (std::string& relative : out) relative = mc_data_path(relative);
  return out;
}

std::vector<std::string> mc_sample_params(std::initializer_list<const char*> folders,
                                          std::initializer_list<const char*> extensions, bool damaged)
{
  std::vector<std::string> out = mc_sample_files(folders, extensions, damaged);
  // The list is never empty: without samples it holds one empty name, which mc_sample_test_name
  // turns into "none". A test that takes its parameters from here has to handle that name.
  if (out.empty()) out.push_back(std::string());
  return out;
}

namespace
{
// "size mtime" of a file (nanoseconds), or empty when it is absent.
std::string stampOf(const std::string& path)
{
  struct stat st;
  if (stat(path.c_str(), &st) != 0) return std::string();
  return std::to_string(static_cast<long long>(st.st_size)) + " " +
         std::to_string(static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec);
}
}  // namespace

// Filters the samples by a question that may be slow to answer, and remembers the answers in a
// file beside the running program. A sample is asked about again when its size or modification
// time changes, and all of them when the program itself changes.
std::vector<std::string> mc_sample_params_holding(const std::string& kind, std::initializer_list<const char*> folders,
                                                  std::initializer_list<const char*> extensions,
                                                  const std::function<McHolds(const std::string&)>& holds, bool damaged)
{
  const std::vector<std::string> samples = mc_sample_files(folders, extensions, damaged);
  std::error_code error;
  // The link leads to the running program: for "/b/t" and kind "text" the answers go to
  // "/b/t.text.samples". If it cannot be read, nothing is cached and every sample not refused by
  // design is asked about.
  const std::string program = std::filesystem::read_symlink("/proc/self/exe", error).string();
  const std::string cachePath = program.empty() ? std::string() : program + "." + kind + ".samples";
  // The first line names the program's stamp; then "answer<TAB>relative<TAB>stamp" per sample.
  const std::string programStamp = program.empty() ? std::string() : stampOf(program);
  std::map<std::string, std::string> known;  // "relative\tstamp": answer
  if (!cachePath.empty()) {
    std::ifstream in(cachePath);
    std::string line;
    // A rebuilt program may answer differently, so a first line with another stamp discards all
    // the old answers.
    if (std::getline(in, line) && line == programStamp)
      while (std::getline(in, line)) {
        // Splits at the first tab only; the rest, relative name and stamp with the tab between
        // them, is the key looked up below.
        const size_t tab = line.find('\t');
        if (tab != std::string::npos) known[line.substr(tab + 1)] = line.substr(0, tab);
      }
  }
  std::vector<std::string> out;
  std::string written = programStamp + "\n";
  bool asked = false;
  for (const std::string& relative : samples) {
    // Files refused by design stay in the list without being asked about or cached.
    if (!mc_refused_by_design(relative).empty()) {
      out.push_back(relative);
      continue;
    }
    const std::string key = relative + "\t" + stampOf(mc_data_path(relative));
    auto found = known.find(key);
    std::string answer;
    if (found != known.end()) {
      answer = found->second;
    } else {
      const McHolds result = holds(relative);
      answer = result == McHolds::kNo ? "no" : result == McHolds::kYes ? "yes" : "unknown";
      asked = true;
    }
    written += answer + "\t" + key + "\n";
    // Only a plain "no" removes a sample. "unknown" keeps it, and is cached like the other
    // answers.
    if (answer != "no") out.push_back(relative);
  }
  // Written whole under another name and renamed, so that a program started beside this one
  // reads the old answers or the new ones, never half.
  if (asked && !cachePath.empty()) {
    const std::string temporary = cachePath + "." + std::to_string(static_cast<long long>(getpid()));
    // The unnamed stream is closed at the end of this statement, so the bytes are written out
    // before the rename.
    std::ofstream(temporary) << written;
    std::filesystem::rename(temporary, cachePath, error);
    if (error) std::filesystem::remove(temporary, error);
  }
  if (out.empty()) out.push_back(std::string());
  return out;
}

// "a/b-1.dwg" becomes "a_b_1_dwg". Names that differ only in punctuation come out the same, so
// samples in one list must differ in more than that.
std::string mc_sample_test_name(const std::string& relative)
{
  std::string name = relative.empty() ? std::string("none") : relative;
  for (char& c : name)
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  return name;
}

namespace
{
// The release name of a sample: a DWG's first six bytes, a text or binary DXF's $ACADVER (empty
// when the header names none).
std::string releaseOf(const std::string& path, bool dwg)
{
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::string();
  std::string head(dwg ? 6 : 65536, '\0');
  in.read(&head[0], std::streamsize(head.size()));
  // Cuts the buffer to what was read, so a file shorter than the buffer leaves no zero padding to
  // search or compare.
  head.resize(size_t(in.gcount()));
  if (dwg) return head;
  const size_t name = head.find("$ACADVER");
  if (name == std::string::npos) return std::string();
  // Starts after the 8 characters of "$ACADVER". The value follows its group code within a few
  // bytes, and the limit of 32 keeps an "AC" further on from being taken for it. The name ends at
  // the first byte that is no letter or digit, which serves both a line end and the zero byte of a
  // binary DXF.
  const size_t value = head.find("AC", name + 8);
  if (value == std::string::npos || value > name + 32) return std::string();
  size_t end = value;
  while (end < head.size() && std::isalnum(static_cast<unsigned char>(head[end]))) ++end;
  return head.substr(value, end - value);
}

// The DWG releases the readers take: R2.5 to R12 in the R12 form, then R13 to 2010.
bool dwgReleaseRead(const std::string& release)
{
  static const char* const kRead[] = {"AC1001", "AC1002", "AC1003", "AC1004", "AC1005", "AC1006",
                                      "AC1007", "AC1008", "AC1009", "AC1012", "AC1014", "AC1015",
                                      "AC1018", "AC1021", "AC1024"};
  for (const char* read : kRead)
    if (release == read) return true;
  return false;
}

// Whether a text file opens as a DXF group stream: its first line is a group code. (The R1.4
// interchange files of the samples open with a header name instead.)
bool dxfGroupStream(const std::string& path)
{
  std::ifstream in(path, std::ios::binary);
  std::string head(64, '\0');
  in.read(&head[0], std::streamsize(head.size()));
  head.resize(size_t(in.gcount()));
  if (head.compare(0, 18, "AutoCAD Binary DXF") == 0) return true;
  // "  0" and a line end passes: the spaces are skipped, the digit is read and the line end stops
  // it. "HEADER" has no digits and "12abc" goes on with a letter, so both fail.
  size_t at = head.find_first_not_of(" \t\r\n");
  if (at == std::string::npos) return false;
  if (head[at] == '-') ++at;
  const size_t digits = at;
  while (at < head.size() && std::isdigit(static_cast<unsigned char>(head[at]))) ++at;
  return at > digits && (at == head.size() || head[at] == '\r' || head[at] == '\n' || head[at] == ' ');
}

bool inDamagedFolder(const std::string& path)
{
  // The first test is for relative paths that start in the folder, the second for the folder
  // deeper down. A file named "damaged.dwg" matches neither.
  return path.compare(0, 8, "damaged/") == 0 || path.find("/damaged/") != std::string::npos;
}

std::string fullSamplePath(const std::string& path)
{
  return path.empty() || path[0] == '/' ? path : mc_data_path(path);
}
}  // namespace

std::string mc_refused_by_design(const std::string& path)
{
  // Gives the reason for a refusal, or an empty string for a file that should load. The tests go
  // from the path to the content, so a file is opened only when its folder and extension did not
  // settle the matter.
  const std::string full = fullSamplePath(path);
  if (inDamagedFolder(full)) return "a file the data folder's README names as damaged";
  if (!mc_has_extension(full, {".dwg", ".dxf", ".dxfb", ".dwf", ".hp", ".hpg", ".hpgl", ".plt", ".shx", ".shp"}))
    return "not of a format the system reads";
  if (mc_has_extension(full, {".dwg"})) {
    const std::string release = releaseOf(full, true);
    // A file too short for a release name, or without the leading "AC", is not refused here;
    // failing to load it then counts as a failure in mc_load_verdict.
    if (release.size() == 6 && release.compare(0, 2, "AC") == 0 && !dwgReleaseRead(release))
      return "a DWG of release " + release + ", which the readers do not take (those before AC1001 and after 2010)";
  }
  if (mc_has_extension(full, {".dxf", ".dxfb"})) {
    if (!dxfGroupStream(full)) return "not a DXF group stream (an interchange file of a release before DXF)";
    const std::string release = releaseOf(full, false);
    // Comparing as text works because both sides have six characters: "AC1027" is refused and
    // "AC1009" is not. A header without $ACADVER gives an empty release and passes.
    if (release.size() == 6 && release.compare(0, 2, "AC") == 0 && release > "AC1024" && release < "AC1999")
      return "a DXF of release " + release + ", after 2010, which the reader does not take";
  }
  return std::string();
}

McLoadVerdict mc_load_verdict(const std::string& path, bool loaded, const std::string& detail)
{
  // Weighs what was expected against what happened. In range and loaded, or damaged and loaded,
  // leaves the message unset; a refused file that did not load is a skip with its reason; the
  // other two combinations are failures with a message.
  McLoadVerdict verdict;
  const std::string why = mc_refused_by_design(path);
  const std::string suffix = detail.empty() ? std::string() : " (" + detail + ")";
  if (why.empty()) {
    if (!loaded) verdict.message = path + " is in range and did not load" + suffix;
  } else if (!loaded) {
    verdict.skip = true;
    verdict.message = path + " is refused by design: " + why + suffix;
  } else if (!inDamagedFolder(fullSamplePath(path))) {
    // A damaged file may be recovered; a release outside the range must not load.
    verdict.message = path + " loaded though refused by design (" + why + "): the refusal is gone";
  }
  return verdict;
}

namespace
{
// Opened at its end, the stream gives the size directly. A missing, empty or partly read file all
// give an empty result, so a caller never sees half a file but cannot tell these cases apart.
template <class Out>
Out readWhole(const std::string& path)
{
  Out out;
  std::ifstream in(path, std::ios::binary | std::ios::ate);
  if (!in) return out;
  const std::streamoff size = in.tellg();
  if (size <= 0) return out;
  out.resize(size_t(size));
  in.seekg(0);
  if (!in.read(reinterpret_cast<char*>(&out[0]), size)) out.clear();
  return out;
}
}  // namespace

std::string mc_read_file(const std::string& path) { return readWhole<std::string>(path); }

std::vector<unsigned char> mc_read_bytes(const std::string& path) { return readWhole<std::vector<unsigned char>>(path); }
