#pragma once

#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "temporary_folder.h"

// Child processes for the tests of files and of korvix-config as a program:
// limits, signals, standard streams, and an ordinary user where the tests run
// as root (as CI does), so that permissions mean what they mean for a user.
namespace korvix::test {

// The user and group "nobody": an ordinary user on every Debian system.
inline constexpr uid_t kOrdinaryUser = 65534;
inline constexpr gid_t kOrdinaryGroup = 65534;

inline bool runningAsRoot() {
    return ::geteuid() == 0;
}

// Lets the ordinary user of a child own a file or folder made by the test.
inline void giveToOrdinaryUser(const std::filesystem::path& path) {
    if (runningAsRoot()) {
        (void)::chown(path.c_str(), kOrdinaryUser, kOrdinaryGroup);
    }
}

// In a child about to do the work: drops root for the ordinary user.
inline void becomeOrdinaryUser() {
    if (runningAsRoot()) {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kOrdinaryGroup) != 0 ||
            ::setuid(kOrdinaryUser) != 0) {
            ::_exit(125);
        }
    }
}

// Runs body in a child process (as the ordinary user when asked) and returns
// the text it gives back, or "child failed" when it did not end normally.
inline std::string inChild(const std::function<std::string()>& body, bool asOrdinaryUser) {
    int channel[2];
    if (::pipe(channel) != 0) {
        return "no pipe";
    }
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(channel[0]);
        if (asOrdinaryUser) {
            becomeOrdinaryUser();
        }
        const std::string result = body();
        (void)!::write(channel[1], result.data(), result.size());
        ::_exit(0);
    }
    ::close(channel[1]);
    std::string result;
    char buffer[4096];
    for (ssize_t count; (count = ::read(channel[0], buffer, sizeof buffer)) > 0;) {
        result.append(buffer, static_cast<std::size_t>(count));
    }
    ::close(channel[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? result : "child failed";
}

// How korvix-config is started: its standard streams, limits and user.
struct ProgramStart {
    std::filesystem::path input;   // standard input; an empty file of the run if empty
    std::filesystem::path output;  // standard output; a file of the run if empty
    bool closeOutput = false;
    std::vector<std::pair<int, rlim_t>> limits;  // setrlimit before the program starts
    bool asOrdinaryUser = false;
    // Variables set in the program's environment.
    std::vector<std::pair<std::string, std::string>> environment;
    // A pseudo-terminal's side for the program: standard output and error both
    // go to it, in a session of its own (the caller closes its copy).
    int terminal = -1;
    // A program that runs korvix-config, with its words (found on the PATH).
    std::vector<std::string> runner;
};

inline ProgramStart inputFrom(const std::filesystem::path& file) {
    ProgramStart start;
    start.input = file;
    return start;
}

inline ProgramStart outputTo(const std::filesystem::path& file) {
    ProgramStart start;
    start.output = file;
    return start;
}

inline ProgramStart outputClosed() {
    ProgramStart start;
    start.closeOutput = true;
    return start;
}

inline ProgramStart limitedTo(int resource, rlim_t value) {
    ProgramStart start;
    start.limits = {{resource, value}};
    return start;
}

inline ProgramStart asOrdinaryUser() {
    ProgramStart start;
    start.asOrdinaryUser = true;
    return start;
}

// What a run of the program gave: exit status (or the signal that ended it)
// and its standard output and error.
struct ProgramRun {
    int status = -1;
    int signal = 0;
    std::string out;
    std::string err;
};

// A started korvix-config; wait() ends the run and collects what it wrote.
class RunningProgram {
public:
    RunningProgram(const std::vector<std::string>& words, const ProgramStart& start) {
        const std::filesystem::path out =
            start.output.empty() ? m_streams.path() / "out" : start.output;
        const std::filesystem::path err = m_streams.path() / "err";
        const std::filesystem::path in =
            start.input.empty() ? m_streams.path() / "in" : start.input;
        if (start.input.empty()) {
            std::ofstream(in, std::ios::binary).flush();
        }
        m_collectOutput = start.output.empty() && !start.closeOutput && start.terminal < 0;
        m_outPath = out;
        m_errPath = err;
        std::vector<std::string> arguments = start.runner;
        arguments.push_back(KORVIX_CONFIG_PROGRAM);
        arguments.insert(arguments.end(), words.begin(), words.end());
        m_pid = ::fork();
        if (m_pid != 0) {
            return;
        }
        const int inFile = ::open(in.c_str(), O_RDONLY);
        ::dup2(inFile, 0);
        if (start.terminal >= 0) {
            ::setsid();
            ::dup2(start.terminal, 1);
            ::dup2(start.terminal, 2);
        } else {
            const int errFile = ::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
            ::dup2(errFile, 2);
            if (start.closeOutput) {
                ::close(1);
            } else {
                const int outFile = ::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0666);
                ::dup2(outFile, 1);
            }
        }
        for (const auto& [resource, value] : start.limits) {
            const rlimit limit{value, value};
            ::setrlimit(resource, &limit);
        }
        for (const auto& [name, value] : start.environment) {
            ::setenv(name.c_str(), value.c_str(), 1);
        }
        if (start.asOrdinaryUser) {
            becomeOrdinaryUser();
        }
        std::vector<char*> argv;
        for (std::string& argument : arguments) {
            argv.push_back(argument.data());
        }
        argv.push_back(nullptr);
        ::execvp(argv[0], argv.data());
        ::_exit(127);
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    ~RunningProgram() {
        if (m_pid > 0 && !m_waited) {
            ::kill(m_pid, SIGKILL);
            wait();
        }
    }

    pid_t pid() const { return m_pid; }

    ProgramRun wait() {
        ProgramRun run;
        int status = 0;
        ::waitpid(m_pid, &status, 0);
        m_waited = true;
        run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        run.signal = WIFSIGNALED(status) ? WTERMSIG(status) : 0;
        run.out = m_collectOutput ? fileContents(m_outPath) : std::string();
        run.err = fileContents(m_errPath);
        return run;
    }

private:
    TemporaryFolder m_streams;
    std::filesystem::path m_outPath;
    std::filesystem::path m_errPath;
    bool m_collectOutput = true;
    pid_t m_pid = -1;
    bool m_waited = false;
};

inline ProgramRun runProgram(const std::vector<std::string>& words,
                             const ProgramStart& start = {}) {
    RunningProgram program(words, start);
    return program.wait();
}

}  // namespace korvix::test
