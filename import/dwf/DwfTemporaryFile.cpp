// Temporary files of the DWF import.
#include "import/dwf/DwfTemporaryFile.h"

#include <stdlib.h>
#include <unistd.h>

#include <cstdlib>
#include <vector>

DwfTemporaryFile::DwfTemporaryFile(const std::string& bytes, const std::string& suffix)
{
  const char* folder = std::getenv("TMPDIR");
  std::string pattern = std::string(folder && *folder ? folder : "/tmp") + "/dwfin-XXXXXX" + suffix;
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkstemps writes the chosen name over the X's in place, hence the writable, null-terminated
  // buffer; the suffix length tells it where they end.
  const int fd = mkstemps(name.data(), int(suffix.size()));
  if (fd < 0) return;
  m_path = name.data();
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part of the bytes, so the loop resumes at done.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n <= 0) break;
    done += size_t(n);
  }
  ::close(fd);
  if (done != bytes.size()) {
    ::unlink(m_path.c_str());
    // With the path empty, the destructor has nothing left to delete.
    m_path.clear();
  }
}

DwfTemporaryFile::~DwfTemporaryFile()
{
  if (!m_path.empty()) ::unlink(m_path.c_str());
}
