#include "vm/water_vm.h"

#include "domain/water.h"
#include "vm/fields.h"

namespace veldora::vm {

using domain::Error;

namespace {

// A failed computation shows no partial results.
WaterView failed(Error error, int row) {
  WaterView view;
  view.Err = std::move(error);
  view.ErrRow = row;
  return view;
}

MixView failed(Error error) {
  MixView view;
  view.Err = std::move(error);
  return view;
}

}  // namespace

WaterView WaterVM::Compute() const {
  auto percent = Parse(PercentText, "fraction");
  if (!percent) {
    return failed(percent.error(), -1);
  }
  // The range of the percentage is checked by the change itself, so an unreadable row comes
  // first.
  const double fraction = *percent / 100;
  WaterView view;
  for (std::size_t i = 0; i < kWaterRows; ++i) {
    const int row = static_cast<int>(i);
    auto now = ParseConcentration(Now[i], "current");
    if (!now) {
      return failed(now.error(), row);
    }
    auto fresh = ParseConcentration(New[i], "target");
    if (!fresh) {
      return failed(fresh.error(), row);
    }
    auto after = domain::WaterChange(*now, *fresh, fraction);
    if (!after) {
      return failed(after.error(), -1);
    }
    view.After[i] = *after;
  }
  return view;
}

MixView MixVM::Compute() const {
  auto a = required(AText, "volume_a");
  if (!a) {
    return failed(a.error());
  }
  auto b = required(BText, "volume_b");
  if (!b) {
    return failed(b.error());
  }
  auto target = required(TargetText, "target");
  if (!target) {
    return failed(target.error());
  }
  // Without a total the ratio is computed for one litre and no volumes are shown.
  const bool hasTotal = !IsBlank(TotalText);
  double total = 1;
  if (hasTotal) {
    auto parsed = Parse(TotalText, "total_l");
    if (!parsed) {
      return failed(parsed.error());
    }
    total = *parsed;
  }
  auto mix = domain::MixTarget(*a, *b, *target, total);
  if (!mix) {
    return failed(mix.error());
  }
  MixView view;
  view.FractionA = mix->FractionA;
  if (hasTotal) {
    view.HasVolumes = true;
    view.VolumeAL = mix->VolumeA;
    view.VolumeBL = mix->VolumeB;
  }
  return view;
}

}  // namespace veldora::vm
