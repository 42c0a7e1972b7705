// ZIP writing through minizip over an output (a memory one by default).
#include "export/dwftoolkit/DwfZipWriter.h"

#include "export/dwftoolkit/DwfDeflateStream.h"
#include "export/dwftoolkit/DwfMinizipLibrary.h"
#include "export/dwftoolkit/DwfUuid.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <stdexcept>


// The archive in memory.
class DwfZipMemoryOutput : public DwfOutput
{
public:
  std::string bytes;
  void write(const void* data, std::size_t size) override
  {
    // Writes over what is there and grows the archive only past its end: 4 bytes written at
    // position 10 of 100 replace bytes 10 to 13 and leave the size at 100. Filling in a member's
    // header afterwards relies on this.
    const size_t end = size_t(m_position) + size;
    if (end > bytes.size()) bytes.resize(end);
    std::memcpy(&bytes[size_t(m_position)], data, size);
    m_position = end;
  }
  std::uint64_t tell() override { return m_position; }
  void seek(std::uint64_t position) override
  {
    // A seek past the end fills the gap with zero bytes, so m_position never exceeds bytes.size()
    // and write can index from it.
    if (position > bytes.size()) bytes.resize(size_t(position));
    m_position = position;
  }

private:
  std::uint64_t m_position = 0;
};

// What minizip sees as its file: the callbacks get this object as their stream and pass each
// operation on to `out`. It lives on the heap behind m_impl, so the address minizip keeps stays
// the same until the archive is closed.
struct DwfZipWriter::Impl
{
  DwfZipMemoryOutput memory;
  // Points at the caller's output when one is given; `memory` then stays empty, and so does what
  // finish() returns.
  DwfOutput* out = &memory;
  std::uint64_t end = 0;  // the furthest byte written
  std::string failure;    // what the output reported, for the error minizip's result raises
  zipFile zip = nullptr;
  bool finished = false;
  bool memberOpen = false;
  bool memberLarge = false;  // with ZIP64 records
  std::uint64_t memberBytes = 0;

  void start(const std::string& prefix)
  {
    if (!DwfMinizipLibrary::get().ready) throw std::runtime_error("the ZIP library libminizip.so.1 cannot be loaded");
    out->write(prefix.data(), prefix.size());
    // Taken before minizip opens the archive: APPEND_STATUS_CREATEAFTER seeks to the end at once,
    // and seek() counts that from this value.
    end = out->tell();
    zlib_filefunc64_def functions;
    functions.zopen64_file = open;
    functions.zread_file = read;
    functions.zwrite_file = writeTo;
    functions.ztell64_file = tell;
    functions.zseek64_file = seek;
    functions.zclose_file = close;
    functions.zerror_file = error;
    // open() hands this pointer back as the stream, which is how the static callbacks reach the
    // object.
    functions.opaque = this;
    // After the prefix: the archive begins at its end, with offsets from the file's start.
    zip = DwfMinizipLibrary::get().zipOpen2_64("output", prefix.empty() ? APPEND_STATUS_CREATE : APPEND_STATUS_CREATEAFTER,
                                               nullptr, &functions);
    if (!zip) throw std::runtime_error("cannot start a ZIP archive" + reason());
  }
  std::string reason() const { return failure.empty() ? std::string() : ": " + failure; }
  // Inside a handler: keeps the first failure's message.
  void noteFailure()
  {
    if (!failure.empty()) return;
    try {
      // Rethrows the exception being handled to learn its message; with none being handled this
      // would call std::terminate.
      throw;
    } catch (const std::exception& e) {
      failure = e.what();
    } catch (...) {
      failure = "the output failed";
    }
  }

  // The callbacks report a failing output as a short write or a failed seek (an exception must
  // not cross minizip); the writer then raises the output's message.
  static voidpf ZCALLBACK open(voidpf opaque, const void*, int) { return opaque; }
  static uLong ZCALLBACK read(voidpf, voidpf, void*, uLong) { return 0; }
  static uLong ZCALLBACK writeTo(voidpf, voidpf stream, const void* buffer, uLong size)
  {
    Impl& m = *static_cast<Impl*>(stream);
    try {
      m.out->write(buffer, size);
      // The furthest point, not the last: after a step back to a header at 50 in an archive of
      // 1000 bytes, `end` stays 1000 and a seek from the end still lands there.
      m.end = std::max(m.end, m.out->tell());
      return size;
    } catch (...) {
      m.noteFailure();
      return 0;
    }
  }
  static ZPOS64_T ZCALLBACK tell(voidpf, voidpf stream)
  {
    Impl& m = *static_cast<Impl*>(stream);
    try {
      return m.out->tell();
    } catch (...) {
      m.noteFailure();
      return ZPOS64_T(-1);
    }
  }
  static long ZCALLBACK seek(voidpf, voidpf stream, ZPOS64_T offset, int origin)
  {
    Impl& m = *static_cast<Impl*>(stream);
    try {
      ZPOS64_T base = 0;
      if (origin == ZLIB_FILEFUNC_SEEK_CUR) base = m.out->tell();
      else if (origin == ZLIB_FILEFUNC_SEEK_END) base = m.end;
      m.out->seek(base + offset);
      return 0;
    } catch (...) {
      m.noteFailure();
      return -1;
    }
  }
  static int ZCALLBACK close(voidpf, voidpf) { return 0; }
  // Stays 1 from the first failure on, since `failure` is not cleared.
  static int ZCALLBACK error(voidpf, voidpf stream) { return static_cast<Impl*>(stream)->failure.empty() ? 0 : 1; }
};

DwfZipWriter::DwfZipWriter(const std::string& prefix) : m_impl(new Impl) { m_impl->start(prefix); }

DwfZipWriter::DwfZipWriter(DwfOutput& output, const std::string& prefix) : m_impl(new Impl)
{
  m_impl->out = &output;
  m_impl->start(prefix);
}

// An archive left without finish() is still closed here, to free minizip's handle. That writes to
// the output, which must therefore outlive this object; the results are ignored because a
// destructor must not throw. After finish() the handle is null and nothing is left to do.
DwfZipWriter::~DwfZipWriter()
{
  if (!m_impl->zip) return;
  if (m_impl->memberOpen) DwfMinizipLibrary::get().zipCloseFileInZip(m_impl->zip);
  DwfMinizipLibrary::get().zipClose(m_impl->zip, nullptr);
}

namespace {
// A member's date: the package's time (dwfNow).
zip_fileinfo memberInfo()
{
  zip_fileinfo info;
  // A dosDate of zero makes minizip take the date from tmz_date.
  std::memset(&info, 0, sizeof(info));
  const std::time_t now = dwfNow();
  std::tm local;
  localtime_r(&now, &local);
  info.tmz_date.tm_sec = uInt(local.tm_sec), info.tmz_date.tm_min = uInt(local.tm_min);
  info.tmz_date.tm_hour = uInt(local.tm_hour), info.tmz_date.tm_mday = uInt(local.tm_mday);
  // Months count from 0 in both structures, while the year is given in full: 124 becomes 2024.
  info.tmz_date.tm_mon = uInt(local.tm_mon), info.tmz_date.tm_year = uInt(local.tm_year + 1900);
  return info;
}
}  // namespace

namespace {
// The deflate's memory level: zlib's default (8) hashes into 32768 entries; 5 hashes into 4096,
// which costs a sixth fewer instructions a byte over the packages' page text and W2D data at
// level 1, for a deflated size about 2 to 5 percent larger.
const int kMemLevel = 5;
}  // namespace

// The negative window size asks for raw deflate data without zlib's header, as ZIP members hold
// it. Level 0 selects method 0, stored.
void DwfZipWriter::openMember(const std::string& name, int level, bool large)
{
  const zip_fileinfo info = memberInfo();
  if (DwfMinizipLibrary::get().zipOpenNewFileInZip4_64(m_impl->zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                                        level > 0 ? Z_DEFLATED : 0, level > 0 ? level : 0, 0, -MAX_WBITS,
                                                        kMemLevel, Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0, large ? 1 : 0) != ZIP_OK)
    throw std::runtime_error("cannot add " + name + " to the ZIP archive" + m_impl->reason());
  // Set only once minizip has opened the member, so that a failure above leaves end() and the
  // destructor no member to close.
  m_impl->memberOpen = true;
  m_impl->memberLarge = large;
  m_impl->memberBytes = 0;
}

void DwfZipWriter::addDeflated(const std::string& name, const DwfDeflateStream& deflated)
{
  if (!m_impl->zip || m_impl->finished || m_impl->memberOpen) throw std::runtime_error("the ZIP archive is closed");
  const zip_fileinfo info = memberInfo();
  const DwfMinizipLibrary& zip = DwfMinizipLibrary::get();
  // Either size can need ZIP64 records: each has a 32-bit field of its own, where 0xFFFFFFFF marks
  // a ZIP64 record instead of giving a size.
  const bool large = deflated.size() >= 0xFFFFFFFFull || deflated.deflated().size() >= 0xFFFFFFFFull;
  // The 1 after the level is raw mode: minizip copies the bytes as they are and cannot know the
  // uncompressed size or checksum, so both are given when the member is closed.
  if (zip.zipOpenNewFileInZip2_64(m_impl->zip, name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr, Z_DEFLATED,
                                  deflated.level(), 1, large ? 1 : 0) != ZIP_OK)
    throw std::runtime_error("cannot add " + name + " to the ZIP archive" + m_impl->reason());
  const std::string& bytes = deflated.deflated();
  size_t done = 0;
  while (done < bytes.size()) {
    // minizip takes the length as an unsigned int, so the bytes go in pieces of at most 1 GiB: 2.5
    // GiB takes three calls.
    const unsigned chunk = unsigned(std::min<size_t>(bytes.size() - done, 1u << 30));
    if (zip.zipWriteInFileInZip(m_impl->zip, bytes.data() + done, chunk) != ZIP_OK) {
      zip.zipCloseFileInZipRaw64(m_impl->zip, deflated.size(), deflated.crc());
      throw std::runtime_error("cannot write " + name + " into the ZIP archive" + m_impl->reason());
    }
    done += chunk;
  }
  if (zip.zipCloseFileInZipRaw64(m_impl->zip, deflated.size(), deflated.crc()) != ZIP_OK)
    throw std::runtime_error("cannot close " + name + " in the ZIP archive" + m_impl->reason());
}

void DwfZipWriter::add(const std::string& name, const std::string& bytes, int level)
{
  if (!m_impl->zip || m_impl->finished || m_impl->memberOpen) throw std::runtime_error("the ZIP archive is closed");
  // The whole size is known here, so a member that needs ZIP64 records gets them; begin() cannot
  // know it and goes without.
  openMember(name, level, bytes.size() >= 0xFFFFFFFFull);
  write(bytes.data(), bytes.size());
  end();
}

void DwfZipWriter::begin(const std::string& name, int level)
{
  if (!m_impl->zip || m_impl->finished || m_impl->memberOpen) throw std::runtime_error("the ZIP archive is closed");
  openMember(name, level, false);
}

void DwfZipWriter::write(const char* data, std::size_t size)
{
  if (!m_impl->memberOpen) throw std::runtime_error("no member of the ZIP archive is open");
  m_impl->memberBytes += size;
  // Comes before the piece is handed to minizip, so none of it is written; the member stays open
  // after the throw.
  if (!m_impl->memberLarge && m_impl->memberBytes >= 0xFFFFFFFFull) throw std::runtime_error("a member of the ZIP archive reaches 4 GiB");
  while (size > 0) {
    const unsigned chunk = unsigned(std::min<size_t>(size, 1u << 30));
    if (DwfMinizipLibrary::get().zipWriteInFileInZip(m_impl->zip, data, chunk) != ZIP_OK)
      throw std::runtime_error("cannot write into the ZIP archive" + m_impl->reason());
    data += chunk, size -= chunk;
  }
}

void DwfZipWriter::end()
{
  if (!m_impl->memberOpen) return;
  // Cleared before the close, so that after a failed one neither finish() nor the destructor
  // closes the member again.
  m_impl->memberOpen = false;
  if (DwfMinizipLibrary::get().zipCloseFileInZip(m_impl->zip) != ZIP_OK)
    throw std::runtime_error("cannot close a member of the ZIP archive" + m_impl->reason());
}

const std::string& DwfZipWriter::finish()
{
  if (!m_impl->finished) {
    if (m_impl->memberOpen) end();
    m_impl->finished = true;
    const int result = DwfMinizipLibrary::get().zipClose(m_impl->zip, nullptr);
    // zipClose frees the handle even when it fails; null keeps the destructor from closing it
    // twice.
    m_impl->zip = nullptr;
    if (result != ZIP_OK) throw std::runtime_error("cannot finish the ZIP archive" + m_impl->reason());
  }
  return m_impl->memory.bytes;
}
