// ZIP reading through minizip.
#include "export/dwftoolkit/DwfZipReader.h"

#include <algorithm>

#include <zlib.h>

#include "export/dwftoolkit/DwfMinizipLibrary.h"

struct DwfZipReader::Archive
{
  unzFile file;
  std::vector<unz64_file_pos> positions;  // per member, in directory order
  std::uint64_t budget = UINT64_MAX;       // bytes the reads may still inflate
  bool budgetSpent = false;
  explicit Archive(const std::string& path)
      : file(DwfMinizipLibrary::get().ready ? DwfMinizipLibrary::get().unzOpen64(path.c_str()) : nullptr)
  {
  }
  ~Archive()
  {
    if (file) DwfMinizipLibrary::get().unzClose(file);
  }
  Archive(const Archive&) = delete;
  Archive& operator=(const Archive&) = delete;
};

namespace {
// The archive's traditional encryption: three keys stirred by the password and by every byte
// that comes out.
class ZipCipher
{
public:
  explicit ZipCipher(const std::string& password)
  {
    for (char c : password) update(static_cast<unsigned char>(c));
  }
  unsigned char decrypt(unsigned char c)
  {
    const std::uint32_t t = (m_keys[2] | 2) & 0xFFFF;
    const unsigned char plain = static_cast<unsigned char>(c ^ ((t * (t ^ 1)) >> 8));
    update(plain);
    return plain;
  }

private:
  static std::uint32_t crcByte(std::uint32_t crc, unsigned char b)
  {
    const Bytef one = b;
    return std::uint32_t(crc32(crc ^ 0xFFFFFFFFu, &one, 1)) ^ 0xFFFFFFFFu;
  }
  void update(unsigned char c)
  {
    m_keys[0] = crcByte(m_keys[0], c);
    m_keys[1] = (m_keys[1] + (m_keys[0] & 0xFF)) * 134775813u + 1;
    m_keys[2] = crcByte(m_keys[2], static_cast<unsigned char>(m_keys[1] >> 24));
  }
  std::uint32_t m_keys[3] = {0x12345678u, 0x23456789u, 0x34567890u};
};

// The member's stored bytes decrypted and inflated; false when the password's check byte or the
// checksum disagrees, or the data is damaged.
bool decryptMember(const std::string& raw, const unz_file_info64& info, int method, const std::string& password,
                   std::string& bytes)
{
  if (raw.size() < 12 || (method != 0 && method != Z_DEFLATED)) return false;
  ZipCipher cipher(password);
  std::string plain(raw.size(), '\0');
  for (size_t i = 0; i < raw.size(); ++i) plain[i] = char(cipher.decrypt(static_cast<unsigned char>(raw[i])));
  // The header's last byte repeats the checksum's high byte (the time's, with a data descriptor).
  const unsigned check = (info.flag & 8) ? (info.dosDate >> 8) & 0xFF : (info.crc >> 24) & 0xFF;
  if (static_cast<unsigned char>(plain[11]) != check) return false;
  bytes.assign(size_t(info.uncompressed_size), '\0');
  if (method == 0) {
    if (plain.size() - 12 != bytes.size()) return false;
    bytes = plain.substr(12);
  } else {
    z_stream z{};
    if (inflateInit2(&z, -MAX_WBITS) != Z_OK) return false;
    z.next_in = reinterpret_cast<Bytef*>(&plain[12]);
    z.avail_in = uInt(plain.size() - 12);
    z.next_out = reinterpret_cast<Bytef*>(bytes.empty() ? nullptr : &bytes[0]);
    z.avail_out = uInt(bytes.size());
    const int r = inflate(&z, Z_FINISH);
    const bool whole = r == Z_STREAM_END && z.total_out == bytes.size();
    inflateEnd(&z);
    if (!whole) return false;
  }
  return crc32(0, reinterpret_cast<const Bytef*>(bytes.data()), uInt(bytes.size())) == info.crc;
}

std::string zipMemberSpelling(std::string name)
{
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}
}  // namespace

bool DwfZipReader::open(const std::string& path, std::string& error)
{
  m_path = path;
  m_members.clear();
  m_index.clear();
  m_archive.reset();
  if (!DwfMinizipLibrary::get().ready) {
    error = "the ZIP library libminizip.so.1 cannot be loaded";
    return false;
  }
  auto archive = std::make_shared<Archive>(path);
  if (!archive->file) {
    error = "not a ZIP archive: " + path;
    return false;
  }
  int step = DwfMinizipLibrary::get().unzGoToFirstFile(archive->file);
  while (step == UNZ_OK) {
    unz_file_info64 info;
    char name[4096];
    unz64_file_pos position{};
    // The library ends the name with a zero only when it is shorter than the buffer: a longer
    // one (no member of a package is named so) is a damaged directory, not a name to cut.
    if (DwfMinizipLibrary::get().unzGetCurrentFileInfo64(archive->file, &info, name, sizeof(name), nullptr, 0, nullptr, 0) != UNZ_OK ||
        info.size_filename >= sizeof(name) ||
        DwfMinizipLibrary::get().unzGetFilePos64(archive->file, &position) != UNZ_OK) {
      error = "damaged ZIP directory";
      m_members.clear();
      m_index.clear();
      return false;
    }
    // The first of two members of one spelling is the one found, as a walk from the start finds it.
    m_index.emplace(zipMemberSpelling(name), m_members.size());
    m_members.push_back({name, info.uncompressed_size, (info.flag & 1) != 0});
    archive->positions.push_back(position);
    step = DwfMinizipLibrary::get().unzGoToNextFile(archive->file);
  }
  if (step != UNZ_END_OF_LIST_OF_FILE) {
    error = "damaged ZIP directory";
    m_members.clear();
    m_index.clear();
    return false;
  }
  m_archive = archive;
  return true;
}

std::string DwfZipReader::find(const std::string& name) const
{
  const auto found = m_index.find(zipMemberSpelling(name));
  return found == m_index.end() ? std::string() : m_members[found->second].name;
}

std::uint64_t DwfZipReader::sizeOf(const std::string& name) const
{
  const auto found = m_index.find(zipMemberSpelling(name));
  return found == m_index.end() ? 0 : m_members[found->second].size;
}

void DwfZipReader::setInflationBudget(std::uint64_t bytes)
{
  if (m_archive) m_archive->budget = bytes;
}

std::uint64_t DwfZipReader::inflationBudgetFor(std::uint64_t packageBytes, std::uint64_t ratio, std::uint64_t floor)
{
  const std::uint64_t scaled = packageBytes > UINT64_MAX / ratio ? UINT64_MAX : packageBytes * ratio;
  return scaled > floor ? scaled : floor;
}

bool DwfZipReader::inflationBudgetSpent() const { return m_archive && m_archive->budgetSpent; }

bool DwfZipReader::read(const std::string& name, std::string& bytes, std::uint64_t maxBytes, std::string& error) const
{
  const auto found = m_index.find(zipMemberSpelling(name));
  if (found == m_index.end()) {
    error = "no member " + name;
    return false;
  }
  Archive* open = m_archive.get();
  if (!open || DwfMinizipLibrary::get().unzGoToFilePos64(open->file, &open->positions[found->second]) != UNZ_OK) {
    error = "cannot find " + name;
    return false;
  }
  Archive& archive = *open;
  unz_file_info64 info;
  if (DwfMinizipLibrary::get().unzGetCurrentFileInfo64(archive.file, &info, nullptr, 0, nullptr, 0, nullptr, 0) != UNZ_OK ||
      info.uncompressed_size > maxBytes) {
    error = name + " is larger than " + std::to_string(maxBytes) + " bytes";
    return false;
  }
  // What the package's reads may still inflate: the member's stated size must fit, and the
  // bytes that come out are counted as they come (a size that lies does not pass the budget).
  if (info.uncompressed_size > archive.budget) {
    archive.budgetSpent = true;
    error = name + " would pass the package's budget of inflated bytes";
    return false;
  }
  if (archive.budget < maxBytes) maxBytes = archive.budget;
  bytes.clear();
  struct Spend
  {
    Archive& archive;
    std::string& bytes;
    ~Spend() { archive.budget -= std::min<std::uint64_t>(archive.budget, bytes.size()); }
  } spend{archive, bytes};
  if (info.flag & 1) {
    // A protected member: its stored bytes read raw, then decrypted and inflated here.
    int method = 0, level = 0;
    std::string raw;
    if (m_password.empty()) {
      m_passwordRefused = true;
      error = name + " is protected by a password and none was given";
      return false;
    }
    if (info.compressed_size > maxBytes + 1024 ||
        DwfMinizipLibrary::get().unzOpenCurrentFile2(archive.file, &method, &level, 1) != UNZ_OK) {
      error = name + " is larger than " + std::to_string(maxBytes) + " bytes or cannot be opened";
      return false;
    }
    char buffer[65536];
    int n = 0;
    while ((n = DwfMinizipLibrary::get().unzReadCurrentFile(archive.file, buffer, sizeof(buffer))) > 0 &&
           raw.size() + size_t(n) <= info.compressed_size)
      raw.append(buffer, size_t(n));
    DwfMinizipLibrary::get().unzCloseCurrentFile(archive.file);
    if (n < 0 || raw.size() != info.compressed_size || !decryptMember(raw, info, method, m_password, bytes)) {
      m_passwordRefused = true;
      error = name + " does not open with the password given";
      return false;
    }
    return true;
  }
  if (DwfMinizipLibrary::get().unzOpenCurrentFile(archive.file) != UNZ_OK) {
    error = "cannot open " + name;
    return false;
  }
  bytes.clear();
  char buffer[65536];
  int n = 0;
  while ((n = DwfMinizipLibrary::get().unzReadCurrentFile(archive.file, buffer, sizeof(buffer))) > 0) {
    if (bytes.size() + size_t(n) > maxBytes) break;
    bytes.append(buffer, size_t(n));
  }
  const int closed = DwfMinizipLibrary::get().unzCloseCurrentFile(archive.file);  // UNZ_CRCERROR for a damaged member
  if (n < 0 || closed != UNZ_OK || bytes.size() != info.uncompressed_size) {
    error = name + " is damaged";
    return false;
  }
  return true;
}
