// Runs the real program as a player or a script would, and keeps what it printed.
#pragma once
#include <sys/wait.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>

#include "support/test_world.h"

namespace vxtest {

struct RunResult {
  int status;
  std::string out, err;
};

// Runs `prefix program args`, with stdout and stderr kept apart; prefix may set the environment.
inline RunResult RunProgram(const std::string& program, const std::string& args, const std::string& prefix = "") {
  TempDir tmp;
  std::string errFile = tmp / "stderr.txt";
  std::string cmd = prefix + program + " " + args + " 2>" + errFile;
  RunResult r{};
  FILE* p = popen(cmd.c_str(), "r");
  std::array<char, 4096> buf{};
  size_t n;
  while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) r.out.append(buf.data(), n);
  int st = pclose(p);
  r.status = WIFEXITED(st) ? WEXITSTATUS(st) : -1;
  std::ifstream in(errFile);
  r.err.assign(std::istreambuf_iterator<char>(in), {});
  return r;
}

// The game built beside the tests.
inline RunResult Vexlor(const std::string& args) { return RunProgram(VEXLOR_BINARY, args); }

}  // namespace vxtest
