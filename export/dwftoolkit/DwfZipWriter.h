// DwfZipWriter: a ZIP archive built in memory through minizip, optionally after a prefix of
// bytes (the "(DWF V06.00)" header of a DWF 6 package); member offsets count from the first
// byte of the whole file, so that the prefix is part of the archive as its readers expect.
#pragma once
#include <memory>
#include <string>

class DwfDeflateStream;

class DwfZipWriter
{
public:
  explicit DwfZipWriter(const std::string& prefix = std::string());
  ~DwfZipWriter();
  DwfZipWriter(const DwfZipWriter&) = delete;
  DwfZipWriter& operator=(const DwfZipWriter&) = delete;

  // Adds a member: deflated at the level (1 to 9), or stored with level 0. Throws
  // std::runtime_error when minizip refuses it.
  void add(const std::string& name, const std::string& bytes, int level = 9);
  // Adds a member whose bytes were deflated already (finished), as they are.
  void addDeflated(const std::string& name, const DwfDeflateStream& deflated);
  // Ends the archive; its bytes.
  const std::string& finish();

private:
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
