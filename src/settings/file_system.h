#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace veldora::settings {

// An open file: a descriptor on POSIX, a HANDLE on Windows.
using FileHandle = std::intptr_t;

struct ReadResult {
  // TooLarge: the file holds more than the bytes asked for; none of it is returned.
  enum class Status { Read, Missing, TooLarge, Failed };
  Status State = Status::Failed;
  std::string Text;
};

struct CreateResult {
  enum class Status { Created, Exists, Failed };
  Status State = Status::Failed;
  FileHandle Handle = -1;
};

enum class MoveResult { Moved, TargetExists, Failed };

// The file operations the settings store needs, as replaceable functions: tests start from
// RealFileSystem() and swap one to make it fail. Paths are UTF-8.
struct FileSystem {
  // The whole file if it holds at most maxBytes, never reading more than one byte past them;
  // Missing only when the file (not a folder above it) does not exist; Failed for anything but
  // a regular file, without waiting on it (a FIFO with no writer, a device).
  std::function<ReadResult(const std::string& path, std::size_t maxBytes)> ReadFile;
  // The folder and its missing parents (rwxr-xr-x); true if it exists afterwards.
  std::function<bool(const std::string& dir)> CreateDirectories;
  // Names (not paths) of the entries of a folder; empty when it cannot be listed.
  std::function<std::vector<std::string>(const std::string& dir)> ListNames;
  // A new file that did not exist before, readable and writable by the owner only.
  std::function<CreateResult(const std::string& path)> CreateExclusive;
  // Bytes written, at most size, or -1. Interrupted calls are retried inside.
  std::function<std::ptrdiff_t(FileHandle, const char* data, std::size_t size)> Write;
  // Forces the file's data to the disk.
  std::function<bool(FileHandle)> Sync;
  std::function<bool(FileHandle)> Close;
  // Puts from in place of to in one step, replacing it.
  std::function<bool(const std::string& from, const std::string& to)> Replace;
  // Renames from to to only if to does not exist yet; never overwrites.
  std::function<MoveResult(const std::string& from, const std::string& to)> MoveNoReplace;
  // Makes a rename inside the folder durable.
  std::function<bool(const std::string& dir)> SyncDirectory;
  std::function<bool(const std::string& path)> Remove;
  // When the file's content was last written; nullopt when that cannot be read.
  std::function<std::optional<std::chrono::system_clock::time_point>(const std::string& path)>
      ModifiedAt;
};

// The last write time of a file through the standard library; serves both systems.
std::optional<std::chrono::system_clock::time_point> LastWriteTime(const std::string& path);

// The operating system's file system (POSIX, or Win32 on Windows).
FileSystem RealFileSystem();

// The system's separator between a folder and a name.
char PathSeparator();

}  // namespace veldora::settings
