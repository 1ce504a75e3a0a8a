#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>

#include "settings/file_system.h"

namespace veldora::settings {
namespace {

int descriptor(FileHandle h) {
  return static_cast<int>(h);
}

bool isDirectory(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

ReadResult readOpenFile(int fd, std::size_t maxBytes) {
  struct stat st {};
  // A folder, a pipe or a device where the file belongs cannot be settings.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    return {ReadResult::Status::Failed, {}};
  }
  if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) {
    return {ReadResult::Status::TooLarge, {}};
  }
  ReadResult result{ReadResult::Status::Read, {}};
  result.Text.reserve(static_cast<std::size_t>(st.st_size));
  char buf[16384];
  for (;;) {
    // One byte past the limit tells a file that grew since fstat, without reading it all.
    const std::size_t wanted = std::min(sizeof buf, maxBytes + 1 - result.Text.size());
    const ssize_t n = ::read(fd, buf, wanted);
    if (n > 0) {
      result.Text.append(buf, static_cast<std::size_t>(n));
      if (result.Text.size() > maxBytes) {
        return {ReadResult::Status::TooLarge, {}};
      }
    } else if (n == 0) {
      return result;
    } else if (errno != EINTR) {
      return {ReadResult::Status::Failed, {}};
    }
  }
}

ReadResult readFile(const std::string& path, std::size_t maxBytes) {
  // Without O_NONBLOCK, opening a FIFO waits for a writer that may never come.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) {
    return {errno == ENOENT ? ReadResult::Status::Missing : ReadResult::Status::Failed, {}};
  }
  ReadResult result = readOpenFile(fd, maxBytes);
  ::close(fd);
  return result;
}

bool createDirectories(const std::string& dir) {
  if (dir.empty() || isDirectory(dir)) {
    return !dir.empty();
  }
  const auto slash = dir.find_last_of('/', dir.find_last_not_of('/'));
  if (slash != std::string::npos && slash > 0 && !createDirectories(dir.substr(0, slash))) {
    return false;
  }
  return (::mkdir(dir.c_str(), 0755) == 0 || errno == EEXIST) && isDirectory(dir);
}

std::vector<std::string> listNames(const std::string& dir) {
  std::vector<std::string> names;
  DIR* d = ::opendir(dir.c_str());
  if (d == nullptr) {
    return names;
  }
  while (const dirent* entry = ::readdir(d)) {
    names.emplace_back(entry->d_name);
  }
  ::closedir(d);
  return names;
}

CreateResult createExclusive(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
  if (fd < 0) {
    return {errno == EEXIST ? CreateResult::Status::Exists : CreateResult::Status::Failed, -1};
  }
  // The mode given to open is narrowed by the umask; owner-only must not depend on it.
  if (::fchmod(fd, 0600) != 0) {
    ::close(fd);
    ::unlink(path.c_str());
    return {CreateResult::Status::Failed, -1};
  }
  return {CreateResult::Status::Created, fd};
}

std::ptrdiff_t writeSome(FileHandle h, const char* data, std::size_t size) {
  for (;;) {
    const ssize_t n = ::write(descriptor(h), data, size);
    if (n >= 0 || errno != EINTR) {
      return n;
    }
  }
}

bool sync(FileHandle h) {
#ifdef __APPLE__
  // fsync on macOS stops at the drive's cache; F_FULLFSYNC reaches the medium.
  if (::fcntl(descriptor(h), F_FULLFSYNC) == 0) {
    return true;
  }
#endif
  return ::fsync(descriptor(h)) == 0;
}

MoveResult moveNoReplace(const std::string& from, const std::string& to) {
  // A hard link fails atomically when the target exists, which a check before rename cannot.
  if (::link(from.c_str(), to.c_str()) == 0) {
    if (::unlink(from.c_str()) == 0) {
      return MoveResult::Moved;
    }
    ::unlink(to.c_str());
    return MoveResult::Failed;
  }
  if (errno == EEXIST) {
    return MoveResult::TargetExists;
  }
  // File systems without hard links: check, then rename.
  struct stat st {};
  if (::lstat(to.c_str(), &st) == 0) {
    return MoveResult::TargetExists;
  }
  if (errno != ENOENT) {
    return MoveResult::Failed;
  }
  return ::rename(from.c_str(), to.c_str()) == 0 ? MoveResult::Moved : MoveResult::Failed;
}

bool syncDirectory(const std::string& dir) {
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) {
    return false;
  }
  const bool synced = ::fsync(fd) == 0;
  ::close(fd);
  return synced;
}

}  // namespace

FileSystem RealFileSystem() {
  return FileSystem{
      .ReadFile = readFile,
      .CreateDirectories = createDirectories,
      .ListNames = listNames,
      .CreateExclusive = createExclusive,
      .Write = writeSome,
      .Sync = sync,
      .Close = [](FileHandle h) { return ::close(descriptor(h)) == 0; },
      .Replace = [](const std::string& from,
                    const std::string& to) { return ::rename(from.c_str(), to.c_str()) == 0; },
      .MoveNoReplace = moveNoReplace,
      .SyncDirectory = syncDirectory,
      .Remove = [](const std::string& path) { return ::unlink(path.c_str()) == 0; },
      .ModifiedAt = LastWriteTime,
  };
}

char PathSeparator() {
  return '/';
}

}  // namespace veldora::settings
