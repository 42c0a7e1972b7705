// DwfTemporaryFile: bytes written to a fresh file of the temporary folder (made exclusively),
// removed when the object goes. The path is empty when the file could not be written whole.
#pragma once
#include <string>

class DwfTemporaryFile
{
public:
  // suffix: appended to the file's name (an extension for readers that go by it).
  explicit DwfTemporaryFile(const std::string& bytes, const std::string& suffix = std::string());
  ~DwfTemporaryFile();
  DwfTemporaryFile(const DwfTemporaryFile&) = delete;
  DwfTemporaryFile& operator=(const DwfTemporaryFile&) = delete;
  const std::string& path() const { return m_path; }

private:
  std::string m_path;
};
