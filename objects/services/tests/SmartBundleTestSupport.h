#pragma once
// Persistent classes and a session fixture of the bundles' tests.
#include "objects/model/SmartManager.h"
#include "objects/model/SmartObject.h"
#include "objects/services/SmartBundle.h"
#include "objects/services/SyncedBundle.h"
#include "platform/odb/tests/OdbServer.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>

// A bundled item with two numbers that initialize resets.
class BundleTestItem : public SmartObject
{
  SMART_CLASS(BundleTestItem, SmartObject)

public:
  static std::atomic<int> initialized;
  void initialize() override
  {
    ++initialized;
    number = 0;
    extra = 0;
  }

  uint32_t number = 0;
  uint32_t extra = 0;
};

// A bundle that counts the children it makes.
class CountingBundle : public SmartBundle
{
  SMART_CLASS_MEMBERS(CountingBundle, SmartBundle)

public:
  CountingBundle() : SmartBundle(BundleTestItem::GetType(), self_class) {}
  explicit CountingBundle(class_descriptor& descriptor) : SmartBundle(descriptor) {}
  CountingBundle(object_handle* handle, class_descriptor& descriptor, size_t n)
    : SmartBundle(handle, descriptor, n)
  {
  }

  xcptref<SmartObject> newChild(char const* name) override
  {
    ++made;
    return SmartBundle::newChild(name);
  }

  uint32_t made = 0;
};

// A synchronised bundle of BundleTestItems whose children are named by their "Number", as the
// bundles that are transferred block by block name them.
class NumberedBundle : public SyncedBundle
{
  SMART_CLASS_MEMBERS(NumberedBundle, SyncedBundle)

public:
  NumberedBundle() : SyncedBundle(BundleTestItem::GetType(), self_class) {}
  explicit NumberedBundle(class_descriptor& descriptor) : SyncedBundle(descriptor) {}
  NumberedBundle(object_handle* handle, class_descriptor& descriptor, size_t n)
    : SyncedBundle(handle, descriptor, n)
  {
  }

  XString getNameForChild(xcptref<SmartObject> child) const override;
};

// A session on a real storage server.
class BundleSessionTest : public ::testing::Test
{
protected:
  void SetUp() override { session.connect(server.configPath().c_str(), false, nullptr); }

  OdbServer server;
  SmartManager session;
};
