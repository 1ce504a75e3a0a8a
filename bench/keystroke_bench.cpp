// Keystroke and CO2 table benchmark: how long the user waits for an answer.
//
// Per calculator tab: 1,000 keystrokes into one of its entries, a digit and Backspace taking
// turns, each timed from sending the key to the end of the window's repaint: the key goes to
// the focused entry synchronously, then posted events are processed until a pass has painted
// something and a further pass paints nothing more. So every figure includes the recompute,
// the new result widgets, their layout and the paint of everything the keystroke changed.
// Widgets deleted later are deleted after the clock stops: the user sees the answer before.
// The nutrient calculator is timed twice: as it starts, and with its plan over weeks shown.
//
// The CO2 table: the settings switch between two ranges of 10,000 cells each and the time is
// taken from the settings change (saving, every listener, the table's refill) to the painted
// table, the table tab being shown.
//
// A bare line edit whose text a label repeats gives the floor of the same measurement.
//
// Run offscreen: QT_QPA_PLATFORM=offscreen keystroke_bench [keystrokes]

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "settings/settings.h"
#include "settings/store.h"
#include "ui/app.h"
#include "ui/entry.h"
#include "ui/resources.h"
#include "ui/run.h"

namespace {

using Clock = std::chrono::steady_clock;
using veldora::ui::App;

constexpr int kWarmUp = 20;
constexpr int kTableRuns = 50;

// Counts the paint events of the whole application.
class PaintWatch final : public QObject {
 public:
  int Paints = 0;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) {
      ++Paints;
    }
    return false;
  }
};

PaintWatch* watch = nullptr;

// Processes events until something was painted and a further pass paints nothing more.
void untilPainted() {
  const int before = watch->Paints;
  for (int guard = 0; watch->Paints == before && guard < 10000; ++guard) {
    QCoreApplication::processEvents();
  }
  for (int seen = -1; seen != watch->Paints;) {
    seen = watch->Paints;
    QCoreApplication::processEvents();
  }
}

double msSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

void cleanUp() {
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct Stats {
  double Median = 0;
  double P99 = 0;
  double Max = 0;
};

Stats stats(std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  const auto at = [&ms](double q) {
    return ms[std::min(ms.size() - 1,
                       static_cast<std::size_t>(q * static_cast<double>(ms.size())))];
  };
  return {at(0.5), at(0.99), ms.back()};
}

void report(const char* what, const std::vector<double>& ms, double medianTarget,
            double p99Target) {
  const Stats s = stats(ms);
  const bool ok = s.Median < medianTarget && (p99Target <= 0 || s.P99 < p99Target);
  std::printf("%-34s n=%-5zu median %6.2f ms  p99 %6.2f ms  max %6.2f ms  %s\n", what, ms.size(),
              s.Median, s.P99, s.Max, medianTarget > 0 ? (ok ? "ok" : "OVER TARGET") : "");
  std::fflush(stdout);
}

// Wall-clock times, and the processor time the program itself spent: on a machine shared with
// other work the second shows what the keystroke costs apart from the wait for a processor.
struct Timings {
  std::vector<double> Wall;
  std::vector<double> Cpu;
};

double cpuMs() {
  return 1000.0 * static_cast<double>(std::clock()) / CLOCKS_PER_SEC;
}

void report(const char* what, const Timings& t, double medianTarget, double p99Target) {
  report(what, t.Wall, medianTarget, p99Target);
  const Stats cpu = stats(t.Cpu);
  std::printf("%-34s processor time: median %6.2f ms  p99 %6.2f ms\n", "", cpu.Median, cpu.P99);
  std::fflush(stdout);
}

// A digit, then Backspace, alternating, at the end of the entry's text.
Timings typeInto(QLineEdit& entry, int keystrokes) {
  entry.setFocus();
  entry.end(false);
  untilPainted();
  cleanUp();
  Timings ms;
  ms.Wall.reserve(static_cast<std::size_t>(keystrokes));
  ms.Cpu.reserve(static_cast<std::size_t>(keystrokes));
  for (int i = 0; i < kWarmUp + keystrokes; ++i) {
    const Qt::Key key = i % 2 == 0 ? Qt::Key_5 : Qt::Key_Backspace;
    const double cpuStart = cpuMs();
    const auto start = Clock::now();
    QTest::keyClick(&entry, key);
    untilPainted();
    const double took = msSince(start);
    const double cpu = cpuMs() - cpuStart;
    cleanUp();
    if (i >= kWarmUp) {
      ms.Wall.push_back(took);
      ms.Cpu.push_back(cpu);
    }
  }
  return ms;
}

// The program's window on settings kept in memory, with its real tabs.
struct Window {
  veldora::settings::MemStore Store{dayInEnglish()};
  std::unique_ptr<App> A;

  static veldora::settings::Settings dayInEnglish() {
    veldora::settings::Settings s = veldora::settings::Defaults("en-GB");
    s.Theme = "day";
    return s;
  }

  Window() {
    A = veldora::ui::Start(Store, veldora::ui::AppParts{});
    A->Window()->activateWindow();
    untilPainted();
  }

  QTabWidget& tabs() { return *A->Window()->findChild<QTabWidget*>(QStringLiteral("tabs")); }

  // Shows the tab whose page has that name; null when the program has no such tab.
  QWidget* show(const char* name) {
    QWidget* page = tabs().findChild<QWidget*>(QLatin1String(name));
    if (page == nullptr || tabs().indexOf(page) < 0) {
      return nullptr;
    }
    tabs().setCurrentIndex(tabs().indexOf(page));
    untilPainted();
    cleanUp();
    return tabs().findChild<QWidget*>(QLatin1String(name));
  }
};

template <class W>
W* child(QWidget* parent, const char* name) {
  return parent == nullptr ? nullptr : parent->findChild<W*>(QLatin1String(name));
}

void retype(QLineEdit* entry, const char* text) {
  if (entry != nullptr) {
    entry->selectAll();
    QTest::keyClicks(entry, QLatin1String(text));
  }
}

// The benchmark times real answers only: says so when the form leaves a result out.
void expectShown(QWidget* tab, const char* result) {
  const auto* widget = child<QWidget>(tab, result);
  if (widget == nullptr || !widget->isVisibleTo(tab)) {
    std::printf("warning: the form shows no \"%s\"; figures below time a partial answer\n", result);
  }
}

void missing(const char* what, const char* why) {
  std::printf("%-34s skipped: %s\n", what, why);
  std::fflush(stdout);
}

// Four salts in a stock solution, the backwards dose on; typing into the first salt's mass.
void nutrients(Window& w, int keystrokes) {
  const char* what = "nutrients (4 salts, reverse on)";
  QWidget* tab = w.show("nutrientsTab");
  auto* add = child<QAbstractButton>(tab, "addSalt");
  if (tab == nullptr || add == nullptr) {
    return missing(what, "no nutrient calculator tab");
  }
  while (child<QWidget>(tab, "row3") == nullptr) {
    add->click();
    QCoreApplication::processEvents();
    cleanUp();
  }
  const char* masses[] = {"20", "3", "10", "15"};
  const int compounds[] = {0, 1, 2, 5};  // KNO3, KH2PO4, K2SO4, MgSO4·7H2O
  for (int r = 0; r < 4; ++r) {
    QWidget* row = child<QWidget>(tab, QStringLiteral("row%1").arg(r).toLatin1().constData());
    child<QComboBox>(row, "compound")->setCurrentIndex(compounds[r]);
    retype(child<QLineEdit>(row, "mass"), masses[r]);
  }
  if (auto* solution = child<QRadioButton>(tab, "modeSolution")) {
    solution->setChecked(true);
  }
  retype(child<QLineEdit>(tab, "finalVolume"), "500");
  child<QCheckBox>(tab, "reverseEnable")->setChecked(true);
  retype(child<QLineEdit>(tab, "current"), "5");
  retype(child<QLineEdit>(tab, "target"), "15");
  retype(child<QLineEdit>(tab, "delta"), "10");
  untilPainted();
  expectShown(tab, "stockCard");
  expectShown(tab, "reverseCard");
  report(what, typeInto(*child<QLineEdit>(child<QWidget>(tab, "row0"), "mass"), keystrokes), 8, 16);
}

// The same form with the plan over weeks on at its longest (7 doses a week for 26 weeks), so
// that each keystroke also redraws the chart and refills its table.
void nutrientsWithPlan(Window& w, int keystrokes) {
  const char* what = "nutrients with plan over weeks";
  QWidget* tab = w.show("nutrientsTab");
  auto* enable = child<QCheckBox>(tab, "planEnable");
  if (enable == nullptr || child<QWidget>(tab, "row3") == nullptr) {
    return missing(what, "no plan over weeks on the nutrient calculator");
  }
  enable->setChecked(true);
  retype(child<QLineEdit>(tab, "planDoses"), "7");
  retype(child<QLineEdit>(tab, "planWeeks"), "26");
  retype(child<QLineEdit>(tab, "planDose"), "10");
  untilPainted();
  expectShown(tab, "planChart");
  report(what, typeInto(*child<QLineEdit>(child<QWidget>(tab, "row0"), "mass"), keystrokes), 8, 16);
}

// A product label of five declared nutrients; typing into the dose.
void liquid(Window& w, int keystrokes) {
  const char* what = "liquid fertiliser";
  QWidget* tab = w.show("liquidTab");
  auto* dose = child<QLineEdit>(tab, "dose");
  if (dose == nullptr) {
    return missing(what, "no liquid fertiliser tab");
  }
  retype(child<QLineEdit>(tab, "n_no3"), "1.5");
  retype(child<QLineEdit>(tab, "p2o5"), "0.5");
  retype(child<QLineEdit>(tab, "k2o"), "3");
  retype(child<QLineEdit>(tab, "mg"), "0.8");
  retype(child<QLineEdit>(tab, "fe"), "0.1");
  retype(dose, "2");
  untilPainted();
  expectShown(tab, "adds");
  report(what, typeInto(*dose, keystrokes), 8, 16);
}

// pH and KH with their uncertainties and a target; typing into the KH (dKH).
void co2Calculator(Window& w, int keystrokes) {
  const char* what = "CO2 calculator";
  QWidget* tab = w.show("co2CalcTab");
  auto* kh = child<QLineEdit>(child<QWidget>(tab, "kh"), "dkh");
  if (kh == nullptr) {
    return missing(what, "no CO2 calculator tab");
  }
  retype(child<QLineEdit>(tab, "ph"), "6.8");
  retype(child<QLineEdit>(tab, "phPlus"), "0.1");
  retype(child<QLineEdit>(tab, "khPlus"), "0.5");
  retype(child<QLineEdit>(tab, "targetCO2"), "25");
  retype(child<QLineEdit>(child<QWidget>(tab, "targetKH"), "dkh"), "4");
  retype(kh, "4");
  untilPainted();
  expectShown(tab, "co2");
  expectShown(tab, "range");
  report(what, typeInto(*kh, keystrokes), 8, 16);
}

// Two ranges of 100 × 100 values within the model's domain, taking turns.
void co2Table(Window& w) {
  const char* what = "CO2 table, 10,000 cells";
  QWidget* tab = w.show("co2TableTab");
  auto* table = child<QTableView>(tab, "co2Table");
  if (table == nullptr) {
    return missing(what, "no CO2 table tab");
  }
  const veldora::domain::Range ph[] = {{4, 9.94, 0.06}, {5, 9.95, 0.05}};
  const veldora::domain::Range kh[] = {{0.4, 40, 0.4}, {0.3, 30, 0.3}};
  std::vector<double> ms;
  for (int i = 0; i < kWarmUp / 4 + kTableRuns; ++i) {
    veldora::settings::CO2Settings& co2 = w.A->Settings().CO2;
    co2.PH = ph[i % 2];
    co2.KH = kh[i % 2];
    const auto start = Clock::now();
    w.A->settingsChanged();
    untilPainted();
    const double took = msSince(start);
    cleanUp();
    if (table->model()->rowCount() * table->model()->columnCount() != 101 * 101) {
      return missing(what, "the grid was not built");
    }
    if (i >= kWarmUp / 4) {
      ms.push_back(took);
    }
  }
  report(what, ms, 25, 0);
}

// The floor: a line edit whose text a label repeats, in a window of the same size.
void baseline(int keystrokes) {
  QWidget window;
  window.resize(1220, 760);
  auto* column = new QVBoxLayout(&window);
  auto* entry = new QLineEdit(QStringLiteral("20"));
  auto* echo = new QLabel(entry->text());
  column->addWidget(entry);
  column->addWidget(echo);
  column->addStretch(1);
  QObject::connect(entry, &QLineEdit::textChanged, echo, &QLabel::setText);
  window.show();
  window.activateWindow();
  untilPainted();
  report("baseline (line edit + label)", typeInto(*entry, keystrokes), 0, 0);
}

}  // namespace

int main(int argc, char** argv) {
  QApplication application(argc, argv);
  veldora::ui::initResources();
  PaintWatch paints;
  watch = &paints;
  QApplication::instance()->installEventFilter(&paints);
  const int keystrokes = argc > 1 ? std::max(10, std::atoi(argv[1])) : 1000;

  std::printf(
      "keystroke -> painted, %d keystrokes per tab (targets: median < 8 ms, p99 < 16 ms; "
      "table < 25 ms)\n",
      keystrokes);
  baseline(keystrokes);
  Window w;
  nutrients(w, keystrokes);
  nutrientsWithPlan(w, keystrokes);
  liquid(w, keystrokes);
  co2Calculator(w, keystrokes);
  co2Table(w);
  return 0;
}
