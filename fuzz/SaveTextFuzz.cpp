// The save text (Base64 of the zlib stream of the player message): any text decodes or is
// refused with a reason; a decoded player written back decodes to the same bytes. Each input is
// tried as the text itself and as the message bytes inside a well-formed text.

#include <stdexcept>
#include <string>

#include "Player.pb.h"
#include "common/Base64.h"
#include "common/StringUtils.h"
#include "core/SaveManager.h"
#include "support/FuzzSupport.h"

namespace {

std::string encode(const std::string& messageBytes)
{
    return Vrn::base64Encode(Vrn::StringUtils::compress(messageBytes, 1));
}

void load(Vrn::SaveManager& save, const std::string& text)
{
    const bool valid = !Vrn::SaveManager::validateSaveText(text).has_value();
    if (save.loadSerialized(text, false) != valid) Vrn::Fuzz::fail("validation and load disagree", text, "");
    if (!valid) return;

    std::string bytes;
    if (!save.getPlayerMessage().SerializeToString(&bytes)) return;  // e.g. over the size limit
    // An empty message inflates to nothing, which the decoder refuses by design.
    if (bytes.empty()) return;
    const std::string hash = Vrn::StringUtils::md5Hex(bytes);
    if (!save.loadSerialized(encode(bytes), false)) Vrn::Fuzz::fail("a written save does not load", text, "");
    std::string again;
    save.getPlayerMessage().SerializeToString(&again);
    if (again != bytes) Vrn::Fuzz::fail("a written save loads differently", bytes, again);
    if (save.getSaveHash() != hash) Vrn::Fuzz::fail("the hash is not the message's", hash, save.getSaveHash());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    Vrn::Fuzz::quietLogs();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Vrn::SaveManager save;
    const std::string input(Vrn::Fuzz::text(data, size));
    load(save, input);
    load(save, encode(input));
    return 0;
}
