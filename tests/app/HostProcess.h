#pragma once
// The host program as a child process: its standard error goes to a file, and it is waited for
// with a time limit (killed when it overruns).

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace Vrn::TestSupport {

class HostProcess {
public:
    // Starts the program with the arguments; the log goes to logFile. With a user, the program
    // runs as that user (and its group), so that permission bits hold even for a root test.
    HostProcess(const std::vector<std::string>& args, std::filesystem::path logFile,
                std::optional<uid_t> user = std::nullopt);
    ~HostProcess();
    HostProcess(const HostProcess&) = delete;
    HostProcess& operator=(const HostProcess&) = delete;

    // The exit status, or -1 when it had to be killed after the limit (or died by a signal).
    int wait(std::chrono::milliseconds limit);
    // The largest resident size the program reached, in KiB (known once wait returned).
    long peakMemoryKb() const { return m_peakMemoryKb; }
    // Sends a signal to the running child.
    void signal(int number);
    // The log so far.
    std::string log() const;
    // Waits until the log holds the text, the child ends or the limit passes.
    bool waitForLog(const std::string& text, std::chrono::milliseconds limit);

    static std::string programPath();

private:
    std::filesystem::path m_logFile;
    int m_pid = -1;
    long m_peakMemoryKb = 0;
};

}  // namespace Vrn::TestSupport
