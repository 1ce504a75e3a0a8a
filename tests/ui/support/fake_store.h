#pragma once

#include <optional>
#include <vector>

#include "domain/errors.h"
#include "settings/store.h"

namespace veldora::ui::testing {

// A store whose load answer and save failures the test decides.
class FakeStore final : public settings::Store {
 public:
  explicit FakeStore(settings::LoadResult loaded) : Loaded(std::move(loaded)) {}

  settings::LoadResult Load() override { return Loaded; }
  std::expected<void, domain::Error> Save(const settings::Settings& s) override {
    Saves.push_back(s);
    if (SaveFails) {
      return std::unexpected(*SaveFails);
    }
    return {};
  }

  settings::LoadResult Loaded;
  std::optional<domain::Error> SaveFails;  // every save fails with it while set
  std::vector<settings::Settings> Saves;   // every attempt, failed ones too
};

}  // namespace veldora::ui::testing
