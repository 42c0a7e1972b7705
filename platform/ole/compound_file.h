// A reader of compound files (OLE structured storage) held in memory: the streams of the root
// storage by name. An OLE frame's document is such a file; the cached pictures of its object
// live in its presentation streams. Every sector number, chain and size is checked against
// the bytes held before anything is read or allocated; a damaged file is refused.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class ole_compound_file
{
public:
  // Reads the header, the allocation tables and the directory of the bytes (borrowed: they must
  // outlive this reader). false when they are no compound file or any of these is damaged.
  bool open(const std::uint8_t* data, std::size_t size);

  // The names of the streams directly in the root storage, in directory order.
  std::vector<std::u16string> streamNames() const;
  // The bytes of the root storage's stream of that name (names compare exactly). false when
  // there is none or its chain is damaged or shorter than its size.
  bool readStream(const std::u16string& name, std::vector<std::uint8_t>& out) const;

private:
  struct entry
  {
    std::u16string name;
    std::uint8_t type = 0;  // 1 storage, 2 stream, 5 root
    std::uint32_t left = 0, right = 0, child = 0, start = 0;
    std::uint64_t size = 0;
  };
  // Follows a chain of sectors (the allocation table given) from start, appending at most
  // limit bytes of units of unitSize bytes from the area base. false on a number out of range
  // or a cycle.
  bool readChain(const std::vector<std::uint32_t>& table, std::uint32_t start, std::uint64_t limit,
                 const std::uint8_t* base, std::size_t baseSize, std::size_t unitSize,
                 std::vector<std::uint8_t>& out) const;
  const entry* findInRoot(const std::u16string& name) const;

  const std::uint8_t* m_data = nullptr;
  std::size_t m_size = 0;
  std::size_t m_sectorSize = 512;
  std::size_t m_miniSectorSize = 64;
  std::uint32_t m_miniCutoff = 4096;
  std::vector<std::uint32_t> m_fat, m_miniFat;
  std::vector<entry> m_entries;
  std::vector<std::uint8_t> m_miniStream;
  std::vector<std::uint32_t> m_rootChildren;  // entry numbers of the root storage's members
};
