/*
 * Keeps settings in memory only: the first Load without any stores Croatian defaults, and Save
 * replaces whatever is held.
 */
#include "settings/store.h"

namespace veldora::settings {

LoadResult MemStore::Load() {
  if (!S) {
    S = Defaults("hr-HR");
  }
  return LoadResult{.Settings = *S, .Report = {}, .Err = std::nullopt};
}

std::expected<void, domain::Error> MemStore::Save(const Settings& s) {
  S = s;
  return {};
}

}  // namespace veldora::settings
