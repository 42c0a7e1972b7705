// ZIP reading through minizip.
#include "export/dwftoolkit/DwfZipReader.h"

#include <zlib.h>

#include "export/dwftoolkit/DwfMinizipLibrary.h"

namespace {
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
    m_members.push_back({name, info.uncompressed_size, (info.flag & 1) != 0});
    step = DwfMinizipLibrary::get().unzGoToNextFile(archive.file);
  }
  if (step != UNZ_END_OF_LIST_OF_FILE) {
    error = "damaged ZIP directory";
    return false;
  }
  return true;
}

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
