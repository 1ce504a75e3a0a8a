// The check of download addresses from the update answer: whatever it lets through, Qt's own URL
// parser (which opens the page) reads as https on the vendor's host, with no port and no user
// information; everything else becomes the default download page.
#include <QString>
#include <QUrl>
#include <cstdint>
#include <string>
#include <string_view>

#include "build_config.h"
#include "require.h"
#include "update/safe_url.h"

namespace {

using namespace veldora;

void requireVendorPage(const std::string& address) {
  const QUrl url(QString::fromStdString(address), QUrl::StrictMode);
  REQUIRE(url.isValid());
  REQUIRE(url.scheme() == QStringLiteral("https"));
  const QString domain = QString::fromLatin1(build::kSiteDomain).toLower();
  REQUIRE(url.host() == domain || url.host() == QStringLiteral("www.") + domain);
  REQUIRE(url.port() == -1);
  REQUIRE(url.userInfo().isEmpty());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view address(reinterpret_cast<const char*>(data), size);
  const std::string safe = update::SafeURL(address);
  REQUIRE(safe == address || safe == update::DefaultDownloadPage());
  requireVendorPage(safe);
  return 0;
}
