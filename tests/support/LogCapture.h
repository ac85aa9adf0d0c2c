#pragma once
// Captures the lines the log writes, in order, for the lifetime of the object.

#include <string>
#include <vector>

namespace Vrn::TestSupport {

class LogCapture {
public:
    LogCapture();   // also resets the log filter and the main-thread mark
    ~LogCapture();  // restores the previous console writer
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<std::string>& lines() const;
    void clear();
    // True when some line contains the text.
    bool contains(const std::string& text) const;
};

// How often content errors of the format were reported so far in this process.
int contentErrors(const std::string& format);

}  // namespace Vrn::TestSupport
