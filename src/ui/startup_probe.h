#pragma once

class QWidget;

namespace veldora::ui {

// Start-up benchmark hook (bench/startup.sh). When the environment holds
// VELDORA_BENCH_QUIT_AFTER_FIRST_PAINT=1, waits for the window's first painted frame, writes
// one line to stderr and quits the application:
//   first-paint at-ns=<wall clock, ns since 1970> since-start-ms=<ms> peak-rss-kib=<KiB>
// at-ns lets the benchmark measure from its own launch time; since-start-ms (10 ms steps, from
// the process start time the kernel keeps) and peak-rss-kib are there on Linux only.
// Without the variable it does nothing. Call it once, before the window is shown.
void quitAfterFirstPaintIfAsked(QWidget& window);

}  // namespace veldora::ui
