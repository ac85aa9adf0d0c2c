#pragma once
// Identity aliases: proofs of who the player is (this device, its child-safe variant, the
// platform's game-centre account), kept across runs in the user defaults and the keychain, and
// the store that logs the player in with one (first contact asks the server for the player id)
// and links or unlinks further aliases. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "common/Action.h"
#include "common/JsonMap.h"
#include "core/ServerApi.h"

namespace Vrn {

// Asks the server for the player id of an alias (first contact).
class FirstContactProxy : public ServerApi {
public:
    using ResultFunction = std::function<void(const JsonMap&)>;

    FirstContactProxy() = default;
    void getOrCreatePlayerId(const std::string& type, const std::string& identifier, ResultFunction result);

private:
    void onReply(WebRequestHandler* handler);

    ResultFunction m_result;
};

namespace Identity {

class Alias;
// Called with null on success, or with a std::string* holding the error text.
using StoreCallback = ActionWithParamBase<void*, void>;
using ValidationCallback = ActionWithParamBase<Alias*, void>;

class Alias {
public:
    virtual ~Alias();
    virtual JsonMap toJson() const;
    virtual void fromJson(const JsonMap& record);
    virtual std::string getType() const = 0;
    virtual std::shared_ptr<Alias> clone() const = 0;
    // Keeps the completion and calls it once the alias is validated.
    virtual void validate(std::shared_ptr<ValidationCallback> completion) = 0;
    virtual bool isValid() const = 0;
    virtual void clear() = 0;
    // Drops the kept completion without calling it.
    virtual void cancelValidation();

    const std::string& getIdentifier() const { return m_identifier; }
    void setIdentifier(const std::string& identifier) { m_identifier = identifier; }
    const std::string& getDisplayName() const { return m_displayName; }
    const std::string& getErrorText() const { return m_errorText; }

    // MD5 hex of the alias salts around the identifier.
    static std::string hashIdentifier(const std::string& identifier);

protected:
    // Calls the kept completion once (taken out of its slot first).
    void completeValidation();

    std::string m_identifier;
    std::string m_displayName;
    std::string m_errorText;
    std::shared_ptr<ValidationCallback> m_completion;
};

// This device: MD5 hex of the device id; validates at once.
class DeviceAlias : public Alias {
public:
    DeviceAlias();
    std::string getType() const override { return "device"; }
    std::shared_ptr<Alias> clone() const override;
    void validate(std::shared_ptr<ValidationCallback> completion) override;
    bool isValid() const override { return !m_identifier.empty(); }
    void clear() override { m_identifier.clear(); }
    static const char* label() { return "Guest"; }
};

// The child-safe variant: "cop+" and the MD5 hex of the per-device salt and the device id.
class CoppaDeviceAlias : public Alias {
public:
    CoppaDeviceAlias();
    std::string getType() const override { return "coppa"; }
    std::shared_ptr<Alias> clone() const override;
    void validate(std::shared_ptr<ValidationCallback> completion) override;
    bool isValid() const override { return !m_identifier.empty(); }
    void clear() override { m_identifier.clear(); }
    static const char* label() { return "Visitor"; }

    // The per-device salt: user default "coppaSaltId", else the keychain entry, else a new one
    // kept in the keychain; the user default is filled when it was empty.
    static std::string coppaSalt();

private:
    std::string m_salt;
};

class AliasStore {
public:
    enum Operation { Login = 0, Link = 1, Unlink = 3 };
    using Factory = std::function<std::shared_ptr<Alias>()>;

    // The keychain of the platform; empty entries keep nothing.
    struct Services {
        std::function<std::string(const std::string& key)> getKeychainString;
        std::function<void(const std::string& key, const std::string& value)> setKeychainString;
    };
    static Services& services();

    static constexpr const char* kKnownAliasesKey = "identityKnownAliasesKey";

    static AliasStore& getInstance();

    void registerAliasFactory(const std::string& type, Factory factory);
    // Resets the store and reads the known aliases.
    void load();
    void hardLogin(const StoreCallback* callback);
    void hardLogin(std::shared_ptr<Alias> alias, const StoreCallback* callback);
    void softLogin(const StoreCallback* callback);
    void link(const StoreCallback* callback, std::shared_ptr<Alias> alias, const JsonArray& flags);
    void unlink(const StoreCallback* callback, std::shared_ptr<Alias> alias, std::shared_ptr<Alias> replacement);
    void clearIdentity();

    void storeAlias(std::shared_ptr<Alias> alias);
    void removeAlias(const std::shared_ptr<Alias>& alias);
    void save();

    bool isLoggedIn() const { return !m_playerId.empty(); }
    bool hasValidAlias() const { return firstValidAlias() != nullptr; }
    std::shared_ptr<Alias> firstValidAlias() const;
    std::string firstValidAliasName() const;
    std::string gameCenterAliasId() const;
    std::shared_ptr<Alias> findAlias(const std::string& type) const;
    const std::map<std::string, std::shared_ptr<Alias>>& knownAliases() const { return m_known; }

    const std::string& getPlayerId() const { return m_playerId; }
    const std::string& getHumanId() const { return m_humanId; }
    const std::string& getCommunityId() const { return m_communityId; }
    const std::string& getEnv() const { return m_env; }

    // Forgets everything, factories included (tests).
    void resetForTesting();

private:
    AliasStore();

    void call(Operation operation, const std::string* error);
    bool slotBusy(Operation operation) const;
    void onAliasValidated(Alias* alias);
    void onLinkValidated(Alias* alias);
    void requestPlayerId(const std::shared_ptr<Alias>& alias);
    void onPlayerId(const JsonMap& result);
    void onLinkReply(WebRequestHandler* handler);
    void onUnlinkReply(WebRequestHandler* handler);

    std::string m_playerId;
    std::string m_humanId;
    std::string m_communityId;
    std::string m_env;
    std::map<int, std::shared_ptr<StoreCallback>> m_callbacks;
    ServerApi m_api;
    FirstContactProxy m_firstContact;
    std::shared_ptr<Alias> m_loginAlias;  // the alias being validated for a login
    JsonArray m_linkFlags;
    std::shared_ptr<Alias> m_linking;
    std::shared_ptr<Alias> m_unlinking;
    std::shared_ptr<Alias> m_replacement;
    std::map<std::string, Factory> m_factories;
    std::map<std::string, std::shared_ptr<Alias>> m_known;
};

}  // namespace Identity
}  // namespace Vrn
