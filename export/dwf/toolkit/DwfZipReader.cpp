// ZIP reading through minizip.
#include "export/dwf/toolkit/DwfZipReader.h"

#include "export/dwf/toolkit/DwfMinizipLibrary.h"

namespace {
// Holds a minizip handle for one scope, so the early returns below close it too. file is null when
// the library is not ready or the archive does not open, and users must test it.
struct Archive
{
  unzFile file;
  explicit Archive(const std::string& path)
      : file(DwfMinizipLibrary::get().ready ? DwfMinizipLibrary::get().unzOpen64(path.c_str()) : nullptr)
  {
  }
  ~Archive()
  {
    if (file) DwfMinizipLibrary::get().unzClose(file);
  }
};
// Brings both separators to a slash so that names can be compared. The result is for comparing,
// not for looking up in the archive.
std::string zipMemberSpelling(std::string name)
{
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}
}  // namespace

// Lists the members once and keeps no handle; read opens the archive again by its path, so the
// file has to stay in place.
bool DwfZipReader::open(const std::string& path, std::string& error)
{
  m_path = path;
  m_members.clear();
  if (!DwfMinizipLibrary::get().ready) {
    error = "the ZIP library libminizip.so.1 cannot be loaded";
    return false;
  }
  Archive archive(path);
  if (!archive.file) {
    error = "not a ZIP archive: " + path;
    return false;
  }
  int step = DwfMinizipLibrary::get().unzGoToFirstFile(archive.file);
  while (step == UNZ_OK) {
    unz_file_info64 info;
    char name[4096];
    if (DwfMinizipLibrary::get().unzGetCurrentFileInfo64(archive.file, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK) {
      error = "damaged ZIP directory";
      return false;
    }
    m_members.push_back({name, info.uncompressed_size});
    step = DwfMinizipLibrary::get().unzGoToNextFile(archive.file);
  }
  // The loop stops on any status but UNZ_OK. Only the end-of-list one means that the whole
  // directory was seen.
  if (step != UNZ_END_OF_LIST_OF_FILE) {
    error = "damaged ZIP directory";
    return false;
  }
  return true;
}

// Returns the name as the archive spells it, which the lookup in read needs: asking for "a/b"
// finds a member stored as "a\b". Empty means no match, and of several matches the first wins.
std::string DwfZipReader::find(const std::string& name) const
{
  const std::string wanted = zipMemberSpelling(name);
  for (const Member& m : m_members)
    if (zipMemberSpelling(m.name) == wanted) return m.name;
  return std::string();
}

bool DwfZipReader::read(const std::string& name, std::string& bytes, std::uint64_t maxBytes, std::string& error) const
{
  const std::string member = find(name);
  if (member.empty()) {
    error = "no member " + name;
    return false;
  }
  Archive archive(m_path);
  // The 1 asks for a case-sensitive match.
  if (!archive.file || DwfMinizipLibrary::get().unzLocateFile(archive.file, member.c_str(), 1) != UNZ_OK) {
    error = "cannot find " + name;
    return false;
  }
  unz_file_info64 info;
  if (DwfMinizipLibrary::get().unzGetCurrentFileInfo64(archive.file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
      info.uncompressed_size > maxBytes) {
    error = name + " is larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  if (DwfMinizipLibrary::get().unzOpenCurrentFile(archive.file) != UNZ_OK) {
    error = "cannot open " + name;
    return false;
  }
  // Failures up to here leave the caller's bytes as they were; after this line a failed read may
  // leave part of the member in them.
  bytes.clear();
  char buffer[65536];
  int n = 0;
  while ((n = DwfMinizipLibrary::get().unzReadCurrentFile(archive.file, buffer, sizeof(buffer))) > 0) {
    // Limits what really arrives, in addition to the size the directory states.
    if (bytes.size() + size_t(n) > maxBytes) break;
    bytes.append(buffer, size_t(n));
  }
  // Closed before the outcome is judged, because minizip reports a wrong checksum at this call.
  const int closed = DwfMinizipLibrary::get().unzCloseCurrentFile(archive.file);  // UNZ_CRCERROR for a damaged member
  if (n < 0 || closed != UNZ_OK || bytes.size() != info.uncompressed_size) {
    error = name + " is damaged";
    return false;
  }
  return true;
}
