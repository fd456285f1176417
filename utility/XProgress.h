#pragma once
#include "utility/CallBack.h"
#include "utility/XString.h"
#include "utility/XString2XStringMap.h"

#include <concepts>
#include <cstdint>

// The progress of a long operation: work done of a total (a percentage when the total is 100),
// and which step of a multi-step operation it is (-1 when there are no steps).
class XProgressInfo
{
public:
  explicit XProgressInfo(uint8_t percent = 0, int32_t processIndex = -1);
  XProgressInfo(XProgressInfo const&) = default;
  XProgressInfo& operator=(XProgressInfo const&) = default;
  virtual ~XProgressInfo();

  // 100 when the total is 0; never more than 100.
  uint8_t getPercentDone() const;
  void setPercentDone(uint8_t percent);
  void setRatio(uint32_t done, uint32_t total);
  void getRatio(uint32_t& done, uint32_t& total) const;
  void setProcessIndex(int32_t index) { processIndex = index; }
  int32_t getProcessIndex() const { return processIndex; }

private:
  uint32_t done;
  uint32_t total = 100;
  int32_t processIndex;
};

// Carries progress to a callback (whose argument is usually the current XProgressInfo), with
// named texts for the receiver and the least interval between two reports, which the reporting
// operation keeps to.
class XProgressReporter
{
public:
  XProgressReporter();
  XProgressReporter(CallBack::Function function, void const* argument);
  XProgressReporter(void* object, CallBack::Method method, void const* argument);
  template <std::derived_from<XObject> T>
  XProgressReporter(T* object, CallBack::Method method, void const* argument)
      : callback(object, method, argument)
  {
  }
  XProgressReporter(XProgressReporter const&) = delete;
  XProgressReporter& operator=(XProgressReporter const&) = delete;
  virtual ~XProgressReporter();

  void updateProgress() { callback.execute(); }
  void setArgument(void const* argument) { callback.setArgument(argument); }
  void const* getArgument() const { return callback.getArgument(); }
  XObject* getCallbackObject() const { return callback.getObject(); }
  // Milliseconds.
  void setInterval(uint32_t milliseconds) { interval = milliseconds; }
  uint32_t getInterval() const { return interval; }
  void set(char const* key, char const* value) { values.setAt(key, value); }
  // Empty when the key is absent.
  XString getValueFor(char const* key) const { return XString(values.lookup(key)); }

private:
  CallBack callback;
  XString2XStringMap values{127};
  uint32_t interval = 0;
};
