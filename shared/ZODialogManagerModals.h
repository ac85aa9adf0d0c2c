#pragma once
// What the dialog manager's handlers share: making a modal under a shared pointer (in one block,
// or by adopting an object made with new) and handing it to the view-controller manager (pushed
// with no sound, or queued), and the stand-in screen for screens that are not built yet.

#include <cstdint>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "2d/Node.h"
#include "view/ViewController.h"

namespace Vrn {

// A screen whose class is not built yet: it keeps the class name and the constructor arguments
// (as printable texts, in order) and is shown like any modal, with an empty view.
class PendingScreenVC : public ViewController {
public:
    PendingScreenVC(std::string className, std::vector<std::string> arguments);

    const std::string& className() const { return m_className; }
    const std::vector<std::string>& arguments() const { return m_arguments; }

private:
    std::string m_className;
    std::vector<std::string> m_arguments;
};

namespace detail {

// Printable forms of constructor arguments: texts as they are, flags as "true"/"false",
// numbers in decimal, pointers as "null" or their address, callbacks as "callback"/"empty".
inline std::string describeArgument(const std::string& text) { return text; }
inline std::string describeArgument(const char* text) { return text ? text : "null"; }
inline std::string describeArgument(bool flag) { return flag ? "true" : "false"; }
// Declared together first, so that each form finds every other one.
template <class T>
std::string describeArgument(const std::function<T>& callback);
template <class T>
std::string describeArgument(const std::shared_ptr<T>& pointer);
template <class T>
std::string describeArgument(const std::weak_ptr<T>& pointer);
template <class T>
std::string describeArgument(const std::vector<T>& list);
template <class T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, int> = 0>
std::string describeArgument(T number);
template <class T>
std::string describeArgument(T* pointer);
template <class T, std::enable_if_t<std::is_enum_v<T>, int> = 0>
std::string describeArgument(T value);
template <class T, std::enable_if_t<std::is_class_v<T>, int> = 0>
std::string describeArgument(const T& object);

template <class T>
std::string describeArgument(const std::function<T>& callback)
{
    return callback ? "callback" : "empty";
}
template <class T>
std::string describeArgument(const std::shared_ptr<T>& pointer)
{
    return describeArgument(pointer.get());
}
template <class T>
std::string describeArgument(const std::weak_ptr<T>& pointer)
{
    return describeArgument(pointer.lock().get());
}
template <class T>
std::string describeArgument(const std::vector<T>& list)
{
    std::string text = "[";
    for (std::size_t i = 0; i < list.size(); ++i) text += (i ? "," : "") + describeArgument(list[i]);
    return text + "]";
}
template <class T, std::enable_if_t<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>, int>>
std::string describeArgument(T number)
{
    std::ostringstream out;
    out << +number;
    return out.str();
}
template <class T>
std::string describeArgument(T* pointer)
{
    if (!pointer) return "null";
    std::ostringstream out;
    out << static_cast<const void*>(pointer);
    return out.str();
}
template <class T, std::enable_if_t<std::is_enum_v<T>, int>>
std::string describeArgument(T value)
{
    return describeArgument(static_cast<std::underlying_type_t<T>>(value));
}
template <class T, std::enable_if_t<std::is_class_v<T>, int>>
std::string describeArgument(const T& object)
{
    return describeArgument(&object);
}

// The stand-in for a screen of the class name, made with these arguments.
template <class... Args>
std::shared_ptr<ViewController> pendingScreen(std::string className, const Args&... arguments)
{
    return std::make_shared<PendingScreenVC>(std::move(className),
                                             std::vector<std::string>{describeArgument(arguments)...});
}

// A modal in one block with its counts.
template <class T, class... Args>
std::shared_ptr<T> makeModal(Args&&... arguments)
{
    return std::make_shared<T>(std::forward<Args>(arguments)...);
}

// A modal made with new and adopted by a shared pointer of the owner class (the modal's own class
// by default); a failing count allocation deletes the modal first.
template <class T, class Owner = T, class... Args>
std::shared_ptr<Owner> adoptModal(Args&&... arguments)
{
    return std::shared_ptr<Owner>(new T(std::forward<Args>(arguments)...));
}

// Shows the modal on top at once (when the manager may), with no sound.
void pushModal(std::shared_ptr<ViewController> modal);
// Queues the modal at the back (or, for the letterbox, the front).
void queueModal(std::shared_ptr<ViewController> modal, bool atFront = false);

}  // namespace detail

}  // namespace Vrn
