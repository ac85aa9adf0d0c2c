#pragma once
// A texture animation of a model's mesh ("TexAnimMesh" records): the replacement material that
// shows it and its sprite sheet, given inline or as files.

#include <set>
#include <string>

#include "common/JsonMap.h"

namespace Vrn {

class TexAnimInfo {
public:
    virtual ~TexAnimInfo() = default;

    // Reading
    virtual void initFromJson(const JsonMap& json) { readJson(json); }
    void readJson(const JsonMap& json);

    // The texture shown: "animTexFile", else the sheet's "meta"."image" (inline, then the cached
    // sheet file); empty when none.
    std::string textureFileName() const;
    // The files still to download: the sheet document when not cached, the texture when the
    // image manager finds no file for it.
    std::set<std::string> neededFiles() const;

    // The record
    const std::string& modelId() const { return m_modelId; }
    const std::string& shaderReplacementId() const { return m_shaderReplacementId; }
    const std::string& animJsonFile() const { return m_animJsonFile; }
    const std::string& animTexFile() const { return m_animTexFile; }
    const JsonMap& animJson() const { return m_animJson; }

private:
    std::string m_modelId;
    std::string m_shaderReplacementId;
    std::string m_animJsonFile;
    std::string m_animTexFile;
    JsonMap m_animJson;
};

}  // namespace Vrn
