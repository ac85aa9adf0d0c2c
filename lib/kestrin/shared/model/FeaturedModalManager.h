#pragma once
// Featured modals: configured screens pushed in front of the player on demand, when a listed
// note is posted, or after some seconds of play. The manager owns one modal per configured id
// and keeps each modal's play-time and occurrence counts for the save document.

#include <cstdint>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "common/JsonMap.h"
#include "common/Lifetime.h"
#include "common/NeededWantedInterface.h"

namespace KestrinMessages {
class FeaturedModal;
class FeaturedModalProgress;
class FeaturedModalManager;
}  // namespace KestrinMessages

namespace Vrn {

// Play seconds toward a modal's self-showing and how often it was shown.
class FeaturedModalProgress {
public:
    static std::shared_ptr<FeaturedModalProgress> create(const std::string& modalId);
    virtual ~FeaturedModalProgress() = default;

    virtual void save(KestrinMessages::FeaturedModalProgress& msg) const;
    virtual void load(const KestrinMessages::FeaturedModalProgress& msg);

    // Reads "requiredAmount" (numbers only) and "maxOccurrences".
    void readConfig(const JsonMap& config);
    // Adds play seconds; true once the count passes the required amount.
    bool addAmount(int64_t seconds);
    bool canOccur() const;
    void markOccurred();

    const std::string& getModalId() const { return _modalId; }
    int64_t getCompletedCount() const { return _completedCount; }
    int64_t getRequiredAmount() const { return _requiredAmount; }
    int32_t getOccurrences() const { return _occurrences; }
    int32_t getMaxOccurrences() const { return _maxOccurrences; }

protected:
    explicit FeaturedModalProgress(std::string modalId) : _modalId(std::move(modalId)) {}

    std::string _modalId;
    int64_t _completedCount = -1;
    int64_t _requiredAmount = -1;
    int32_t _occurrences = 0;
    int32_t _maxOccurrences = -1;
};

// The model side of one featured modal: its configuration and progress. The view layer's modal
// derives from it and presents itself in present().
class FeaturedModalModel {
public:
    explicit FeaturedModalModel(const JsonMap& config);
    virtual ~FeaturedModalModel() = default;

    // The current player allows it (interaction kind 11) and it has occurrences left.
    virtual bool canShow();
    // Counts the occurrence, then presents the modal.
    virtual void show();
    // Play seconds; shows the modal (without asking canShow) once they pass the required amount.
    virtual void addPlayTime(int64_t seconds);
    virtual void saveProgress(KestrinMessages::FeaturedModal& msg) const;
    virtual void loadProgress(const KestrinMessages::FeaturedModal& msg);
    // Adds the layout and image files of the modal.
    virtual void collectFiles(std::set<std::string>& files) const;

    const std::string& getModalId() const { return _modalId; }
    const JsonMap& getConfig() const { return _config; }
    FeaturedModalProgress& getProgress() const { return *_progress; }

protected:
    // Runs the modal's actions or puts it on screen.
    virtual void present() = 0;

    JsonMap _config;
    std::string _modalId;
    std::shared_ptr<FeaturedModalProgress> _progress;
};

// Made by the game: builds the modal of one configuration.
class FeaturedModalFactory {
public:
    virtual ~FeaturedModalFactory() = default;
    virtual std::shared_ptr<FeaturedModalModel> createModal(const JsonMap& config) = 0;
};

class FeaturedModalManager : public NeededWantedInterface {
public:
    static FeaturedModalManager& getInstance();

    void addNeededFiles(std::set<std::string>& needed) override;
    void addWantedFiles(std::set<std::string>& wanted) override;
    void configReady() override;
    ~FeaturedModalManager() override;

    // Ownership passes; a previous factory is destroyed.
    void setModalFactory(FeaturedModalFactory* factory);
    void refresh();
    std::vector<std::shared_ptr<FeaturedModalModel>> getFeaturedModals();
    void showFeaturedModals();
    void onMessage(const std::string& name);
    void stopListening();
    // A new modal (with a new progress) for the id or the promotion; empty when none.
    std::shared_ptr<FeaturedModalModel> modalForId(const std::string& modalId);
    std::shared_ptr<FeaturedModalModel> modalForTimedPromo(const std::string& promoId);
    void passTime(double seconds);
    void save(KestrinMessages::FeaturedModalManager& msg) const;
    void load(const KestrinMessages::FeaturedModalManager& msg);

    const std::map<std::string, std::shared_ptr<FeaturedModalModel>>& modals() const { return _featuredModals; }
    const JsonArray& shownConfigs() const { return _shownConfigs; }

    FeaturedModalManager();
    FeaturedModalManager(const FeaturedModalManager&) = delete;
    FeaturedModalManager& operator=(const FeaturedModalManager&) = delete;

    const Lifetime& lifetime() const { return _lifetime; }

private:
    // The held modal; fatal when there is none.
    const std::shared_ptr<FeaturedModalModel>& modalAt(const std::string& modalId);

    Lifetime _lifetime;
    std::unique_ptr<FeaturedModalFactory> _modalFactory;
    JsonArray _modalConfigs;
    JsonArray _shownConfigs;
    std::vector<std::string> _forceNeededIds;
    std::map<std::string, std::shared_ptr<FeaturedModalModel>> _featuredModals;
    double _pendingSeconds = 0.0;
};

}  // namespace Vrn
