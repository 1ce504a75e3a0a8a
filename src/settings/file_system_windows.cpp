/*
 * Carries out the store's file operations through Win32 calls and std::filesystem. UTF-8 paths are
 * widened to UTF-16 before they reach the system, and names listed from a folder are turned back
 * into UTF-8. RealFileSystem gathers the functions into one table. A handle from CreateExclusive
 * travels through Write and Sync as an integer until the caller passes it to Close, while readFile
 * closes its own. Failures come back as a state, false, -1 or a shorter list.
 */
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "settings/file_system.h"

namespace veldora::settings {
namespace {

// Converts in two calls, the first measuring and the second filling. The size is passed
// explicitly, so no terminator is counted. Empty input returns early because MultiByteToWideChar
// treats a length of 0 as an error.
std::wstring wide(const std::string& utf8) {
  if (utf8.empty()) {
    return {};
  }
  const int size = static_cast<int>(utf8.size());
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
  // A failed measurement gives 0, so the result is then an empty string.
  std::wstring out(static_cast<std::size_t>(std::max(length, 0)), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, out.data(), length);
  return out;
}

std::string narrow(const std::u8string& utf8) {
  return std::string(utf8.begin(), utf8.end());
}

HANDLE handleOf(FileHandle h) {
  return reinterpret_cast<HANDLE>(h);
}

bool invalid(HANDLE h) {
  return h == INVALID_HANDLE_VALUE;
}

// Whether a path that could not be opened is simply absent: true unless something that is
// not a folder stands where one of its folders belongs ("not found" on Windows covers both).
bool absent(const std::string& path) {
  std::filesystem::path p(wide(path));
  std::error_code ec;
  while (p.has_relative_path() && p.has_parent_path() && p != p.parent_path()) {
    p = p.parent_path();
    const auto status = std::filesystem::status(p, ec);
    if (std::filesystem::exists(status)) {
      return std::filesystem::is_directory(status);
    }
  }
  return true;
}

// Borrows the handle; readFile closes it on every outcome. The size check refuses a large file
// before any of it is read, and the loop checks again as the text grows.
ReadResult readOpenFile(HANDLE h, std::size_t maxBytes) {
  // A pipe or a device where the file belongs cannot be settings.
  LARGE_INTEGER size{};
  if (GetFileType(h) != FILE_TYPE_DISK || !GetFileSizeEx(h, &size)) {
    return {ReadResult::Status::Failed, {}};
  }
  if (static_cast<unsigned long long>(size.QuadPart) > maxBytes) {
    return {ReadResult::Status::TooLarge, {}};
  }
  ReadResult result{ReadResult::Status::Read, {}};
  char buf[16384];
  // With maxBytes 100 and 100 bytes already read, wanted is 1: a byte that arrives makes 101 and
  // gives TooLarge, while n == 0 confirms the end of the file.
  for (;;) {
    // One byte past the limit tells a file that grew since it was measured.
    const auto wanted = static_cast<DWORD>(std::min(sizeof buf, maxBytes + 1 - result.Text.size()));
    DWORD n = 0;
    if (!::ReadFile(h, buf, wanted, &n, nullptr)) {
      return {ReadResult::Status::Failed, {}};
    }
    if (n == 0) {
      return result;
    }
    result.Text.append(buf, n);
    if (result.Text.size() > maxBytes) {
      return {ReadResult::Status::TooLarge, {}};
    }
  }
}

ReadResult readFile(const std::string& path, std::size_t maxBytes) {
  // Sharing read, write and delete lets other processes write, rename or remove the file while it
  // is open here. A folder cannot be opened with these flags, so it ends as Failed.
  const HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_READ,
                               FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                               OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (invalid(h)) {
    // Taken before anything else, since absent() makes system calls that can overwrite the last
    // error.
    const DWORD error = GetLastError();
    const bool missing =
        (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) && absent(path);
    return {missing ? ReadResult::Status::Missing : ReadResult::Status::Failed, {}};
  }
  ReadResult result = readOpenFile(h, maxBytes);
  CloseHandle(h);
  return result;
}

// Success is judged by whether the folder exists afterwards, so one that was already there, or
// that another process made meanwhile, counts too. The error_code overloads keep failures from
// throwing.
bool createDirectories(const std::string& dir) {
  std::error_code ec;
  const std::filesystem::path p(wide(dir));
  std::filesystem::create_directories(p, ec);
  return std::filesystem::is_directory(p, ec);
}

std::vector<std::string> listNames(const std::string& dir) {
  std::vector<std::string> names;
  std::error_code ec;
  // If the folder cannot be opened, ec ends the loop at once and the list is empty; an error
  // further on keeps the names gathered so far.
  for (std::filesystem::directory_iterator it(std::filesystem::path(wide(dir)), ec), end;
       !ec && it != end; it.increment(ec)) {
    names.push_back(narrow(it->path().filename().u8string()));
  }
  return names;
}

CreateResult createExclusive(const std::string& path) {
  // No sharing while it is written; the folder's inherited ACL keeps it the owner's.
  const HANDLE h = CreateFileW(wide(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                               FILE_ATTRIBUTE_NORMAL, nullptr);
  if (invalid(h)) {
    // CREATE_NEW tests for the name and creates the file in one step, so two instances cannot both
    // get it. Exists is kept apart from Failed because the store then tries another name.
    const DWORD error = GetLastError();
    const bool exists = error == ERROR_FILE_EXISTS || error == ERROR_ALREADY_EXISTS;
    return {exists ? CreateResult::Status::Exists : CreateResult::Status::Failed, -1};
  }
  return {CreateResult::Status::Created, reinterpret_cast<FileHandle>(h)};
}

std::ptrdiff_t writeSome(FileHandle h, const char* data, std::size_t size) {
  // WriteFile takes a 32-bit count, so a larger size must be cut before the cast. A 3 GiB request
  // writes at most 1 GiB, and the caller continues from the returned count.
  const DWORD chunk = static_cast<DWORD>(std::min<std::size_t>(size, 1u << 30));
  DWORD written = 0;
  if (!WriteFile(handleOf(h), data, chunk, &written, nullptr)) {
    return -1;
  }
  return static_cast<std::ptrdiff_t>(written);
}

MoveResult moveNoReplace(const std::string& from, const std::string& to) {
  // Without MOVEFILE_REPLACE_EXISTING the move itself fails when the target exists, so no separate
  // check is needed.
  if (MoveFileExW(wide(from).c_str(), wide(to).c_str(), MOVEFILE_WRITE_THROUGH)) {
    return MoveResult::Moved;
  }
  const DWORD error = GetLastError();
  return error == ERROR_ALREADY_EXISTS || error == ERROR_FILE_EXISTS ? MoveResult::TargetExists
                                                                     : MoveResult::Failed;
}

}  // namespace

FileSystem RealFileSystem() {
  // C++20 requires designated initializers to follow the order in which FileSystem declares its
  // members.
  return FileSystem{
      .ReadFile = readFile,
      .CreateDirectories = createDirectories,
      .ListNames = listNames,
      .CreateExclusive = createExclusive,
      .Write = writeSome,
      .Sync = [](FileHandle h) { return FlushFileBuffers(handleOf(h)) != 0; },
      .Close = [](FileHandle h) { return CloseHandle(handleOf(h)) != 0; },
      .Replace =
          [](const std::string& from, const std::string& to) {
            return MoveFileExW(wide(from).c_str(), wide(to).c_str(),
                               MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
          },
      .MoveNoReplace = moveNoReplace,
      // MOVEFILE_WRITE_THROUGH already waits until the rename is on the disk.
      .SyncDirectory = [](const std::string&) { return true; },
      .Remove = [](const std::string& path) { return DeleteFileW(wide(path).c_str()) != 0; },
      .ModifiedAt = LastWriteTime,
  };
}

char PathSeparator() {
  return '\\';
}

}  // namespace veldora::settings
