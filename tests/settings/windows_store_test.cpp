// The store on the Windows file system: what another program holding a file open does to a
// save, and the configuration folder under %APPDATA%.

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <gtest/gtest.h>
#include <windows.h>

#include <filesystem>
#include <map>

#include "settings/codec.h"
#include "settings/store.h"
#include "test_support.h"

namespace veldora::settings {
namespace {

using domain::Code;
using testing::Names;
using testing::ReadFile;
using testing::WriteFile;

// A file held open by another program (an editor, a backup tool, a virus scanner) that lets
// others do only what `share` allows.
class HeldOpen {
 public:
  HeldOpen(const std::string& path, DWORD share)
      : handle_(CreateFileW(std::filesystem::path(path).c_str(), GENERIC_READ, share, nullptr,
                            OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr)) {}
  ~HeldOpen() { Release(); }
  HeldOpen(const HeldOpen&) = delete;
  HeldOpen& operator=(const HeldOpen&) = delete;

  bool Held() const { return handle_ != INVALID_HANDLE_VALUE; }
  void Release() {
    if (Held()) {
      CloseHandle(handle_);
      handle_ = INVALID_HANDLE_VALUE;
    }
  }

 private:
  HANDLE handle_;
};

class WindowsStoreTest : public ::testing::Test {
 protected:
  JSONStore store(FileSystem fs = RealFileSystem()) {
    return JSONStore(path_, "en-GB", std::move(fs), std::chrono::system_clock::now);
  }

  testing::TempDir dir_;
  std::string path_ = dir_ / "settings.json";
  const std::string oldText_ = Encode(Defaults("en-GB"));
};

TEST_F(WindowsStoreTest, AFileThatCannotBeReplacedFailsTheSaveAndStaysAsItWas) {
  WriteFile(path_, oldText_);
  JSONStore s = store();
  ASSERT_EQ(s.Load().Err, std::nullopt);

  Settings changed = Defaults("en-GB");
  changed.Theme = "night";
  HeldOpen other(path_, FILE_SHARE_READ | FILE_SHARE_WRITE);  // but not FILE_SHARE_DELETE
  ASSERT_TRUE(other.Held());
  const auto saved = s.Save(changed);
  ASSERT_FALSE(saved.has_value());
  EXPECT_EQ(saved.error(), domain::MakeError(Code::StorageUnavailable));
  other.Release();
  EXPECT_EQ(Names(dir_.Path()), std::set<std::string>{"settings.json"});
  EXPECT_EQ(ReadFile(path_), oldText_);

  ASSERT_TRUE(s.Save(changed).has_value()) << "the next save, once the file is free, succeeds";
  EXPECT_EQ(ReadFile(path_), Encode(changed));
}

// The file of a running save is shut to every other program until it is complete, as the
// owner-only mode does elsewhere.
TEST_F(WindowsStoreTest, NoOtherProgramCanOpenTheTemporaryFileWhileItIsWritten) {
  bool checked = false;
  FileSystem fs = RealFileSystem();
  fs.Write = [&, real = fs.Write](FileHandle h, const char* data, std::size_t size) {
    for (const std::string& name : Names(dir_.Path())) {
      if (name.starts_with("settings-")) {
        HeldOpen reader(dir_ / name, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE);
        const DWORD error = GetLastError();
        EXPECT_FALSE(reader.Held()) << name;
        EXPECT_EQ(error, static_cast<DWORD>(ERROR_SHARING_VIOLATION)) << name;
        checked = true;
      }
    }
    return real(h, data, size);
  };
  ASSERT_TRUE(store(fs).Save(Defaults("en-GB")).has_value());
  EXPECT_TRUE(checked);
}

// Windows' form of a file without read permission: one that another program holds shut.
TEST_F(WindowsStoreTest, AFileHeldShutRunsOnDefaultsWithoutSavingAndIsNotMovedAside) {
  WriteFile(path_, "abc");
  HeldOpen other(path_, 0);
  ASSERT_TRUE(other.Held());
  JSONStore s = store();
  const LoadResult loaded = s.Load();
  EXPECT_EQ(loaded.Settings, Defaults("en-GB"));
  EXPECT_EQ(loaded.Report, (LoadReport{.BackupPath = "", .ReadOnly = true}));
  EXPECT_EQ(loaded.Err, domain::MakeError(Code::StorageUnavailable));
  EXPECT_FALSE(s.Save(loaded.Settings).has_value());
  other.Release();
  EXPECT_EQ(Names(dir_.Path()), std::set<std::string>{"settings.json"});
  EXPECT_EQ(ReadFile(path_), "abc");
}

TEST(WindowsDefaultPath, IsTheRoamingApplicationDataFolder) {
  struct Case {
    std::optional<std::string> AppData;
    std::optional<std::string> Path;  // nullopt: no configuration folder
  };
  const Case cases[] = {
      {R"(C:\Users\Ana\AppData\Roaming)",
       R"(C:\Users\Ana\AppData\Roaming\Lumora.NET\settings.json)"},
      {R"(C:\Users\Ana\AppData\Roaming\)",
       R"(C:\Users\Ana\AppData\Roaming\Lumora.NET\settings.json)"},
      {R"(\\server\profiles\ana/)", R"(\\server\profiles\ana/Lumora.NET\settings.json)"},
      {"", std::nullopt},
      {std::nullopt, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto path = DefaultPath([&](const char* name) -> std::optional<std::string> {
      // HOME and XDG_CONFIG_HOME mean nothing on Windows, even when some tool sets them.
      return std::string_view(name) == "APPDATA" ? c.AppData : std::string("C:\\elsewhere");
    });
    if (c.Path) {
      EXPECT_EQ(path, *c.Path);
    } else {
      ASSERT_FALSE(path.has_value()) << *path;
      EXPECT_EQ(path.error(), domain::MakeError(Code::StorageUnavailable));
    }
  }
}

// A user name outside the ANSI code page must reach the path intact, as UTF-8.
TEST(WindowsDefaultPath, ReadsTheEnvironmentInUnicode) {
  const wchar_t* old = _wgetenv(L"APPDATA");
  const std::wstring saved = old != nullptr ? old : L"";
  ASSERT_EQ(_wputenv_s(L"APPDATA", L"C:\\Users\\\u017Dana \u6C34\\AppData\\Roaming"), 0);
  const auto path = DefaultPath();
  _wputenv_s(L"APPDATA", saved.c_str());
  EXPECT_EQ(path,
            "C:\\Users\\\xC5\xBD"
            "ana \xE6\xB0\xB4\\AppData\\Roaming\\Lumora.NET\\settings.json");
}

}  // namespace
}  // namespace veldora::settings
