#pragma once
// The main of a comparing benchmark program whose work needs an offscreen application and a state
// of its own (storage server, session, windows) made once before the run.
#include "bench/SpeedRatio.h"

#include <QApplication>
#include <QByteArray>

#include <functional>
#include <initializer_list>
#include <memory>

// Makes the state (then runs prepare, for what reads it), runs the benchmarks and prints the
// comparisons; windDown and the state's end come before the application's, so that the windows
// and servers the state holds go while it still stands.
template <typename State>
int RunOffscreenAndCompare(int argc, char** argv, std::unique_ptr<State>& state,
                           std::initializer_list<SpeedComparison> comparisons,
                           std::function<void()> const& prepare = {}, std::function<void()> const& windDown = {})
{
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication application(argc, argv);
  state = std::make_unique<State>();
  if (prepare)
    prepare();
  int const result = RunAndCompare(argc, argv, comparisons);
  if (windDown)
    windDown();
  state.reset();
  return result;
}
