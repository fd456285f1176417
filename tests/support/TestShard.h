#pragma once

// A share of a test program's tests, as its ctest run asks for it in VESK_TEST_SHARD
// ("<index>/<count>": every count-th test, from the index-th on), when no filter is given. It becomes
// the program's filter and leaves the environment, so that a test that runs the program again for
// one of its own tests (a second process) runs that test, whatever share the first one runs.
void SelectTestShard();
