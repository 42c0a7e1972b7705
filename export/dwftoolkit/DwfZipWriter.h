// DwfZipWriter: a ZIP archive written through minizip, into memory or onto an output the caller
// gives (a file being written: the members go there as they come, so that an archive never lies
// in memory whole), optionally after a prefix of bytes (the "(DWF V06.00)" header of a DWF 6
// package); member offsets count from the first byte of the whole file, so that the prefix is
// part of the archive as its readers expect.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

class DwfDeflateStream;

// Where an archive's bytes go: written in order, with steps back to fill in a member's header
// once its data is written. Each operation throws std::exception on failure.
class DwfOutput
{
public:
  virtual ~DwfOutput() = default;
  virtual void write(const void* data, std::size_t size) = 0;
  virtual std::uint64_t tell() = 0;
  virtual void seek(std::uint64_t position) = 0;
};

class DwfZipWriter
{
public:
  // In memory: finish() gives the archive's bytes.
  explicit DwfZipWriter(const std::string& prefix = std::string());
  // Onto the output, from its current position (which the caller keeps alive while this is).
  DwfZipWriter(DwfOutput& output, const std::string& prefix);
  ~DwfZipWriter();
  DwfZipWriter(const DwfZipWriter&) = delete;
  DwfZipWriter& operator=(const DwfZipWriter&) = delete;

  // Adds a member: deflated at the level (1 to 9), or stored with level 0. Throws
  // std::runtime_error when minizip refuses it.
  void add(const std::string& name, const std::string& bytes, int level = 9);
  // A member whose bytes come piece by piece, deflated as they come: begin, write its pieces,
  // end. No other member may be added meanwhile. A member of 4 GiB or more is refused (no
  // ZIP64 records for the readers of older packages).
  void begin(const std::string& name, int level = 9);
  void write(const char* data, std::size_t size);
  void end();
  // Adds a member whose bytes were deflated already (finished), as they are.
  void addDeflated(const std::string& name, const DwfDeflateStream& deflated);
  // Ends the archive; its bytes in memory (empty onto an output).
  const std::string& finish();

private:
  // Opens a member for write (ZIP64 records when large).
  void openMember(const std::string& name, int level, bool large);
  struct Impl;
  std::unique_ptr<Impl> m_impl;
};
