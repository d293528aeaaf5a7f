/*
 * Starts a program directly, without a shell, and hands back its exit status, its signal and its
 * two output streams as a ToolRun. Each run goes through run_program, which sends the streams to
 * temporary files and reads them once the program has ended. run_panelhost chooses the build from
 * the environment and, under Wine, translates paths on the way in and on the way out. The
 * remaining functions build paths for the tests and compare two outputs line by line.
 */
#include "run_tool.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iostream>
#include <iterator>
#include <sstream>

#include "windows_paths.h"

extern char** environ;

namespace tool_tests {
namespace {

std::string read_all(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// What Wine prints when its client cannot talk to the wine server: the
// program's own code never got to run, or never got to finish.
bool wine_failed_itself(const ToolRun& run) {
    // A program that could not be started has signal 0 and does not count here, so it is not run
    // again.
    return run.signal != 0 || run.err.find("wine client error:") != std::string::npos;
}

const char* windows_exe() {
    const char* exe = std::getenv("PANELHOST_WINDOWS_EXE");
    // A variable that is set but empty counts as unset.
    return exe && *exe ? exe : nullptr;
}

}  // namespace

bool under_wine() {
    return windows_exe() != nullptr;
}

ToolRun run_linux_panelhost(const std::vector<std::string>& arguments) {
    return run_program(PANELHOST_BINARY, arguments);
}

ToolRun run_panelhost(const std::vector<std::string>& arguments) {
    if (!under_wine()) return run_linux_panelhost(arguments);
    // Wine takes the program as its first argument. Words such as "list" or "--json" do not start
    // with a slash and pass unchanged.
    std::vector<std::string> command = {windows_path(windows_exe())};
    for (const std::string& a : arguments) command.push_back(windows_path(a));
    ToolRun run = run_program("wine", command);
    // Three runs at most, counting the first. Only the last result is kept, even if it failed too.
    for (int again = 0; wine_failed_itself(run) && again < 2; ++again) {
        std::cerr << "(wine failed on its own; run again)\n";
        run = run_program("wine", command);
    }
    run.out = linux_paths_in(run.out);
    run.err = linux_paths_in(run.err);
    return run;
}

ToolRun run_program(const std::string& program, const std::vector<std::string>& arguments,
                    const std::string& folder) {
    // mkostemp writes the chosen name over the X's, so these must be writable arrays; the same
    // names serve later for reading and unlinking.
    char out_path[] = "/tmp/panelhost_outXXXXXX";
    char err_path[] = "/tmp/panelhost_errXXXXXX";
    // Close-on-exec, so that the program inherits only its standard streams.
    const int out_fd = mkostemp(out_path, O_CLOEXEC);
    const int err_fd = mkostemp(err_path, O_CLOEXEC);
    ToolRun run;
    if (out_fd < 0 || err_fd < 0) return run;

    std::vector<char*> argv;
    // The argument vector wants writable char pointers, hence the copies, which must stay
    // unchanged until the spawn.
    std::string binary = program;
    argv.push_back(binary.data());
    std::vector<std::string> copies = arguments;
    for (std::string& a : copies) argv.push_back(a.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    // A descriptor made by dup2 is not close-on-exec, so 1 and 2 survive the exec while the
    // originals close.
    posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
    posix_spawn_file_actions_adddup2(&actions, err_fd, 2);
    // This happens in the child; the test's own working folder stays as it is.
    if (!folder.empty()) posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
    pid_t pid = 0;
    std::string abnormal;  // why the program did not exit, for the test's message
    // posix_spawnp returns the error number instead of setting errno.
    if (const int failed =
            posix_spawnp(&pid, binary.c_str(), &actions, nullptr, argv.data(), environ);
        failed == 0) {
        int wait_status = 0;
        // A signal arriving in this process can interrupt the wait, which is then repeated.
        while (waitpid(pid, &wait_status, 0) < 0 && errno == EINTR) {
        }
        if (WIFEXITED(wait_status)) run.status = WEXITSTATUS(wait_status);
        if (WIFSIGNALED(wait_status)) {
            run.signal = WTERMSIG(wait_status);
            abnormal = "\n(" + program + " was killed by signal " +
                       std::to_string(run.signal) + ")\n";
        }
    } else {
        abnormal = "\n(" + program + " could not be started: " + std::strerror(failed) + ")\n";
    }
    posix_spawn_file_actions_destroy(&actions);
    close(out_fd);
    close(err_fd);
    // Opened afresh by name, so reading starts at the first byte; the descriptors above share
    // their offset with the child.
    run.out = read_all(out_path);
    run.err = read_all(err_path) + abnormal;
    unlink(out_path);
    unlink(err_path);
    // Said here too, for the tests that check only the status.
    if (!abnormal.empty()) std::cerr << abnormal;
    return run;
}

std::string dist_folder() {
    if (!under_wine()) return GAUGE_DIST_DIR;
    const std::string exe = windows_exe();
    return exe.substr(0, exe.rfind('/'));
}

std::string dist_file(const std::string& name) {
    return dist_folder() + "/" + name;
}

std::string source_file(const std::string& relative) {
    return std::string(GAUGE_SOURCE_DIR) + "/" + relative;
}

std::string fixture_file(const std::string& name) {
    return std::string(GAUGE_FIXTURE_DIR) + "/" + name;
}

std::string first_difference(const std::string& a, const std::string& b, const std::string& name_a,
                             const std::string& name_b) {
    const std::size_t width = std::max(name_a.size(), name_b.size()) + 1;
    // Pads after the colon so both lines start in one column: "first" gets two spaces, "second"
    // one.
    const auto label = [width](const std::string& name) {
        return name + ":" + std::string(width - name.size(), ' ');
    };
    std::istringstream in_a(a), in_b(b);
    std::string line_a, line_b;
    for (int line = 1;; ++line) {
        const bool more_a = bool(std::getline(in_a, line_a));
        const bool more_b = bool(std::getline(in_b, line_b));
        if (!more_a && !more_b) return "";
        if (line_a != line_b || more_a != more_b)
            return "line " + std::to_string(line) + ":\n  " + label(name_a) +
                   (more_a ? line_a : "(end)") + "\n  " + label(name_b) +
                   (more_b ? line_b : "(end)");
    }
}

}  // namespace tool_tests
