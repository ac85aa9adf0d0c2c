// The script manager on downloaded scripts and expressions: every chunk runs or fails as a
// script error, within the manager's instruction and memory limits, and leaves the state usable.

#include <string>

#include "common/Lua/LuaScriptManager.h"
#include "support/FuzzSupport.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Vrn::Fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(Vrn::Fuzz::text(data, size));
    Vrn::LuaScriptManager manager;
    (void)manager.executeString(text);
    (void)manager.evaluateNumber(text);
    (void)manager.evaluateBool(text);
    (void)manager.evaluateString(text);
    // Whatever the input did, the state still answers.
    const Vrn::LuaEvalResult sane = manager.evaluateNumber("1 + 1");
    if (!sane.success || sane.number != 2) Vrn::Fuzz::fail("the state no longer evaluates", text, "");
    return 0;
}
