#pragma once
// Member callbacks: copyable command objects binding an object and one of its member
// functions (optionally with a stored argument). Receivers keep a clone, call it when their
// event happens and delete it; lists of handlers find one to remove with equals.

#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

#include "common/DLog.h"

namespace Vrn {

namespace detail {
// Raises "Can't call Action without target and function", logged as from the given line of
// this header.
[[noreturn]] inline void raiseActionWithoutTarget(uint64_t line)
{
    const std::string message = Log::formatAssertion("Can't call Action without target and function", __FILE__, line);
    Log::raiseAssertion(message, __FILE__, line);
}
}  // namespace detail

template <class Ret>
class ActionWithReturnInterface {
public:
    // A heap copy (same target, function and stored argument), owned by the caller.
    virtual ActionWithReturnInterface* clone() const = 0;
    virtual Ret operator()() const { return call(); }
    virtual Ret call() const = 0;
    // Same class, target, stored argument and member function.
    virtual bool equals(const ActionWithReturnInterface& other) const = 0;
    // Null for a free-function action.
    virtual void* getTarget() const = 0;
    virtual ~ActionWithReturnInterface() = default;
    // The same call as a function (target, function and a copy of the argument captured).
    virtual std::function<Ret()> toFunction() const = 0;
};

template <class Owner, class Arg = void, class Ret = void>
class Action;

// A member function without argument; calling it without target or function is a failed check.
template <class Owner>
class Action<Owner, void, void> : public ActionWithReturnInterface<void> {
public:
    using Function = void (Owner::*)();

    Action(Owner* target, Function function) : m_target(target), m_function(function) {}

    Action* clone() const override { return new Action(*this); }
    void call() const override { invoke(m_target, m_function); }
    bool equals(const ActionWithReturnInterface<void>& other) const override
    {
        const auto* o = dynamic_cast<const Action*>(&other);
        return o && o->m_target == m_target && o->m_function == m_function;
    }
    void* getTarget() const override { return static_cast<void*>(m_target); }
    std::function<void()> toFunction() const override
    {
        return [target = m_target, function = m_function] { invoke(target, function); };
    }

private:
    static void invoke(Owner* target, Function function)
    {
        if (!target || !function) detail::raiseActionWithoutTarget(117);
        (target->*function)();
    }

    Owner* m_target;
    Function m_function;
};

// A member function called with a copy of the argument stored in the action.
template <class Owner, class Arg>
class Action<Owner, Arg, void> : public ActionWithReturnInterface<void> {
public:
    using Function = void (Owner::*)(Arg);

    Action(Owner* target, Function function, Arg argument)
        : m_target(target), m_argument(std::move(argument)), m_function(function)
    {
    }

    Action* clone() const override { return new Action(*this); }
    void call() const override { (m_target->*m_function)(m_argument); }
    bool equals(const ActionWithReturnInterface<void>& other) const override
    {
        const auto* o = dynamic_cast<const Action*>(&other);
        return o && o->m_target == m_target && o->m_argument == m_argument && o->m_function == m_function;
    }
    void* getTarget() const override { return static_cast<void*>(m_target); }
    std::function<void()> toFunction() const override
    {
        return [target = m_target, function = m_function, argument = m_argument] { (target->*function)(argument); };
    }

private:
    Owner* m_target;
    Arg m_argument;
    Function m_function;
};

// A free function called with a copy of the stored text; a null function does nothing.
template <>
class Action<void, std::string, void> : public ActionWithReturnInterface<void> {
public:
    using Function = void (*)(std::string);

    Action(Function function, std::string argument) : m_function(function), m_argument(std::move(argument)) {}

    Action* clone() const override { return new Action(*this); }
    void call() const override
    {
        if (m_function) m_function(m_argument);
    }
    bool equals(const ActionWithReturnInterface<void>& other) const override
    {
        const auto* o = dynamic_cast<const Action*>(&other);
        return o && o->m_function == m_function;
    }
    void* getTarget() const override { return nullptr; }
    std::function<void()> toFunction() const override
    {
        return [function = m_function, argument = m_argument] {
            if (function) function(argument);
        };
    }

private:
    Function m_function;
    std::string m_argument;
};

// A callback that receives its argument at call time.
template <class Param, class Ret>
class ActionWithParamBase {
public:
    virtual ActionWithParamBase* clone() const = 0;
    virtual Ret operator()(Param param) const { return call(param); }
    virtual Ret call(Param param) const = 0;
    virtual bool equals(const ActionWithParamBase& other) const = 0;
    virtual void* getTarget() const = 0;
    virtual ~ActionWithParamBase() = default;
};

template <class Owner, class Param, class Ret = void>
class ActionWithParam;

template <class Owner, class Param>
class ActionWithParam<Owner, Param, void> : public ActionWithParamBase<Param, void> {
public:
    using Function = void (Owner::*)(Param);

    ActionWithParam(Owner* target, Function function) : m_target(target), m_function(function) {}

    ActionWithParam* clone() const override { return new ActionWithParam(*this); }
    void call(Param param) const override { (m_target->*m_function)(std::forward<Param>(param)); }
    bool equals(const ActionWithParamBase<Param, void>& other) const override
    {
        const auto* o = dynamic_cast<const ActionWithParam*>(&other);
        return o && o->m_target == m_target && o->m_function == m_function;
    }
    void* getTarget() const override { return static_cast<void*>(m_target); }

private:
    Owner* m_target;
    Function m_function;
};

}  // namespace Vrn
