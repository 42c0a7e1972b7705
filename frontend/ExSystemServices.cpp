// ExSystemServices: the host's system services.
#include "frontend/ExSystemServices.h"

#include <cerrno>
#include <cstring>
#include <vector>

#include "frontend/text_utf8.h"
#include "platform/fs/fs_query.h"
#include "platform/nls/code_pages.h"
#include "platform/text/utf8.h"
#include "runtime/OdCodePageMapper.h"
#include "runtime/OdErrorContext.h"
#include "runtime/OdError_FileException.h"
#include "runtime/OdRxObjectImpl.h"
#include "runtime/OdStreamBuf.h"

namespace
{
std::string hostPath(const OdString& name)
{
  std::string path;
  platform::utf16ToUtf8(name.c_str(), size_t(name.getLength()), path);
  return path;
}

// A write that failed: "File write error" with the file's name and the system's reason
// ("No space left on device").
class ExWriteErrorContext : public OdErrorContext
{
public:
  ExWriteErrorContext(const OdString& fileName, int error) : m_fileName(fileName), m_error(error) {}
  OdString description() const override
  {
    OdString text = odErrorMessageText(eFileWriteError) + OD_T(": \"") + m_fileName + OD_T("\"");
    if (m_error) text += OD_T(": ") + from_utf8(std::strerror(m_error));
    return text;
  }
  OdResult code() const override { return eFileWriteError; }

private:
  OdString m_fileName;
  int m_error;
};

[[noreturn]] void throwWriteError(const OdString& fileName, int error)
{
  throw OdError(OdRxObjectImpl<ExWriteErrorContext>::createObject(fileName, error).get());
}

// A stream over an open file. Reads go through a window of the file; writes collect in
// one run of consecutive bytes that goes to the file before any other access.
class ExFileStream : public OdStreamBuf
{
public:
  ExFileStream(int fd, const OdString& name, bool readable, bool writable, OdUInt32 shareMode)
    : m_fd(fd), m_name(name), m_readable(readable), m_writable(writable), m_shareMode(shareMode)
  {
    OdInt64 size = fs_query_size_of(fd);
    m_length = size < 0 ? 0 : OdUInt64(size);
  }

  ~ExFileStream() override
  {
    // A write that fails here cannot be reported; callers that must know flush first
    // through a seek (every seek flushes) or truncate.
    if (m_pending.size() > 0) fs_query_write_at(m_fd, m_pending.data(), m_pending.size(), OdInt64(m_pendingStart));
    fs_query_close(m_fd);
  }

  OdString fileName() override { return m_name; }
  bool isEof() override { return m_position >= m_length; }
  OdUInt64 tell() override { return m_position; }
  OdUInt64 length() override { return m_length; }

  OdUInt64 seek(OdInt64 offset, OdInt32 origin) override
  {
    OdUInt64 target;
    switch (origin) {
      case kOdSeekFromStart: target = OdUInt64(offset); break;
      case kOdSeekFromCurrent: target = m_position + OdUInt64(offset); break;
      case kOdSeekFromEnd: target = m_length + OdUInt64(offset); break;
      default: throw OdError(eInvalidInput);
    }
    if (target > m_length) throw OdError(eUnexpectedEndOfFile);
    // Writers end with a seek before they close the stream: the buffered bytes go to the file
    // here, where a failed write can still reach them.
    flush();
    m_position = target;
    return target;
  }

  void truncate() override
  {
    if (!m_writable) throw OdError(eNotOpenedForWrite);
    flush();
    if (fs_query_truncate(m_fd, OdInt64(m_position)) != 0) throwWriteError(m_name, errno);
    m_length = m_position;
    m_windowLength = 0;
  }

  OdUInt8 getByte() override
  {
    if (m_position >= m_windowStart && m_position < m_windowStart + m_windowLength && m_pending.empty())
      return m_window[size_t(m_position++ - m_windowStart)];
    OdUInt8 value;
    getBytes(&value, 1);
    return value;
  }

  void getBytes(void* buffer, OdUInt32 count) override
  {
    if (count == 0) return;
    if (!m_readable) throw OdError(eNotOpenedForRead);
    if (m_position + count > m_length) throw OdError(eUnexpectedEndOfFile);
    flush();
    OdUInt8* out = static_cast<OdUInt8*>(buffer);
    if (m_position >= m_windowStart && m_position + count <= m_windowStart + m_windowLength) {
      std::memcpy(out, m_window.data() + (m_position - m_windowStart), count);
    } else if (count >= kWindow) {
      if (fs_query_read_at(m_fd, out, count, OdInt64(m_position)) != OdInt64(count)) throw OdError(eFileAccessError);
    } else {
      m_window.resize(kWindow);
      OdInt64 got = fs_query_read_at(m_fd, m_window.data(), kWindow, OdInt64(m_position));
      if (got < OdInt64(count)) throw OdError(eFileAccessError);
      m_windowStart = m_position;
      m_windowLength = OdUInt64(got);
      std::memcpy(out, m_window.data(), count);
    }
    m_position += count;
  }

  void putByte(OdUInt8 value) override { putBytes(&value, 1); }

  void putBytes(const void* buffer, OdUInt32 count) override
  {
    if (count == 0) return;
    if (!m_writable) throw OdError(eNotOpenedForWrite);
    const OdUInt8* in = static_cast<const OdUInt8*>(buffer);
    bool follows = !m_pending.empty() && m_position == m_pendingStart + m_pending.size();
    if (!follows || m_pending.size() + count > kWindow) flush();
    if (count >= kWindow) {
      if (fs_query_write_at(m_fd, in, count, OdInt64(m_position)) != 0) throwWriteError(m_name, errno);
    } else {
      if (m_pending.empty()) m_pendingStart = m_position;
      m_pending.insert(m_pending.end(), in, in + count);
    }
    // What the read window holds of this range is stale now.
    if (m_position < m_windowStart + m_windowLength && m_position + count > m_windowStart) m_windowLength = 0;
    m_position += count;
    if (m_position > m_length) m_length = m_position;
  }

  OdUInt32 getShareMode() override { return m_shareMode; }

private:
  static const OdUInt32 kWindow = 65536;

  void flush()
  {
    if (m_pending.empty()) return;
    int result = fs_query_write_at(m_fd, m_pending.data(), m_pending.size(), OdInt64(m_pendingStart));
    const int error = errno;
    m_pending.clear();
    if (result != 0) throwWriteError(m_name, error);
  }

  int m_fd;
  OdString m_name;
  bool m_readable;
  bool m_writable;
  OdUInt32 m_shareMode;
  OdUInt64 m_position = 0;
  OdUInt64 m_length = 0;
  std::vector<OdUInt8> m_window;  // file bytes from m_windowStart
  OdUInt64 m_windowStart = 0;
  OdUInt64 m_windowLength = 0;
  std::vector<OdUInt8> m_pending;  // bytes to write at m_pendingStart
  OdUInt64 m_pendingStart = 0;
};

std::uint32_t accessFlags(int accessMode)
{
  std::uint32_t mode = std::uint32_t(accessMode);
  std::uint32_t flags = mode & (kFsAccessRead | kFsAccessWrite);
  if (mode & 4) flags |= kFsAccessRead;
  if (mode & 2) flags |= kFsAccessWrite;
  return flags;
}
}  // namespace

ExSystemServices::ExSystemServices(int codePage) : m_codePage(codePage)
{
  if (m_codePage < 0) m_codePage = OdCodePageMapper::idFromWindowsCodePage(platform::nlsAnsiCodePage());
}

ExSystemServices::~ExSystemServices() = default;

OdStreamBufPtr ExSystemServices::openFileStream(const OdString& fileName, OdUInt32 access, OdUInt32 shareMode,
                                                OdUInt32 creationDisposition)
{
  if (fileName.isEmpty()) throw OdError(eNoFilename);
  bool writable = (access & kFsAccessWrite) != 0;
  bool readable = !writable || (access & kFsAccessRead) != 0;
  std::uint32_t openAccess = writable ? (access & (kFsAccessRead | kFsAccessWrite)) : kFsAccessRead;
  int fd = fs_query_open(hostPath(fileName).c_str(), openAccess, int(creationDisposition));
  if (fd < 0) throw OdError_CantOpenFile(fileName);
  OdStreamBufPtr stream = OdRxObjectImpl<ExFileStream, OdStreamBuf>::createObject(fd, fileName, readable, writable,
                                                                                   shareMode);
  if (stream.isNull()) {
    fs_query_close(fd);
    throw OdError(eOutOfMemory);
  }
  return stream;
}

bool ExSystemServices::fileAccessible(const OdString& fileName, int accessMode)
{
  if (fileName.isEmpty()) return false;
  return fs_query_accessible(hostPath(fileName).c_str(), accessFlags(accessMode));
}

OdInt64 ExSystemServices::fileCreationTime(const OdString& fileName)
{
  return fs_query_creation_time(hostPath(fileName).c_str());
}

OdInt64 ExSystemServices::fileModificationTime(const OdString& fileName)
{
  return fs_query_modification_time(hostPath(fileName).c_str());
}

OdInt64 ExSystemServices::fileLength(const OdString& fileName)
{
  return fs_query_size(hostPath(fileName).c_str());
}

OdString ExSystemServices::messageText(OdResult code, va_list* args)
{
  const OdChar* text = odResultMessage(code);
  OdString result;
  if (!text) {
    result.format(kOdUnknownMessageFormat, int(code));
  } else if (!args) {
    result = text;
  } else {
    va_list copy;
    va_copy(copy, *args);
    result.formatV(text, copy);
    va_end(copy);
  }
  return result;
}

int ExSystemServices::systemCodePage() const
{
  return m_codePage;
}

int ExSystemServices::hostQueryA() const
{
  return 3;
}

int ExSystemServices::hostQueryB() const
{
  return 3;
}
