// ZIP writing through minizip over a memory file.
#include "export/dwftoolkit/DwfZipWriter.h"

#include "export/dwftoolkit/DwfDeflateStream.h"
#include "export/dwftoolkit/DwfMinizipLibrary.h"
#include "export/dwftoolkit/DwfUuid.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <stdexcept>

struct DwfZipWriter::Impl
{
  std::string bytes;
  ZPOS64_T position = 0;
  zipFile zip = nullptr;
  bool finished = false;

  static voidpf ZCALLBACK open(voidpf opaque, const void*, int) { return opaque; }
  static uLong ZCALLBACK read(voidpf, voidpf stream, void* buffer, uLong size)
  {
    Impl& m = *static_cast<Impl*>(stream);
    if (m.position >= m.bytes.size()) return 0;
    const uLong n = uLong(std::min<ZPOS64_T>(size, m.bytes.size() - m.position));
    std::memcpy(buffer, m.bytes.data() + m.position, n);
    m.position += n;
    return n;
  }
  static uLong ZCALLBACK write(voidpf, voidpf stream, const void* buffer, uLong size)
  {
    Impl& m = *static_cast<Impl*>(stream);
    if (m.position > m.bytes.size()) m.bytes.resize(size_t(m.position));
    const size_t end = size_t(m.position) + size;
    if (end > m.bytes.size()) m.bytes.resize(end);
    std::memcpy(&m.bytes[size_t(m.position)], buffer, size);
    m.position = end;
    return size;
  }
  static ZPOS64_T ZCALLBACK tell(voidpf, voidpf stream) { return static_cast<Impl*>(stream)->position; }
  static long ZCALLBACK seek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
  {
    Impl& m = *static_cast<Impl*>(stream);
    ZPOS64_T base = 0;
    if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = m.position;
    else if (origin == ZLIB_FILEFUNC_SEEK_END) base = m.bytes.size();
    m.position = base + offset;
    return 0;
  }
  static int ZCALLBACK close(voidpf, voidpf) { return 0; }
  static int ZCALLBACK error(voidpf, voidpf) { return 0; }
};

DwfZipWriter::DwfZipWriter(const std::string& prefix) : m_impl(new Impl)
{
  if (!DwfMinizipLibrary::get().ready) throw std::runtime_error("the ZIP library libminizip.so.1 cannot be loaded");
  m_impl->bytes = prefix;
  zlib_filefunc64_def functions;
  functions.zopen64_file = Impl::open;
  functions.zread_file = Impl::read;
  functions.zwrite_file = Impl::write;
  functions.ztell64_file = Impl::tell;
  functions.zseek64_file = Impl::seek;
  functions.zclose_file = Impl::close;
  functions.zerror_file = Impl::error;
  functions.opaque = m_impl.get();
  // After the prefix: the archive begins at its end, with offsets from the file's start.
  m_impl->zip = DwfMinizipLibrary::get().zipOpen2_64("memory", prefix.empty() ? APPEND_STATUS_CREATE : APPEND_STATUS_CREATEAFTER, nullptr,
                            &functions);
  if (!m_impl->zip) throw std::runtime_error("cannot start a ZIP archive");
}

DwfZipWriter::~DwfZipWriter()
{
  if (m_impl->zip) DwfMinizipLibrary::get().zipClose(m_impl->zip, nullptr);
}

namespace {
// A member's date: the package's time (dwfNow).
zip_fileinfo memberInfo()
{
  zip_fileinfo info;
  std::memset(&info, 0, sizeof(info));
  const std::time_t now = dwfNow();
  std::tm local;
  localtime_r(&now, &local);
  info.tmz_date.tm_sec = uInt(local.tm_sec), info.tmz_date.tm_min = uInt(local.tm_min);
  info.tmz_date.tm_hour = uInt(local.tm_hour), info.tmz_date.tm_mday = uInt(local.tm_mday);
  info.tmz_date.tm_mon = uInt(local.tm_mon), info.tmz_date.tm_year = uInt(local.tm_year + 1900);
  return info;
}
}  // namespace

void DwfZipWriter::addDeflated(const std::string& name, const DwfDeflateStream& deflated)
{
  if (!m_impl->zip || m_impl->finished) throw std::runtime_error("the ZIP archive is closed");
  const zip_fileinfo info = memberInfo();
  const DwfMinizipLibrary& zip = DwfMinizipLibrary::get();
  const bool large = deflated.size() >= 0xFFFFFFFFull || deflated.deflated().size() >= 0xFFFFFFFFull;
  if (zip.zipOpenNewFileInZip2_64(m_impl->zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  deflated.level(), 1, large ? 1 : 0) != ZIP_OK)
    throw std::runtime_error("cannot add " + name + " to the ZIP archive");
  const std::string& bytes = deflated.deflated();
  size_t done = 0;
  while (done < bytes.size()) {
    const unsigned chunk = unsigned(std::min<size_t>(bytes.size() - done, 1u << 30));
    if (zip.zipWriteInFileInZip(m_impl->zip, bytes.data() + done, chunk) != ZIP_OK) {
      zip.zipCloseFileInZipRaw64(m_impl->zip, deflated.size(), deflated.crc());
      throw std::runtime_error("cannot write " + name + " into the ZIP archive");
    }
    done += chunk;
  }
  if (zip.zipCloseFileInZipRaw64(m_impl->zip, deflated.size(), deflated.crc()) != ZIP_OK)
    throw std::runtime_error("cannot close " + name + " in the ZIP archive");
}

void DwfZipWriter::add(const std::string& name, const std::string& bytes, int level)
{
  if (!m_impl->zip || m_impl->finished) throw std::runtime_error("the ZIP archive is closed");
  const zip_fileinfo info = memberInfo();
  const bool large = bytes.size() >= 0xFFFFFFFFull;
  if (DwfMinizipLibrary::get().zipOpenNewFileInZip64(m_impl->zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, level > 0 ? Z_DEFLATED : 0,
                            level > 0 ? level : 0, large ? 1 : 0) != ZIP_OK)
    throw std::runtime_error("cannot add " + name + " to the ZIP archive");
  size_t done = 0;
  while (done < bytes.size()) {
    const unsigned chunk = unsigned(std::min<size_t>(bytes.size() - done, 1u << 30));
    if (DwfMinizipLibrary::get().zipWriteInFileInZip(m_impl->zip, bytes.data() + done, chunk) != ZIP_OK) {
      DwfMinizipLibrary::get().zipCloseFileInZip(m_impl->zip);
      throw std::runtime_error("cannot write " + name + " into the ZIP archive");
    }
    done += chunk;
  }
  if (DwfMinizipLibrary::get().zipCloseFileInZip(m_impl->zip) != ZIP_OK) throw std::runtime_error("cannot close " + name + " in the ZIP archive");
}

const std::string& DwfZipWriter::finish()
{
  if (!m_impl->finished) {
    m_impl->finished = true;
    const int result = DwfMinizipLibrary::get().zipClose(m_impl->zip, nullptr);
    m_impl->zip = nullptr;
    if (result != ZIP_OK) throw std::runtime_error("cannot finish the ZIP archive");
  }
  return m_impl->bytes;
}
