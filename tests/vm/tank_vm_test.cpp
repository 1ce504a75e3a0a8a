#include "vm/tank_vm.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>

namespace veldora::vm {
namespace {

constexpr double kLitersPerImpGal = 4.54609;

// Writes four decimals with a decimal comma, as a Croatian window does.
std::string croatianPlain(double value) {
  char text[64];
  std::snprintf(text, sizeof text, "%.4f", value);
  std::string out = text;
  out.replace(out.find('.'), 1, ",");
  return out;
}

TankVM startedWith(const char* gallonSetting) {
  settings::Settings s = settings::Defaults("en-GB");
  s.Gallon = gallonSetting;
  return NewTankVM(s);
}

TEST(TankVM, StartsAtHundredLitresInTheSettingsGallonUnit) {
  const TankVM us = startedWith("US");
  EXPECT_EQ(us.Unit, "US_gal");
  EXPECT_EQ(us.Source, "L");
  EXPECT_EQ(us.Raw, "100");
  EXPECT_EQ(us.SelectedID, "");
  EXPECT_EQ(us.Liters().value(), 100);
  EXPECT_EQ(startedWith("Imperial").Unit, "Imperial_gal");
}

TEST(TankVM, GallonsTypedAreKeptWhenTheUnitChanges) {
  TankVM tank = startedWith("US");
  tank.SetGallons("10");
  EXPECT_EQ(tank.Source, "US_gal");
  EXPECT_NEAR(tank.Liters().value(), 37.85411784, 1e-9);
  EXPECT_NEAR(tank.Gallons().value(), 10, 1e-12);

  tank.SetUnit("Imperial_gal", croatianPlain);
  EXPECT_EQ(tank.Raw, "37,8541");
  EXPECT_EQ(tank.Source, "L");
  EXPECT_EQ(tank.Unit, "Imperial_gal");
  EXPECT_NEAR(tank.Gallons().value(), 8.327, 1e-3);

  // Now typed in imperial gallons.
  tank.SetGallons("2");
  EXPECT_NEAR(tank.Liters().value(), 2 * kLitersPerImpGal, 1e-9);
}

TEST(TankVM, SetUnitLeavesALitreTextAlone) {
  TankVM tank = startedWith("US");
  tank.Select({"sample", "Cube", 12.5});
  bool formatted = false;
  tank.SetUnit("Imperial_gal", [&](double) {
    formatted = true;
    return std::string("wrong");
  });
  EXPECT_FALSE(formatted);
  EXPECT_EQ(tank.Raw, "12.5");
  EXPECT_EQ(tank.SelectedID, "sample");
  EXPECT_NEAR(tank.Gallons().value(), 12.5 / kLitersPerImpGal, 1e-12);
}

TEST(TankVM, SetUnitKeepsAnUnreadableGallonText) {
  TankVM tank = startedWith("US");
  tank.SetGallons("abc");
  tank.SetUnit("Imperial_gal", croatianPlain);
  EXPECT_EQ(tank.Raw, "abc");
  EXPECT_EQ(tank.Source, "US_gal");
  EXPECT_EQ(tank.Unit, "Imperial_gal");
}

TEST(TankVM, SelectTakesTheSavedVolumeWithAPoint) {
  TankVM tank = startedWith("US");
  tank.SetGallons("10");
  tank.Select({"t1", "Shrimp", 57.5});
  EXPECT_EQ(tank.SelectedID, "t1");
  EXPECT_EQ(tank.Source, "L");
  EXPECT_EQ(tank.Raw, "57.5");
  EXPECT_EQ(tank.Liters().value(), 57.5);

  tank.Select({"t2", "Odd", 0.1 + 0.2});
  EXPECT_EQ(tank.Liters().value(), 0.1 + 0.2);

  tank.SetLiters("80");
  EXPECT_EQ(tank.SelectedID, "");
  tank.Select({"t2", "Odd", 40});
  tank.SetGallons("5");
  EXPECT_EQ(tank.SelectedID, "");
}

TEST(TankVM, RejectsVolumesThatAreNotPositive) {
  struct Case {
    const char* Source;
    const char* Raw;
    const char* Unit;
    const char* Liters;   // text form of the failure of Liters
    const char* Gallons;  // and of Gallons
  };
  const Case cases[] = {
      {"L", "0", "US_gal", "INVALID_VOLUME (tank_l)", "INVALID_VOLUME (tank_l)"},
      {"L", "-5", "US_gal", "INVALID_VOLUME (tank_l)", "INVALID_VOLUME (tank_l)"},
      {"L", "", "US_gal", "INVALID_NUMBER (tank_l)", "INVALID_NUMBER (tank_l)"},
      {"L", "1,2.3", "US_gal", "AMBIGUOUS_NUMBER (tank_l)", "AMBIGUOUS_NUMBER (tank_l)"},
      {"US_gal", "-0", "US_gal", "INVALID_VOLUME (tank_l)", "INVALID_VOLUME (tank_l)"},
      {"gal", "10", "US_gal", "INVALID_VOLUME (tank_l)", "INVALID_VOLUME (tank_l)"},
      {"L", "10", "us_gal", "", "INVALID_VOLUME (unit)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Raw << " " << c.Source << " in " << c.Unit);
    TankVM tank;
    tank.Source = c.Source;
    tank.Raw = c.Raw;
    tank.Unit = c.Unit;
    auto liters = tank.Liters();
    EXPECT_EQ(liters ? "" : liters.error().Text(), c.Liters);
    auto gallons = tank.Gallons();
    ASSERT_FALSE(gallons.has_value());
    EXPECT_EQ(gallons.error().Text(), c.Gallons);
  }
}

TEST(TankVM, AnOverflowingGallonFigureIsNoVolume) {
  TankVM tank;
  tank.Unit = "Imperial_gal";
  tank.SetGallons("1" + std::string(308, '0'));
  auto liters = tank.Liters();
  ASSERT_FALSE(liters.has_value());
  EXPECT_EQ(liters.error().Text(), "INVALID_VOLUME (tank_l)");
}

}  // namespace
}  // namespace veldora::vm
