#pragma once
// Push-notification permission of the local player: whether the platform authorised it, and when
// and how often the permission prompt was shown, within the limits of "PushPromptConfig".

#include <cstdint>
#include <functional>

namespace Vrn {

class PushAuthorizer {
public:
    // The local player's.
    static PushAuthorizer& local();

    bool isAuthorized() const { return m_authorized; }
    // The platform's answer.
    void setAuthorized(bool authorized) { m_authorized = authorized; }

    // Runs the callback at once when authorised or when no prompt may show; otherwise keeps it
    // for the prompt's answer and shows the prompt.
    void requestAuthorization(std::function<void()> callback);
    // Never prompted and the run number reached "defaultPromptSession", or prompted at least
    // "promptInterval" ago; both counts below their limits ("devicePromptLimit",
    // "totalPromptLimit"). Every value defaults to 0.
    bool canPrompt() const;
    // Records the time, counts the prompt and shows it.
    void showPrompt();
    // The prompt unless authorised, without the limits.
    void showPromptUnlessAuthorized();
    // The prompt's answer: the stored callback runs once.
    void onPromptAnswered(bool authorized);

    int32_t devicePromptCount() const { return m_devicePrompts; }
    int32_t totalPromptCount() const { return m_totalPrompts; }
    int64_t lastPromptTime() const { return m_lastPromptTime; }

    void reset();

private:
    bool m_authorized = false;
    int64_t m_lastPromptTime = 0;
    int32_t m_devicePrompts = 0;
    int32_t m_totalPrompts = 0;
    std::function<void()> m_callback;
};

}  // namespace Vrn
