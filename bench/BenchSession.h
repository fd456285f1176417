#pragma once
// The member jo signed in on a scratch Marlobase2 as the program's database, with the environment's
// folders in the scratch folder; optionally the service's requests go to a stand-in in plain HTTP.
#include "bench/Marlobase2Scratch.h"
#include "objects/model/SmartManager.h"

class BenchSession
{
public:
  static constexpr char kMember[] = "jo";
  static constexpr char kPassword[] = "s3cret";

  // name: the scratch folder's prefix; serviceAddress: the stand-in's "host:port", or none.
  explicit BenchSession(char const* name, char const* serviceAddress = nullptr);
  ~BenchSession();

  BenchSession(BenchSession const&) = delete;
  BenchSession& operator=(BenchSession const&) = delete;

  Marlobase2Scratch scratch;
  SmartManager session;

private:
  bool mUsesService;
};
