#include "view/TextureConfig.h"

namespace Vrn {

void TextureConfig::readJson(const JsonMap& json)
{
    m_id = json.getString("id");
    m_filename = json.getString("filename");
}

}  // namespace Vrn
