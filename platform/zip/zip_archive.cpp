// ZIP archives through minizip, loaded at run time on the first archive opened: a run that
// reads none never maps it.
#include "platform/zip/zip_archive.h"

#include <minizip/unzip.h>

#include <cstdio>
#include <vector>

#include "platform/dynlib/dynlib.h"

namespace {
// The minizip calls; all null when the library or one of them is missing.
struct minizip_api
{
#define KIT_UNZIP_CALLS(X)                                                                                  \
  X(unzOpen64) X(unzClose) X(unzGoToFirstFile) X(unzGoToNextFile) X(unzGetCurrentFileInfo64)              \
  X(unzOpenCurrentFile) X(unzReadCurrentFile) X(unzCloseCurrentFile)
#define KIT_UNZIP_CALL(name) decltype(&::name) name = nullptr;
  KIT_UNZIP_CALLS(KIT_UNZIP_CALL)
#undef KIT_UNZIP_CALL
  bool ready = false;

  minizip_api()
  {
    void* library = platform::openLibrary("libminizip.so.1");  // stays loaded for the process
    if (!library) return;
    ready = true;
#define KIT_UNZIP_BIND(name) ready = platform::bindLibrarySymbol(library, name, #name) && ready;
    KIT_UNZIP_CALLS(KIT_UNZIP_BIND)
#undef KIT_UNZIP_BIND
  }
#undef KIT_UNZIP_CALLS
};

const minizip_api& unzip()
{
  static const minizip_api s_api;
  return s_api;
}

struct archive_handle
{
  unzFile file;
  explicit archive_handle(const std::string& path)
      : file(unzip().ready ? unzip().unzOpen64(path.c_str()) : nullptr)
  {
  }
  ~archive_handle()
  {
    if (file) unzip().unzClose(file);
  }
};

// The last path element of a member name; empty for folders and for names that would climb.
std::string safe_name(const std::string& name)
{
  const size_t slash = name.find_last_of("/\\");
  std::string base = slash == std::string::npos ? name : name.substr(slash + 1);
  if (base == "." || base == "..") return std::string();
  return base;
}

// Walks the members; visit returns false to stop with an error.
template <class Visit>
int walk(unzFile file, Visit visit)
{
  int step = unzip().unzGoToFirstFile(file);
  if (step == UNZ_END_OF_LIST_OF_FILE) return 0;
  while (step == UNZ_OK) {
    unz_file_info64 info;
    char name[1024];
    if (unzip().unzGetCurrentFileInfo64(file, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK) return -1;
    if (!visit(std::string(name), info)) return -1;
    step = unzip().unzGoToNextFile(file);
  }
  return step == UNZ_END_OF_LIST_OF_FILE ? 0 : -1;
}
}  // namespace

int zip_list(const std::string& archive, std::vector<zip_member>& members)
{
  members.clear();
  archive_handle zip(archive);
  if (!zip.file) return -1;
  return walk(zip.file, [&](const std::string& name, const unz_file_info64& info) {
    members.push_back(zip_member{name, info.uncompressed_size});
    return true;
  });
}

int zip_extract_all(const std::string& archive, const std::string& folder, std::uint64_t maxMemberBytes)
{
  archive_handle zip(archive);
  if (!zip.file) return -1;
  std::vector<char> buffer(1 << 16);
  return walk(zip.file, [&](const std::string& name, const unz_file_info64& info) {
    const std::string base = safe_name(name);
    if (base.empty() || info.uncompressed_size == 0) return true;
    if (info.uncompressed_size > maxMemberBytes) return false;
    if (unzip().unzOpenCurrentFile(zip.file) != UNZ_OK) return false;
    const std::string target = folder + base;
    std::FILE* out = std::fopen(target.c_str(), "wb");
    bool ok = out != nullptr;
    std::uint64_t written = 0;
    while (ok) {
      const int got = unzip().unzReadCurrentFile(zip.file, buffer.data(), unsigned(buffer.size()));
      if (got < 0) ok = false;
      if (got <= 0) break;
      written += std::uint64_t(got);
      // The directory's size is a claim: more bytes than it says is a damaged member.
      if (written > info.uncompressed_size) ok = false;
      else if (std::fwrite(buffer.data(), 1, size_t(got), out) != size_t(got)) ok = false;
    }
    // The check of the member's CRC happens at close.
    if (unzip().unzCloseCurrentFile(zip.file) != UNZ_OK) ok = false;
    if (out && std::fclose(out) != 0) ok = false;
    if (!ok) std::remove(target.c_str());
    return ok;
  });
}
