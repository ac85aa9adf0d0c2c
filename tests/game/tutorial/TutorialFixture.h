#pragma once
// The tutorial tests' fixture: "TutorialStep" and "FingerInfo" sections set from JSON text, a
// recorder of the script actions steps run ("rec" with its argument), the notes the manager posts,
// and pass-time in milliseconds, on the view tests' headless stage.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "FingerInfoFactory.h"
#include "GameNotes.h"
#include "TutorialProgressManager.h"
#include "TutorialProgressNotes.h"
#include "TutorialStep.h"
#include "ZOPlayerNotes.h"
#include "common/Lifetime.h"
#include "common/Notif/NC.h"
#include "core/ActionPerformer.h"
#include "core/ConfigurationSet.h"
#include "support/ConfigSections.h"
#include "support/FailureText.h"
#include "support/LogCapture.h"
#include "../core/GameFixture.h"
#include "ViewTestSupport.h"

namespace tutorialtest {

inline Vrn::Notif::NC<Vrn::Notif::Generic>& nc()
{
    return Vrn::Notif::NC<Vrn::Notif::Generic>::instance();
}

// What the recording actions saw, as "name:argument".
inline std::vector<std::string>& performed()
{
    static std::vector<std::string> log;
    return log;
}

// The recorders take the place of the game's actions of their names.
inline void registerRecorders()
{
    Vrn::ActionPerformer::ActionMap actions = Vrn::ActionPerformer::actions();
    for (const char* name : {"rec", "showModalFinger", "showPlayspaceFinger"})
        actions[name] = [name = std::string(name)](const std::string& argument) {
            performed().push_back(name + ":" + argument);
        };
    Vrn::ActionPerformer::testing::clearActions();
    Vrn::ActionPerformer::addActions(actions);
}

// Notes as they arrive, by name.
struct NoteLog : Vrn::Lifetime {
    NoteLog()
    {
        follow<Vrn::TutorialStepChangedNote>("changed");
        follow<Vrn::TutorialGroupCompleted>("groupCompleted");
        follow<Vrn::RemoveFingerModalNote>("removeModal");
    }
    ~NoteLog() { nc().unsubscribe(this); }
    template <class Note>
    void follow(const std::string& name)
    {
        nc().subscribe<Note>(Vrn::LifetimeCallback<void(const Note&)>(
            [name](NoteLog& self, const Note&) { self.names.push_back(name); }, *this));
    }
    int count(const std::string& name) const
    {
        int n = 0;
        for (const std::string& seen : names) n += seen == name;
        return n;
    }
    std::vector<std::string> names;
};

// On the view tests' headless stage, for the scheduler and view nodes.
class TutorialTest : public viewtest::ViewTest {
protected:
    void SetUp() override
    {
        ViewTest::SetUp();
        Vrn::TestSupport::testGame();
        registerRecorders();
        performed().clear();
    }
    void TearDown() override
    {
        manager.reset();
        Vrn::ConfigurationSet::getInstance().clear();
        Vrn::TutorialStepFactory::instance().reload();
        Vrn::FingerInfoFactory::instance().reload();
        ViewTest::TearDown();
    }
    // The step table (an object keyed by id) and a new manager.
    void steps(const std::string& json)
    {
        Vrn::TestSupport::setSection("TutorialStep", json);
        Vrn::TutorialStepFactory::instance().reload();
        manager = std::make_unique<Vrn::TutorialProgressManager>();
    }
    static void fingers(const std::string& json)
    {
        Vrn::TestSupport::setSection("FingerInfo", json);
        Vrn::FingerInfoFactory::instance().reload();
    }
    static void start(const std::string& id) { nc().post(Vrn::StartTutorialNote{id}); }
    static void pass(int64_t milliseconds) { nc().post(Vrn::PassTimeNote{milliseconds}); }
    std::string current() const
    {
        return manager->currentStep() ? manager->currentStep()->m_id : std::string("none");
    }

    std::unique_ptr<Vrn::TutorialProgressManager> manager;
    NoteLog notes;
    Vrn::TestSupport::LogCapture log;
};

}  // namespace tutorialtest
