// ZIP archives: listing and unpacking stored members, names reduced to their last element,
// damaged members refused and their partial output removed.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/zip/zip_archive.h"

namespace zip_archive_test {

// Bitwise CRC-32 as ZIP uses it: the register starts with all bits set and is inverted at the end.
// Empty data skips the loop and gives ~0xFFFFFFFF, which is 0.
std::uint32_t crc32Of(const std::string& data)
{
  std::uint32_t crc = 0xFFFFFFFFu;
  for (unsigned char byte : data) {
    crc ^= byte;
    // 0u - (crc & 1u) is all ones when the low bit is set and zero otherwise, so the polynomial is
    // mixed in only when a 1 is shifted out.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1u)));
  }
  return ~crc;
}

// ZIP numbers are little-endian: 0x1234 is written as the bytes 34 12. Bits above the sixteenth
// are dropped.
void put16(std::string& out, unsigned v)
{
  out += char(v & 0xFF);
  out += char((v >> 8) & 0xFF);
}

// The low half goes first, so 0x04034b50 comes out as the bytes 50 4B 03 04, the "PK" mark of a
// local header.
void put32(std::string& out, std::uint32_t v)
{
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

struct Member
{
  std::string name;
  std::string data;
  // Flips the lowest bit of the recorded checksum in both headers; the data itself stays as given.
  bool badCrc = false;
};

// A ZIP archive of stored (uncompressed) members.
std::string storedArchive(const std::vector<Member>& members)
{
  // The two parts grow side by side because each directory entry repeats the fields of its local
  // header and adds where that header starts.
  std::string body, directory;
  for (const Member& m : members) {
    const std::uint32_t crc = crc32Of(m.data) ^ (m.badCrc ? 1u : 0u);
    // Must be taken before the header is appended. A header has 30 fixed bytes, so after
    // "fonts/romans.shx" (16) with "shape data" (10) the next member starts at 56.
    const std::uint32_t offset = std::uint32_t(body.size());
    put32(body, 0x04034b50);
    put16(body, 10);  // version needed
    put16(body, 0);   // flags
    put16(body, 0);   // stored
    put16(body, 0);   // time
    put16(body, 0);   // date
    put32(body, crc);
    // Stored data has the same packed and unpacked size, hence the same value twice.
    put32(body, std::uint32_t(m.data.size()));
    put32(body, std::uint32_t(m.data.size()));
    put16(body, unsigned(m.name.size()));
    put16(body, 0);
    body += m.name;
    body += m.data;
    put32(directory, 0x02014b50);
    put16(directory, 20);  // made by
    put16(directory, 10);
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, 0);
    put16(directory, 0);
    put32(directory, crc);
    put32(directory, std::uint32_t(m.data.size()));
    put32(directory, std::uint32_t(m.data.size()));
    put16(directory, unsigned(m.name.size()));
    put16(directory, 0);  // extra
    put16(directory, 0);  // comment
    put16(directory, 0);  // disk
    put16(directory, 0);  // internal attributes
    put32(directory, 0);  // external attributes
    put32(directory, offset);
    directory += m.name;
  }
  std::string out = body + directory;
  // The end record, by which a reader finds the directory. The directory follows the members
  // directly, so its start equals body.size().
  put32(out, 0x06054b50);
  put16(out, 0);
  put16(out, 0);
  put16(out, unsigned(members.size()));
  put16(out, unsigned(members.size()));
  put32(out, std::uint32_t(directory.size()));
  put32(out, std::uint32_t(body.size()));
  put16(out, 0);
  return out;
}

// Gives each test its own temporary folder, removed with its contents afterwards.
class ZipArchive : public ::testing::Test
{
protected:
  void SetUp() override
  {
    // mkdtemp writes the chosen name over the X's, so the pattern has to be a writable array.
    char pattern[] = "/tmp/ziparchiveXXXXXX";
    ASSERT_NE(nullptr, mkdtemp(pattern));
    // The closing slash lets file names be appended as they are.
    m_dir = std::string(pattern) + "/";
  }
  void TearDown() override { std::system(("rm -rf '" + m_dir + "'").c_str()); }

  std::string write(const std::string& name, const std::string& bytes)
  {
    const std::string path = m_dir + name;
    std::FILE* f = std::fopen(path.c_str(), "wb");
    EXPECT_NE(nullptr, f);
    if (f) {
      std::fwrite(bytes.data(), 1, bytes.size(), f);
      std::fclose(f);
    }
    return path;
  }
  // A file that cannot be opened reads as an empty string; exists() tells the two cases apart.
  std::string read(const std::string& name)
  {
    std::string out;
    if (std::FILE* f = std::fopen((m_dir + name).c_str(), "rb")) {
      char buffer[256];
      for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, f)) > 0;) out.append(buffer, got);
      std::fclose(f);
    }
    return out;
  }
  bool exists(const std::string& name)
  {
    std::FILE* f = std::fopen((m_dir + name).c_str(), "rb");
    if (f) std::fclose(f);
    return f != nullptr;
  }
  std::string m_dir;
};

TEST_F(ZipArchive, ListsAndUnpacksMembersByTheirLastNameElement)
{
  const std::string zip = write("fonts.zip", storedArchive({{"fonts/romans.shx", "shape data"},
                                                            {"empty.txt", ""},
                                                            {"../../climb.shx", "climbed"}}));
  std::vector<zip_member> members;
  ASSERT_EQ(0, zip_list(zip, members));
  ASSERT_EQ(3u, members.size());
  EXPECT_EQ("fonts/romans.shx", members[0].name);
  EXPECT_EQ(10u, members[0].size);
  EXPECT_EQ(0u, members[1].size);

  const std::string out = m_dir + "out/";
  ASSERT_EQ(0, std::system(("mkdir '" + out + "'").c_str()));
  ASSERT_EQ(0, zip_extract_all(zip, out, 1 << 20));
  EXPECT_EQ("shape data", read("out/romans.shx"));
  EXPECT_EQ("climbed", read("out/climb.shx"));  // kept inside the folder
  EXPECT_FALSE(exists("out/empty.txt"));         // members of no size are not written
  EXPECT_FALSE(exists("climb.shx"));
}

TEST_F(ZipArchive, RefusesWhatCannotBeUnpackedSoundly)
{
  const std::string out = m_dir;
  // A member whose CRC does not match: refused, its partial output removed.
  const std::string damaged = write("damaged.zip", storedArchive({{"a.shx", "payload", true}}));
  EXPECT_EQ(-1, zip_extract_all(damaged, out, 1 << 20));
  EXPECT_FALSE(exists("a.shx"));
  // A member above the size limit.
  const std::string large = write("large.zip", storedArchive({{"b.shx", std::string(100, 'x')}}));
  // The limit is inclusive: 100 bytes are refused at 99 and unpacked at 100.
  EXPECT_EQ(-1, zip_extract_all(large, out, 99));
  EXPECT_FALSE(exists("b.shx"));
  EXPECT_EQ(0, zip_extract_all(large, out, 100));
  // Not an archive at all, and no file.
  const std::string text = write("text.zip", "just some text, no directory");
  std::vector<zip_member> members;
  EXPECT_EQ(-1, zip_list(text, members));
  EXPECT_EQ(-1, zip_extract_all(text, out, 1 << 20));
  EXPECT_EQ(-1, zip_list(m_dir + "absent.zip", members));
}

}  // namespace zip_archive_test
