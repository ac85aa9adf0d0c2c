#pragma once
// The caller's file and line, taken as a default argument (the compilers' builtins; the standard
// header's form is not available with every compiler the project builds with).

namespace Vrn {

class SourceLocation {
public:
    static constexpr SourceLocation current(const char* file = __builtin_FILE(), unsigned line = __builtin_LINE())
    {
        return SourceLocation(file, line);
    }

    constexpr const char* file_name() const { return m_file; }
    constexpr unsigned line() const { return m_line; }

private:
    constexpr SourceLocation(const char* file, unsigned line) : m_file(file), m_line(line) {}

    const char* m_file;
    unsigned m_line;
};

}  // namespace Vrn
