// Starts a program with its input from /dev/null and its output and error output into one file (or
// its output where nothing can be written).
#pragma once

#include <fcntl.h>
#include <spawn.h>
#include <unistd.h>

#include <string>
#include <vector>

extern char** environ;

namespace testsupport {

// Where the program's standard output goes: into the file with its error output, to a device that is
// always full, or nowhere (closed).
enum class StandardOutput { IntoFile, Full, Closed };

// `args` (the program's path first) run with `environment` (the test's own when null); the process
// id, or -1 when it could not start.
inline pid_t spawnWithOutput(std::vector<std::string> args, const std::string& outputPath,
                             char* const* environment = nullptr,
                             StandardOutput standardOutput = StandardOutput::IntoFile) {
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  if (standardOutput == StandardOutput::IntoFile)
    posix_spawn_file_actions_adddup2(&actions, STDERR_FILENO, STDOUT_FILENO);
  if (standardOutput == StandardOutput::Full)
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/full", O_WRONLY, 0);
  if (standardOutput == StandardOutput::Closed) posix_spawn_file_actions_addclose(&actions, STDOUT_FILENO);
  pid_t pid = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environment ? environment : environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

}  // namespace testsupport
