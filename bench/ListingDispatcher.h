#pragma once
// A dispatcher of the bench member whose session answers every request with one listing, so that
// a refresh that asks the service for a list takes the benchmark's own without a post office.
#include "bench/BenchSession.h"
#include "session/Dispatcher.h"
#include "utility/XString.h"

#include <string>
#include <utility>

class ListingDispatcher : public Dispatcher
{
public:
  ListingDispatcher(SmartManager& db, std::string listing)
    : Dispatcher(db, BenchSession::kMember, BenchSession::kPassword), listing(std::move(listing))
  {
  }

  void callServerFunction(char const*, XString& answer) override { answer = listing.c_str(); }

private:
  std::string listing;
};
