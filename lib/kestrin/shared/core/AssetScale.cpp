#include "core/AssetScale.h"

namespace Vrn::AssetScale {
namespace {
Source g_source;
}

void setSource(const Source& source)
{
    g_source = source;
}

float get(int sizing)
{
    if (sizing == 2 || !g_source.assetScale) return 1.0f;
    return g_source.assetScale(sizing);
}

int maxAssetScale()
{
    return g_source.maxAssetScale ? g_source.maxAssetScale() : 1;
}

void reset()
{
    if (g_source.reset) g_source.reset();
}

}  // namespace Vrn::AssetScale
