#pragma once
// Persistent classes for the object-model tests, declared with the class pattern.
#include "objects/model/SmartObject.h"
#include "objects/model/SmartString.h"

#include <atomic>
#include <cstdint>

// A field of every kind that a class can declare, arrays included.
class TestRecord : public SmartObject
{
  SMART_CLASS(TestRecord, SmartObject)

public:
  static std::atomic<int> destroyed;
  ~TestRecord() override { ++destroyed; }

  uint64_t u64 = 0;
  int64_t s64 = 0;
  uint32_t u32 = 0;
  int32_t s32 = 0;
  uint16_t u16 = 0;
  int16_t s16 = 0;
  uint8_t u8 = 0;
  int8_t s8 = 0;
  float f = 0;
  double d = 0;
  bool flag = false;

  uint64_t u64s[2] = {};
  int64_t s64s[2] = {};
  uint32_t u32s[2] = {};
  int32_t scores[3] = {};
  uint16_t u16s[2] = {};
  int16_t s16s[2] = {};
  uint8_t u8s[2] = {};
  int8_t s8s[2] = {};
  char title[16] = {};
  float fs[2] = {};
  double ds[2] = {};

  SmartString note;
  SmartString lines[3];
  xcptref<SmartObject> link;
  xcptref<TestRecord> pair[2];
  SmartStringList list;

  uint32_t state = 0;
  uint16_t phase = 0;
  uint8_t status = 0;
};

// A subclass that adds one field; its descriptor lists only that one.
class TestSubRecord : public TestRecord
{
  SMART_CLASS(TestSubRecord, TestRecord)

public:
  int32_t extra = 0;
};

// A class that cannot be created by name and adds no field.
class TestHidden : public SmartObject
{
  SMART_CLASS_WITHOUT_FACTORY(TestHidden, SmartObject)
};
